#pragma once

#include "platform/services/Services.hpp"

namespace drovix {

class EventLog;

// Reachable when any interface other than loopback is up.
class DesktopNetwork : public Network {
public:
    Reachability reachability() const override;
};

// Hands http(s) and mailto addresses to the desktop's opener (xdg-open), without a shell in between.
class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(EventLog& log) : log_(log) {}
    void open(const std::string& url) override;
    static bool acceptable(const std::string& url);

private:
    EventLog& log_;
};

class SystemClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// Apps of the phone do not exist on the desktop: none is installed, and a launch is refused.
class DesktopAppLauncher : public AppLauncher {
public:
    explicit DesktopAppLauncher(EventLog& log) : log_(log) {}
    bool installed(const std::string&) const override { return false; }
    void launch(const std::string& package) override;

private:
    EventLog& log_;
};

// The ad networks are simulated with AdCards (services.adSource), filled as `ads` says; the session
// attaches the cards to its runtime and UI.
Services makeDesktopServices(EventLog& log, const AdSettings& ads);

} // namespace drovix
