#pragma once

#include "platform/core/EventLog.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

namespace drovix {

class Audio;
class Keyboard;
class UiSystem;

struct SessionOptions {
    std::optional<std::filesystem::path> saveFile; // none: an empty store in memory
    std::ostream* events = nullptr;                // the event log's file, if any
    std::function<void()> eventsLost;              // once, when that file refuses a line
    std::uint32_t seed = 1;
    bool scripted = true; // scripted services (tests, automation) or the desktop's
    std::filesystem::path settingsFile = Settings::defaultPath();
    std::string firstScene = "Loading";
    bool keepEventHistory = false; // for scripts that expect events
};

// One run of the game with everything it stands on: event log, saved state, services, the runtime with
// its systems, and the game's scenes. The headless runner, the window and the tests all start here.
class Session {
public:
    // Throws SettingsError when the settings file or one of its keys is missing.
    explicit Session(const SessionOptions& options);
    ~Session();

    Runtime& runtime() { return *runtime_; }
    Store& store() { return *store_; }
    Services& services() { return services_; }
    EventLog& log() { return log_; }
    UiSystem& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Keyboard& keyboard() { return *keyboard_; }

    void frame(float realDeltaTime) { runtime_->frame(realDeltaTime); }
    // Up to `count` frames, fewer when the run is over.
    void frames(int count, float realDeltaTime);
    // No frame follows: the game quit, or a stop signal came (Signals.hpp).
    bool over() const;

private:
    // Each stands on the ones above it and goes before them.
    EventLog log_;
    std::unique_ptr<Store> store_;
    Services services_;
    std::unique_ptr<Runtime> runtime_;
    UiSystem* ui_ = nullptr;
    Audio* audio_ = nullptr;
    Keyboard* keyboard_ = nullptr;
};

// Where the save file lives: $XDG_DATA_HOME/drovix/save.db, or ~/.local/share/drovix/save.db.
std::filesystem::path defaultSaveFile();

} // namespace drovix
