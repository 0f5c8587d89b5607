/*
 * Records requested actions in the event log and derives the time from a settable base.
 * makeScriptedServices wires one full set together. The services that log keep a reference to the
 * log, so it must outlive them.
 */
#include "platform/services/ScriptedServices.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/LocalAds.hpp"
#include "platform/services/ScriptedAds.hpp"

namespace drovix {

void LoggingUrlOpener::open(const std::string& url) { log_.write("url", {{"url", url}}); }

void EventLogAnalytics::event(const std::string& name, const std::map<std::string, int>& params) {
    log_.write("analytics", {{"name", name}, {"params", params}});
}

void LoggingShareSheet::share(const std::string& text) { log_.write("share", {{"text", text}}); }

ScriptedClock::TimePoint ScriptedClock::defaultStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1};
}

ScriptedClock::TimePoint ScriptedClock::now() const {
    // Without a bound Time nothing elapses, and the clock moves only through set and advance.
    const auto elapsed = time_ ? std::chrono::duration<double>(time_->unscaledTime()) : std::chrono::duration<double>{};
    return base_ + offset_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void ScriptedClock::set(TimePoint t) {
    // With the offset cleared, now() - base_ is just the elapsed time. Setting 12:00 after 30 s
    // gives a base of 11:59:30, so now() returns 12:00 and runs on from there.
    offset_ = {};
    base_ = t - (now() - base_);
}

void ScriptedAppLauncher::launch(const std::string& package) {
    const bool known = installed(package);
    // Logged before the throw, so a refused launch is recorded too.
    log_.write("launch", {{"package", package}, {"result", known ? "launched" : "not installed"}});
    if (!known) throw std::runtime_error("no app \"" + package + "\" is installed");
}

Services makeScriptedServices(EventLog& log) {
    Services services;
    services.network = std::make_unique<ScriptedNetwork>();
    services.urls = std::make_unique<LoggingUrlOpener>(log);
    services.analytics = std::make_unique<EventLogAnalytics>(log);
    services.clock = std::make_unique<ScriptedClock>();
    services.launcher = std::make_unique<ScriptedAppLauncher>(log);
    services.shares = std::make_unique<LoggingShareSheet>(log);
    // Made before the two networks, which take a reference to it; the object keeps its heap
    // address when Services is moved.
    services.adSource = std::make_unique<ScriptedAds>();
    services.displayAds = std::make_unique<LocalDisplayAds>(log, *services.adSource);
    services.videoAds = std::make_unique<LocalVideoAds>(log, *services.adSource);
    return services;
}

} // namespace drovix
