#pragma once

#include "platform/ui/Widgets.hpp"
#include "scoring/DriftManager.hpp"
#include "support/Fixture.hpp"

#include <cmath>

namespace drovix::test {

// Plays the vehicle controller's part of the drift feed: each physics step the car slides or not, each
// frame it reports its flag and speed. Made before the scorer, so it reports first in a frame.
struct SlideFeed : Component {
    DriftScorer* scorer = nullptr;
    bool sliding = false;
    float kmh = 150.0f;

    void fixedUpdate() override {
        if (sliding) {
            scorer->StartDrfit();
        } else {
            scorer->StopDrift();
        }
    }
    void update() override { scorer->feedDrift(sliding, kmh); }
};

// A drift scorer with its panels, bars and texts on "Drift_Manager_Pannel".
inline DriftManager& driftPanel(Scene& s) {
    GameObject& panel = s.create("Drift_Manager_Pannel");
    auto& drift = panel.add<DriftManager>();
    const auto text = [&](const char* name) { return &s.create(name, &panel).add<Text>(); };
    const auto hidden = [&](const char* name) {
        GameObject* o = &s.create(name, &panel);
        o->setActive(false);
        return o;
    };
    drift.driftScoreText = text("driftScoreText");
    drift.totalDriftScoreText = text("totalDriftScoreText");
    drift.driftFactorText = text("driftFactorText");
    drift.driftScoreMenu = hidden("driftScoreMenu");
    drift.Drift_Smoke = hidden("Drift_Smoke");
    drift.DriftFailed = hidden("DriftFailed");
    drift.healthSlider = &s.create("healthSlider", &panel).add<Slider>();
    drift.healthSliderImage = &s.create("healthSliderImage", &panel).add<Image>();
    drift.damageIcon = &s.create("damageIcon", &panel);
    drift.delaySliderImage = &s.create("delaySliderImage", &panel).add<Image>();
    return drift;
}

// The scorer fed by a SlideFeed, at 60 frames a second.
struct DriftFixture : RuntimeFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    DriftManager* drift = nullptr;
    SlideFeed* feed = nullptr;

    explicit DriftFixture(DriftMode mode = DriftMode::Normal,
                          const std::function<void(Scene&, DriftManager&)>& extra = {}) {
        build([&](Scene& s) {
            feed = &s.create("Feed").add<SlideFeed>();
            drift = &driftPanel(s);
            feed->scorer = drift;
            drift->driftMode = mode;
            if (extra) extra(s, *drift);
        });
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Slides for `s` seconds, then stops sliding for `after` seconds.
    void slide(float s, float after = 0.0f) {
        feed->sliding = true;
        seconds(s);
        feed->sliding = false;
        seconds(after);
    }
    bool shown(const GameObject* o) const { return o->activeSelf(); }
};

} // namespace drovix::test
