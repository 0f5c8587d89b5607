#include "app/Session.hpp"

#include "app/Signals.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/services/AdCards.hpp"
#include "platform/services/DesktopServices.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "platform/vehicle/PedalInput.hpp"
#include "scenes/Scenes.hpp"

#include <cstdlib>
#include <iostream>

namespace drovix {

namespace {
// Checked at start, so that a broken settings file is reported at once rather than at the first link.
constexpr const char* kRequiredSettings[] = {"links/store_page", "links/developer_page", "links/privacy_page",
                                             "links/rating_page", "links/support_email"};
} // namespace

std::filesystem::path defaultSaveFile() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "drovix/save.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/drovix/save.db";
    return "drovix-save.db";
}

Session::Session(const SessionOptions& options)
    : log_(options.events ? EventLog(*options.events, options.eventsLost) : EventLog()) {
    if (options.keepEventHistory) log_.keepHistory();
    Settings settings = Settings::load(options.settingsFile);
    for (const char* key : kRequiredSettings) settings.string(key);

    const auto warn = [this](const std::string& message) {
        std::cerr << "drovix: " << message << '\n';
        log_.write("warning", {{"message", message}});
    };
    store_ = options.saveFile ? std::make_unique<Store>(*options.saveFile, warn) : std::make_unique<Store>();

    // Without ad ids the game runs with the ads off: the networks refuse to start, and say so once here.
    AdSettings ads;
    try {
        ads = AdSettings::read(settings);
    } catch (const SettingsError& e) {
        warn(std::string(e.what()) + "; the ads are off");
    }
    services_ = options.scripted ? makeScriptedServices(log_) : makeDesktopServices(log_, ads);
    services_.settings = std::move(settings);
    services_.ads = std::move(ads);

    runtime_ = std::make_unique<Runtime>(*store_, services_, log_, options.seed);
    if (auto* clock = dynamic_cast<ScriptedClock*>(services_.clock.get())) clock->bind(runtime_->time());
    keyboard_ = &runtime_->addSystem<Keyboard>();
    ui_ = &runtime_->addSystem<UiSystem>();
    runtime_->addSystem<DefaultButtonKeys>();
    runtime_->addSystem<InputAxes>();
    audio_ = &runtime_->addSystem<Audio>(log_);
    runtime_->addSystem<PhysicsSystem>();
    runtime_->addSystem<PedalInput>();
    runtime_->addSystem<Autopilot>();
    if (auto* cards = dynamic_cast<AdCards*>(services_.adSource.get())) cards->attach(*runtime_, *ui_, *keyboard_);
    registerGameScenes(*runtime_);
    runtime_->loadScene(options.firstScene);
}

Session::~Session() {
    // The player's progress is on disk before anything is torn down; the runtime then saves what its
    // teardown changes, and the store outlives it.
    store_->flush();
    runtime_.reset();
}

void Session::frames(int count, float realDeltaTime) {
    for (int i = 0; i < count && !over(); ++i) frame(realDeltaTime);
}

bool Session::over() const { return runtime_->quitRequested() || stopSignal() != 0; }

} // namespace drovix
