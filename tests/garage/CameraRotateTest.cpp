/*
 * Drives the garage's orbiting camera with made-up finger and scroll input and checks its angles,
 * its distance and the screen parts that slide away during a drag. Each test calls open() first,
 * because it loads the garage and fills the orbit and axes pointers. hold() then feeds input frame
 * by frame, and the tests read the camera's fields or the objects' transforms afterwards.
 */
#include "garage/CameraRotate.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/Widgets.hpp"

#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

struct Orbit : SessionFixture {
    CameraRotate* orbit = nullptr;
    InputAxes* axes = nullptr;
    void open() {
        start({}, "Garage");
        frames(1);
        orbit = find("FollowCarCamera")->get<CameraRotate>();
        axes = session->runtime().system<InputAxes>();
    }
    // Frames with the finger held (or not) and moving by `mouse`, `scroll` notches each frame.
    void hold(bool held, int n, Vec2 mouse = {0, 0}, float scroll = 0) {
        for (int i = 0; i < n; ++i) {
            axes->setFrame(mouse, scroll, held, 0);
            frames(1);
        }
        // Leaves neutral input behind, so that frames run later without hold() do not continue the
        // drag. No frame runs here, so a release is first seen in the next one.
        axes->setFrame({0, 0}, 0, false, 0);
    }
    Transform& camera() { return find("FollowCarCamera")->transform(); }
    // Reads the component's switch; the object itself is still found while the canvas is off.
    bool canvasOn() { return find("Canvas")->get<Canvas>()->enabled(); }
};

TEST_F(Orbit, ACameraTurnedLeftAndDownStartsWhereItIsAndCirclesFromRest) {
    open();
    EXPECT_LT(orbit->xDeg, 0.0f) << "the showroom camera starts turned left";
    EXPECT_LT(orbit->yDeg, 0.0f);
    const Vec3 first = camera().position();
    const float yaw = orbit->xDeg;
    frames(1);
    EXPECT_LT(glm::length(camera().position() - first), 0.01f) << "no swing on the first frames";
    EXPECT_EQ(find("Cam Target"), nullptr) << "the car is the target";
    seconds(2);
    const float early = orbit->xDeg - yaw;
    seconds(18);
    // At a steady speed these 20 s would turn the camera about ten times as far as the first 2 s,
    // so more than that shows it speeding up.
    EXPECT_GT(orbit->xDeg - yaw, 10 * early) << "circling on its own, faster and faster";
    EXPECT_NEAR(glm::length(camera().position() - find("CarTarget")->transform().position()),
                orbit->averageDistance, 0.01f);
}

TEST_F(Orbit, DraggingKeepsThePitchInItsLimitsAndZoomStaysInItsRange) {
    open();
    hold(true, 60, {0, 500});
    EXPECT_FLOAT_EQ(orbit->yDeg, static_cast<float>(orbit->yMinLimit));
    hold(true, 60, {0, -500});
    EXPECT_FLOAT_EQ(orbit->yDeg, static_cast<float>(orbit->yMaxLimit));
    hold(false, 60, {0, 0}, 5);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->minDistance);
    hold(false, 60, {0, 0}, -5);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, orbit->maxDistance);
    // Scrolling sets the desired distance; the current one follows and gets 300 frames to arrive.
    hold(false, 300);
    EXPECT_NEAR(orbit->currentDistance, orbit->maxDistance, 0.01f);

    orbit->rotateOnOff = 0;
    const float yaw = orbit->xDeg;
    hold(false, 60);
    EXPECT_FLOAT_EQ(orbit->xDeg, yaw) << "no circling when switched off";
}

TEST_F(Orbit, ADragSlidesThePartsAwayAndOnlyOneLongerThanHalfASecondHidesTheScreen) {
    open();
    // Where the top bar, the car's sheet and the bottom bar stand, off their places.
    const auto parts = [this] {
        // Three offsets packed into one vector: x is the top bar's y, y is the sheet's x and z is
        // the bottom bar's y. All are 0 when the parts are in place.
        return Vec3{find("Top")->transform().localPosition().y, find("CarSpec")->transform().localPosition().x,
                    find("Bottom")->transform().localPosition().y};
    };
    hold(true, 18); // 0.3 s
    EXPECT_TRUE(canvasOn());
    EXPECT_LT(parts().x, -100.0f);
    EXPECT_LT(parts().y, -300.0f);
    EXPECT_GT(parts().z, 200.0f);
    EXPECT_EQ(find("Top")->get<RectTransform>()->rect().y, parts().x) << "the screen part moves, not only its object";
    // The drag lasted 0.3 s, so a switch-off due at half a second would fall about 12 frames into
    // this loop. Checking each frame catches even a brief hiding.
    for (int i = 0; i < 60; ++i) {
        hold(false, 1);
        ASSERT_TRUE(canvasOn()) << "a released drag's switch-off is dropped, frame " << i;
    }
    EXPECT_EQ(parts(), Vec3(0)) << "back in place";
    // 40 frames are about 0.67 s, past the half second.
    hold(true, 40);
    EXPECT_FALSE(canvasOn());
    hold(false, 1);
    EXPECT_TRUE(canvasOn());
}

} // namespace
} // namespace drovix::test
