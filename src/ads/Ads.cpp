/*
 * Launches another app through the launcher service, or opens a link. A launch is tried only after
 * the installed check passes, and a standard exception from the launcher ends here: a failed check
 * counts as not installed, a failed launch is logged.
 */
#include "ads/Ads.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"

namespace drovix {

void Ads::StartPackage(const std::string& package) {
    if (!CheckAppInstallation(package)) return;
    try {
        runtime().services().launcher->launch(package);
    } catch (const std::exception& e) {
        runtime().log().write("launch_error", {{"package", package}, {"message", e.what()}});
    }
}

bool Ads::CheckAppInstallation(const std::string& bundleId) {
    try {
        return !bundleId.empty() && runtime().services().launcher->installed(bundleId);
    } catch (const std::exception&) {
        return false;
    }
}

void Ads::Play_Button() { runtime().services().urls->open(Link); }

} // namespace drovix
