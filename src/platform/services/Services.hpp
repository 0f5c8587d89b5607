#pragma once

#include "platform/services/AdNetworks.hpp"
#include "platform/services/Settings.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace drovix {

class EventLog;

enum class Reachability { None, Carrier, Local };
const char* toString(Reachability r);

class Network {
public:
    virtual ~Network() = default;
    virtual Reachability reachability() const = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void event(const std::string& name, const std::map<std::string, int>& params = {}) = 0;
};

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

// Other apps on the device, by package name.
class AppLauncher {
public:
    virtual ~AppLauncher() = default;
    virtual bool installed(const std::string& package) const = 0;
    virtual void launch(const std::string& package) = 0;
};

// The phone's share sheet: hands a text to whatever app the player picks there.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& text) = 0;
};

// Vertical sync, target frame rate and screen sleep, as the game asks for them; the window applies them.
struct DisplaySettings {
    static constexpr int kNeverSleep = -1;
    int vSyncCount = 1;
    int targetFrameRate = -1; // -1: as fast as the display allows
    int sleepTimeout = 0;     // seconds; kNeverSleep keeps the screen on
};

// The platform services the game reaches. The app installs the desktop implementations; tests and
// automation install the scripted ones.
class Services {
public:
    std::unique_ptr<Network> network;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<AppLauncher> launcher;
    std::unique_ptr<ShareSheet> shares;
    std::unique_ptr<AdSource> adSource; // where the two ad networks' ads come from
    std::unique_ptr<DisplayAdNetwork> displayAds;
    std::unique_ptr<VideoAdNetwork> videoAds;
    AdSettings ads; // empty ids when the settings file has none: the networks then refuse to start
    DisplaySettings display;
    Settings settings = Settings::fromJson(nlohmann::json::object());

    bool online() const { return network->reachability() != Reachability::None; }
};

} // namespace drovix
