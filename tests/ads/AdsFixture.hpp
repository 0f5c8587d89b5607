#pragma once

#include "support/Fixture.hpp"

#include "ads/TorvaneAdsManager.hpp"
#include "platform/services/ScriptedAds.hpp"

#include <string>

namespace drovix::test {

// A run with scripted ad networks, saved state and clock, and helpers to look at the ad events.
struct AdsFixture : RuntimeFixture {
    using Format = AdSource::Format;

    ScriptedAds& ads() { return static_cast<ScriptedAds&>(*services.adSource); }
    ScriptedNetwork& network() { return static_cast<ScriptedNetwork&>(*services.network); }
    ScriptedClock& clock() { return static_cast<ScriptedClock&>(*services.clock); }

    // "ad" events with this op (and this network, when given).
    int adOps(const std::string& op, const std::string& network = "") const {
        int n = 0;
        for (const auto& e : events)
            n += e["type"] == "ad" && e["op"] == op && (network.empty() || e["network"] == network);
        return n;
    }
    int shown(const std::string& op) const {
        int n = 0;
        for (const auto& e : events)
            n += e["type"] == "ad" && e["op"] == op && e.value("result", "") == "shown";
        return n;
    }

    static TorvaneAdsManager& placeManager(Scene& scene, const std::string& name = "TorvaneAdsManager") {
        auto& m = scene.create(name).add<TorvaneAdsManager>();
        m.ads_AppID = "app";
        m.ads_InterID = "inter";
        m.ads_BannerID = "banner";
        m.videoID = "game";
        return m;
    }
};

} // namespace drovix::test
