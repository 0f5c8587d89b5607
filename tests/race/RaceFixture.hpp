#pragma once

#include "ads/AdsFixture.hpp"
#include "controls/ControlsFixture.hpp"

#include <string>

namespace drovix::test {

// A race scene under construction: named objects to switch, a player's car to drive through trigger
// volumes, an ad manager ready to show a video. One frame is one physics step.
struct RaceFixture : AdsFixture {
    Scene* scene = nullptr;

    RaceFixture() { ads().setAvailable(Format::Video, true); }

    void level(const std::function<void(Scene&)>& builder) {
        build([&](Scene& s) {
            scene = &s;
            placeManager(s);
            builder(s);
        });
    }
    GameObject* object(const std::string& name, bool active = true) {
        GameObject& o = scene->create(name);
        o.setActive(active);
        return &o;
    }
    void seconds(float s) { frames(static_cast<int>(s / kPhysicsFrame + 0.5f), kPhysicsFrame); }
    // Puts a car somewhere for one frame, so that it enters whatever volume is there.
    void moveTo(GameObject& car, Vec3 at) {
        car.transform().setPosition(at);
        frames(1, kPhysicsFrame);
    }
    int videosAsked() const { return adOps("is_ready", "video"); }
    std::vector<nlohmann::json> analytics() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["type"] == "analytics") out.push_back(e);
        return out;
    }
};

} // namespace drovix::test
