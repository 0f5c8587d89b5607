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

Services makeDesktopServices(EventLog& log);

} // namespace drovix
