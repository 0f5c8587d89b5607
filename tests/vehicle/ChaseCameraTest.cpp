/*
 * Checks the camera's opening swing round a parked car, from the front quarter to the following
 * position behind. The test plays the clock itself: it lowers `left` from 1 to 0, and the camera
 * reads that through its `swing` callback.
 */
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/vehicle/ChaseCamera.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace drovix::test {
namespace {

// On the grid the camera swings from the waiting car's front quarter round to its place behind, where
// it follows as before; no jump as the swing ends.
TEST(ChaseCamera, SwingsFromTheFrontQuarterToBehindTheWaitingCar) {
    RuntimeFixture f;
    float left = 1.0f;
    GameObject* car = nullptr;
    ChaseCamera* chase = nullptr;
    f.build([&](Scene& s) {
        car = &s.create("Car");
        car->transform().setPosition({10, 0, 20});
        car->transform().setEulerAngles({0, 90, 0});
        chase = &s.create("Camera").add<ChaseCamera>();
        chase->target = car->ref();
        // Captures `left` by reference, so later changes to it reach the camera.
        chase->swing = [&] { return left; };
    });
    // Cosine of the horizontal angle between the car's nose and the camera: 1 is straight ahead,
    // -1 straight behind. Height is dropped so that it cannot dilute the result.
    const auto ahead = [&] {
        const Vec3 from = chase->transform().position() - car->transform().position();
        return glm::dot(glm::normalize(Vec3(from.x, 0, from.z)), car->transform().forward());
    };
    f.frames(1);
    EXPECT_GT(ahead(), 0.5f) << "in front of the car's quarter";
    EXPECT_LT(chase->transform().position().y, chase->height);

    Vec3 last = chase->transform().position();
    float biggestStep = 0;
    // i = 60 brings `left` to exactly 0, so the end of the swing is measured as well.
    for (int i = 0; i <= 60; ++i) {
        left = std::max(0.0f, 1.0f - static_cast<float>(i) / 60.0f);
        f.frames(1);
        biggestStep = std::max(biggestStep, glm::length(chase->transform().position() - last));
        last = chase->transform().position();
    }
    f.frames(60);
    EXPECT_NEAR(ahead(), -1.0f, 1e-3f) << "behind the car";
    EXPECT_NEAR(chase->transform().position().y, chase->height, 1e-3f);
    EXPECT_LT(biggestStep, 0.5f) << "a smooth swing, not a cut";
    EXPECT_LT(glm::length(chase->transform().position() - last), 0.05f) << "no jump once behind";
}

} // namespace
} // namespace drovix::test
