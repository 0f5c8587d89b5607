#pragma once

#include "platform/services/Services.hpp"

#include <set>

namespace drovix {

class EventLog;
class Time;

// Services whose answers the test or the script sets. Everything they are asked to do goes to the event log.
class ScriptedNetwork : public Network {
public:
    Reachability reachability() const override { return reachability_; }
    void set(Reachability r) { reachability_ = r; }

private:
    Reachability reachability_ = Reachability::Local;
};

// Opens nothing; logs the address.
class LoggingUrlOpener : public UrlOpener {
public:
    explicit LoggingUrlOpener(EventLog& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    EventLog& log_;
};

// Analytics events go to the event log, on the desktop too.
class EventLogAnalytics : public Analytics {
public:
    explicit EventLogAnalytics(EventLog& log) : log_(log) {}
    void event(const std::string& name, const std::map<std::string, int>& params) override;

private:
    EventLog& log_;
};

// Shares go to the event log, on the desktop too: it has no share sheet.
class LoggingShareSheet : public ShareSheet {
public:
    explicit LoggingShareSheet(EventLog& log) : log_(log) {}
    void share(const std::string& text) override;

private:
    EventLog& log_;
};

// A wall clock that starts at a fixed date and moves with the run's unscaled time, so runs repeat.
class ScriptedClock : public Clock {
public:
    static TimePoint defaultStart();
    explicit ScriptedClock(const Time* time = nullptr) : time_(time) {}
    void bind(const Time& time) { time_ = &time; }
    TimePoint now() const override;
    void set(TimePoint t);
    void advance(std::chrono::seconds s) { offset_ += s; }

private:
    const Time* time_;
    TimePoint base_ = defaultStart();
    std::chrono::system_clock::duration offset_{};
};

// Apps the test installs; launches are logged, and launching an app that is not installed throws.
class ScriptedAppLauncher : public AppLauncher {
public:
    explicit ScriptedAppLauncher(EventLog& log) : log_(log) {}
    bool installed(const std::string& package) const override { return installed_.count(package) != 0; }
    void launch(const std::string& package) override;
    void install(const std::string& package) { installed_.insert(package); }

private:
    EventLog& log_;
    std::set<std::string> installed_;
};

// Ads come from a ScriptedAds source (services.adSource).
Services makeScriptedServices(EventLog& log);

} // namespace drovix
