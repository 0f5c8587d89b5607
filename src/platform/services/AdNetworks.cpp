/*
 * Converts video results to and from text, limits a video's callback to a single call, and reads
 * the ad settings, where an empty id or a number out of range ends in an error naming the key.
 */
#include "platform/services/AdNetworks.hpp"

namespace drovix {

const char* toString(ShowResult r) {
    switch (r) {
    case ShowResult::Finished:
        return "finished";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Failed:
        return "failed";
    }
    return "failed";
}

ShowResult showResultFrom(const std::string& text) {
    // Comparing with toString() keeps both directions on the same words; a new result must also
    // join this list.
    for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed})
        if (text == toString(r)) return r;
    throw std::invalid_argument("not a video result: \"" + text + "\"");
}

void VideoAdNetwork::show(const std::string& placement, ResultCallback onResult) {
    // Copies of the callback share this flag through the pointer. It is set before onResult runs,
    // so a second answer arriving from inside onResult is ignored as well.
    auto answered = std::make_shared<bool>(false);
    showPlacement(placement, [answered, onResult = std::move(onResult)](ShowResult r) {
        if (*answered) return;
        *answered = true;
        if (onResult) onResult(r);
    });
}

AdSettings AdSettings::read(const Settings& settings) {
    const auto id = [&settings](const char* key) {
        std::string value = settings.string(key);
        if (value.empty())
            throw SettingsError("settings file " + settings.file().string() + ": key \"" + key +
                                "\" is empty");
        return value;
    };
    AdSettings s;
    s.appId = id("ads/app_id");
    s.bannerId = id("ads/banner_id");
    s.interstitialId = id("ads/interstitial_id");
    s.gameId = id("ads/game_id");
    s.testMode = settings.boolean("ads/test_mode");
    s.fillRate = settings.number("ads/fill_rate");
    s.loadSeconds = settings.number("ads/load_seconds");
    // Both ends are allowed: 0 and 1 pass, 1.01 throws.
    if (s.fillRate < 0.0 || s.fillRate > 1.0)
        throw SettingsError("settings file " + settings.file().string() +
                            ": key \"ads/fill_rate\" must be 0..1");
    if (s.loadSeconds < 0.0)
        throw SettingsError("settings file " + settings.file().string() +
                            ": key \"ads/load_seconds\" must not be negative");
    return s;
}

} // namespace drovix
