#pragma once

#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace drovix::test {

// A whole game session on an empty in-memory save, started in a scene of the test's choice.
struct SessionFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<Session> session;

    // `saved` prepares the save before the first frame.
    void start(const std::function<void(Store&)>& saved = {}, const std::string& scene = "Scene 1") {
        SessionOptions options;
        options.firstScene = scene;
        options.keepEventHistory = true;
        session = std::make_unique<Session>(options);
        if (saved) saved(session->store());
    }
    void frames(int n) { session->frames(n, kFrame); }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    GameObject* find(const std::string& name) { return session->runtime().scene().find(name); }
    // A finger down and up on the object, dispatched in the next frame.
    void tap(const std::string& name) {
        GameObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->get<RectTransform>(), nullptr) << name;
        const Vec2 at = UiSystem::touchPoint(*o);
        session->ui().push({PointerEvent::Kind::Down, 0, at});
        session->ui().push({PointerEvent::Kind::Up, 0, at});
        frames(1);
    }
};

} // namespace drovix::test
