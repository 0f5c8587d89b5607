/*
 * Supplies the services of a desktop or browser build and wires them together in
 * makeDesktopServices(). Network state and opening addresses go to the system or the page, app
 * launches are refused, and ads come from one simulated source that both ad networks share. What
 * the game asks to open or launch is written to the event log, refusals included.
 */
#include "platform/services/DesktopServices.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/services/AdCards.hpp"
#include "platform/services/LocalAds.hpp"
#include "platform/services/ScriptedServices.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <random>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace drovix {

Reachability DesktopNetwork::reachability() const {
#ifdef __EMSCRIPTEN__
    // In a page, the browser's own view of the network.
    return EM_ASM_INT(return navigator.onLine ? 1 : 0) ? Reachability::Local : Reachability::None;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::None;
    // One running interface is enough and ends the walk. This shows a local link, not that a
    // remote host answers. ifa_addr may be null for an interface without an address, and such
    // entries do not count.
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up ? Reachability::Local : Reachability::None;
#endif
}

bool SystemUrlOpener::acceptable(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    // Spaces, control characters and bytes from 0x7f up are refused, so non-ASCII text has to
    // arrive percent-encoded. The unsigned parameter keeps high bytes from turning negative.
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return scheme && printable;
}

void SystemUrlOpener::open(const std::string& url) {
    if (!acceptable(url)) {
        log_.write("url", {{"url", url}, {"result", "refused"}});
        std::fprintf(stderr, "drovix: refusing to open \"%s\": only http(s) and mailto addresses are opened\n",
                     url.c_str());
        return;
    }
    log_.write("url", {{"url", url}});
#ifdef __EMSCRIPTEN__
    EM_ASM(window.open(UTF8ToString($0), "_blank", "noopener"), url.c_str());
#else
    // argv needs writable char pointers, hence the local copies, which must live until the spawn
    // call returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of -1. The reaping loop below ends as soon as no
    // child has exited, so an opener still running is collected by a later open().
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "drovix: could not start xdg-open to open %s\n", url.c_str());
        return;
    }
    // The opener hands the address on and exits; reap it and earlier ones without waiting.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
#endif
}

void DesktopAppLauncher::launch(const std::string& package) {
    // Logged before the throw, so the attempt is on record whatever the caller does with the
    // exception.
    log_.write("launch", {{"package", package}, {"result", "not installed"}});
    throw std::runtime_error("apps cannot be launched on the desktop: \"" + package + "\"");
}

Services makeDesktopServices(EventLog& log, const AdSettings& ads) {
    Services services;
    services.network = std::make_unique<DesktopNetwork>();
    services.urls = std::make_unique<SystemUrlOpener>(log);
    services.analytics = std::make_unique<EventLogAnalytics>(log);
    services.clock = std::make_unique<SystemClock>();
    services.launcher = std::make_unique<DesktopAppLauncher>(log);
    services.shares = std::make_unique<LoggingShareSheet>(log);
    // Created before the two networks, which are given a reference to it; it must stay alive as
    // long as they use it. The random seed makes the fills differ from run to run.
    services.adSource = std::make_unique<AdCards>(ads.fillRate, ads.loadSeconds, std::random_device{}());
    services.displayAds = std::make_unique<LocalDisplayAds>(log, *services.adSource);
    services.videoAds = std::make_unique<LocalVideoAds>(log, *services.adSource);
    return services;
}

} // namespace drovix
