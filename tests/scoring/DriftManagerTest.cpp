/*
 * Runs the drift scorer frame by frame and checks what it scores, shows on its panel and saves
 * under "TDS". A scripted feed tells it each physics step and frame whether the car slides; the
 * last test puts a simulated car in that place. Points gather in driftScore during a slide, and
 * when the drift ends they go into totalDriftScore times the multiplier, unless a border spoiled
 * them. The checks depend on time added up over the earlier slides and waits of the same test, so
 * a changed duration shifts every later check in it.
 */
#include "platform/physics/Collider.hpp"
#include "platform/store/Store.hpp"
#include "scoring/DriftCollision.hpp"
#include "scoring/DriftFixture.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace drovix::test {
namespace {

TEST(DriftManager, FirstDriftCountsAtZeroThenASlideBanksScoreTimesMultiplier) {
    DriftFixture f;
    f.drift->driftFactorDelay = 2.0f; // so that the first drift ends before its multiplier steps
    // About 30 points are gathered here, but the drift is over before the 2 s step, so it banks 30
    // x 0 = 0.
    f.slide(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(f.drift->totalDriftScore, 0.0f) << "the first drift's multiplier starts at 0";
    EXPECT_FALSE(f.shown(f.drift->driftScoreMenu));
    EXPECT_EQ(f.drift->multiplier(), 1.0f);

    // 2.5 s at 150 km/h: a point a frame while sliding, the multiplier steps at 1, 2 and 3 s.
    f.drift->driftFactorDelay = 1.0f;
    // The multiplier starts at 1 from the second drift on, so after 2.5 s the steps at 1 and 2 s
    // have made it 3x.
    f.slide(2.5f);
    EXPECT_TRUE(f.shown(f.drift->driftScoreMenu));
    EXPECT_TRUE(f.shown(f.drift->Drift_Smoke));
    EXPECT_NEAR(f.drift->driftScore, 150.0f, 2.0f);
    EXPECT_EQ(f.drift->driftScoreText->text, std::to_string(static_cast<int>(f.drift->driftScore)));
    EXPECT_EQ(f.drift->driftFactorText->text, "3x");
    f.seconds(0.6f);
    EXPECT_TRUE(f.drift->isDrifting) << "the slide stopped less than driftTime ago";
    EXPECT_EQ(f.drift->driftFactorText->text, "4x");
    f.seconds(1.0f);
    EXPECT_FALSE(f.drift->isDrifting);
    // The step at 3 s came after the sliding stopped but before the drift ended, so the bank is
    // 150 x 4 = 600. The tolerance of 10 covers the 2 points allowed above, times 4.
    EXPECT_NEAR(f.drift->totalDriftScore, 600.0f, 10.0f);
    EXPECT_EQ(f.drift->totalDriftScoreText->text,
              DriftManager::groupedDigits(static_cast<long long>(f.drift->totalDriftScore)));
    EXPECT_FALSE(f.shown(f.drift->driftScoreMenu));
}

TEST(DriftManager, TdsStopsAtTheIntLimit) {
    DriftFixture f;
    f.frames(1);
    f.drift->totalDriftScore = 1e12f;
    // Long enough to pass the save at 3 s. The total of 1e12 does not fit a 32-bit int, so the
    // save has to clamp it rather than cast it.
    f.seconds(3.5f);
    EXPECT_EQ(f.store.getInt("TDS"), std::numeric_limits<std::int32_t>::max());
}

TEST(DriftManager, AShortStopDoesNotEndTheDrift) {
    DriftFixture f;
    f.slide(1.0f, 0.6f);
    // The pause of 0.6 s is shorter than driftTime, so both slides belong to one drift: 60 + 60 =
    // 120 points, while the multiplier counts through all 2.6 s.
    f.slide(1.0f);
    EXPECT_TRUE(f.drift->isDrifting);
    EXPECT_TRUE(f.shown(f.drift->driftScoreMenu));
    EXPECT_FLOAT_EQ(f.drift->totalDriftScore, 0.0f) << "nothing banked yet";
    EXPECT_NEAR(f.drift->driftScore, 120.0f, 2.0f) << "no points while not sliding";
    EXPECT_EQ(f.drift->driftFactorText->text, "2x") << "the multiplier went on counting";
}

TEST(DriftManager, TdsHoldsTheLastThreeSecondSaveAndBankNowWritesTheRunningDrift) {
    DriftFixture f;
    f.store.setInt("TDS", 900); // left from an earlier run
    // The first frame removes the value of the earlier run, so a race that ends before the first
    // save cannot pass off an old total as its own.
    f.frames(1);
    EXPECT_FALSE(f.store.has("TDS"));
    // The first drift ends and banks within these 1.7 s. The second slides from 1.7 to 2.3 s and
    // is still waiting out driftTime when the save comes at 3 s.
    f.slide(0.5f, 1.2f);
    f.slide(0.6f);
    f.seconds(0.6f);
    EXPECT_FALSE(f.store.has("TDS")) << "absent the first 3 s";
    f.seconds(0.2f);
    ASSERT_TRUE(f.store.has("TDS"));
    const int atThree = static_cast<int>(f.drift->totalDriftScore);
    EXPECT_GT(atThree, 0);
    EXPECT_EQ(f.store.getInt("TDS"), atThree) << "the drift running at 3 s is not counted";
    f.seconds(1.0f);
    const int banked = static_cast<int>(f.drift->totalDriftScore);
    EXPECT_GT(banked, atThree);
    EXPECT_EQ(f.store.getInt("TDS"), atThree) << "the live total waits for the next save";
    // The clock is now a little past 6 s, so the second save has picked up the drift banked after
    // the first one.
    f.seconds(2.0f);
    EXPECT_EQ(f.store.getInt("TDS"), banked);

    f.slide(1.5f); // running at 2x when the finish line asks
    // Read before bankNow(), which sets driftScore to zero. That zero is also why a second call
    // adds nothing.
    const float running = f.drift->driftScore * f.drift->multiplier();
    f.drift->bankNow();
    EXPECT_EQ(f.store.getInt("TDS"), static_cast<int>(banked + running));
    EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f);
    f.drift->bankNow();
    EXPECT_EQ(f.store.getInt("TDS"), static_cast<int>(banked + running)) << "banked once";
}

// Zero gives an empty text, not "0". The 1,000 case checks that a group keeps its leading zeros,
// and the last one that values beyond 32 bits are grouped too.
TEST(DriftManager, GroupsDigitsInThrees) {
    const std::pair<long long, const char*> cases[] = {
        {0, ""},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {123456789012LL, "123,456,789,012"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DriftManager::groupedDigits(value), text) << value;
}

TEST(DriftManager, EachModeShowsItsBarsAndScoresAtItsRate) {
    struct Case {
        DriftMode mode;
        bool powerBar, delayBar;
        float pointsInASecond; // sliding at 150 km/h for 1 s after the delay bar has run out
        float powerAfter;      // power bar value after that second
    };
    const Case cases[] = {
        {DriftMode::Normal, false, false, 60.0f, 0.0f},
        {DriftMode::Power, true, false, 90.0f, 60.0f},
        {DriftMode::Delay, false, true, 90.0f, 0.0f},
        {DriftMode::DelayPower, true, true, 90.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        DriftFixture f(c.mode);
        f.drift->healthSlider->maxValue = 100.0f;
        // A value of 42 left on the bar tells the modes apart: those with a power bar reset it to
        // 0 at the start, the others leave it alone. The maximum becomes 300 in all four.
        f.drift->healthSlider->setValue(42.0f);
        f.frames(1);
        EXPECT_EQ(f.shown(&f.drift->healthSlider->gameObject()), c.powerBar);
        EXPECT_FALSE(f.shown(f.drift->damageIcon));
        EXPECT_EQ(f.drift->healthSlider->value(), c.powerBar ? 0.0f : 42.0f);
        EXPECT_EQ(f.drift->healthSlider->maxValue, 300.0f);
        if (c.delayBar) {
            // The bar drains at 0.1 x 10 x 1.5 x 2 = 3 a second: nothing scores before a third of a second.
            f.slide(0.3f);
            EXPECT_TRUE(f.shown(&f.drift->delaySliderImage->gameObject()));
            EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f);
            EXPECT_FALSE(f.shown(f.drift->driftScoreMenu));
            // slide() clears the flag at its end but runs no frame after it, so this continues the
            // same slide: 0.4 s x 3 = 1.2, more than the full bar of 1.
            f.slide(0.1f);
            EXPECT_EQ(f.drift->delaySliderImage->fillAmount(), 0.0f);
        }
        // In the delay modes the slide above may already have scored and charged the bar, so the
        // bar is emptied and the score is measured as a difference over the next second.
        f.drift->healthSlider->setValue(0.0f);
        const float before = f.drift->driftScore;
        f.slide(1.0f);
        EXPECT_NEAR(f.drift->driftScore - before, c.pointsInASecond, 2.0f);
        EXPECT_NEAR(f.drift->healthSlider->value(), c.powerAfter, 3.0f);
        // A slide of no frames followed by 1.5 s at rest, which ends the drift and refills the
        // delay bar.
        f.slide(0.0f, 1.5f);
        EXPECT_EQ(f.drift->delaySliderImage->fillAmount(), 1.0f) << "full again after the drift";
        EXPECT_FALSE(f.shown(&f.drift->delaySliderImage->gameObject()));
    }
}

TEST(DriftManager, AWallZeroesTheRunningScoreInEveryModeAndTheDriftGoesOn) {
    for (DriftMode mode : {DriftMode::Normal, DriftMode::Power, DriftMode::Delay, DriftMode::DelayPower}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameObject* car = nullptr;
        GameObject *wall = nullptr, *barrier = nullptr;
        DriftFixture f(mode, [&](Scene& s, DriftManager&) {
            barrier = &s.create("Barrier");
            barrier->setTag("border");
            car = &s.create("Player");
            car->add<DriftCollision>();
            wall = &s.create("Wall");
            wall->setTag("Wall");
        });
        // Longer than the third of a second the delay bar takes to drain, so the delay modes have
        // points to lose as well.
        f.slide(1.5f);
        ASSERT_GT(f.drift->driftScore, 10.0f);
        // The handler is called directly, so neither object needs a collider.
        car->get<DriftCollision>()->onCollisionEnter(*barrier);
        EXPECT_GT(f.drift->driftScore, 10.0f) << "only its corner tag counts";
        car->get<DriftCollision>()->onCollisionEnter(*wall);
        EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f);
        const std::string factor = f.drift->driftFactorText->text;
        f.slide(1.0f);
        EXPECT_TRUE(f.drift->isDrifting);
        EXPECT_GT(f.drift->driftScore, 10.0f);
        // A multiplier that moved on from its value at the hit shows that the wall took the points
        // but did not restart the drift.
        EXPECT_NE(f.drift->driftFactorText->text, factor);
    }
}

TEST(DriftManager, ABorderSpoilsANormalDriftAndLocksScoringForTwoSeconds) {
    DriftFixture f;
    f.slide(1.5f);
    ASSERT_TRUE(f.shown(f.drift->driftScoreMenu));
    f.drift->feedBorderContact(true);
    // Time since the contact began: 0.5 s here, 1.1 s after the next slide, when the banner is
    // gone, and 1.8 s after the one following, still inside the 2 s lock.
    f.slide(0.5f);
    EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f);
    EXPECT_FALSE(f.shown(f.drift->driftScoreMenu));
    EXPECT_TRUE(f.shown(f.drift->DriftFailed));
    f.drift->feedBorderContact(false);
    f.slide(0.6f);
    EXPECT_FALSE(f.shown(f.drift->DriftFailed)) << "the banner shows for a second";
    EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f) << "locked 2 s after the contact began";
    f.slide(0.7f, 1.5f);
    EXPECT_FLOAT_EQ(f.drift->totalDriftScore, 0.0f) << "a spoiled drift banks nothing";
    f.slide(0.5f);
    EXPECT_GT(f.drift->driftScore, 10.0f) << "the lock is over";

    DriftFixture power(DriftMode::Power);
    power.slide(1.0f);
    power.drift->feedBorderContact(true);
    power.slide(0.5f);
    // Power mode earns 90 points a second, so the first second alone stays below 100; passing it
    // takes points scored during the contact.
    EXPECT_GT(power.drift->driftScore, 100.0f) << "borders count only in Normal mode";
}

TEST(DriftManager, WithRoadDetectionOnlyRoadScores) {
    for (const char* surface : {"Road", "Grass"}) {
        SCOPED_TRACE(surface);
        DriftFixture f(DriftMode::Normal, [&](Scene& s, DriftManager& d) {
            GameObject& ground = s.create("Ground");
            ground.setTag(surface);
            ground.transform().setPosition({0, -1, 0});
            ground.add<BoxCollider>().size = {100, 1, 100};
            GameObject& car = s.create("Player");
            car.transform().setPosition({0, 1, 0});
            car.add<BoxCollider>().size = {2, 1, 4};
            d.raycastSpot = &s.create("raycastSpot", &car).transform();
            d.roadDetection = true;
        });
        // 0.08 s rounds to 5 frames, which is still before the first ray has found the ground.
        f.slide(0.08f);
        EXPECT_FLOAT_EQ(f.drift->driftScore, 0.0f) << "before the first road ray";
        f.slide(0.5f);
        // The std::string makes this compare the characters; two const char* would compare
        // addresses.
        EXPECT_EQ(f.drift->driftScore > 0.0f, surface == std::string("Road"));
    }
}

TEST(DriftManager, AMissingPanelIsAClearError) {
    // The road check is switched on without the spot its ray starts from. The error comes with the
    // first frame, not while the scene is built, so only frames() stands inside the try.
    DriftFixture f(DriftMode::Normal, [](Scene&, DriftManager& d) { d.roadDetection = true; });
    try {
        f.frames(1);
        FAIL() << "started";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DriftManager on \"Drift_Manager_Pannel\" has no raycastSpot");
    }
}

TEST(DriftManager, TheCarsOwnFeedScoresAHandbrakeSlide) {
    DriftManager* drift = nullptr;
    CarFixture f([&](Scene& s) { drift = &driftPanel(s); });
    // The controller takes over the part SlideFeed plays in the other tests.
    f.controller->setDriftManager(drift);
    f.drive(1.0f);
    f.seconds(5.0f);
    // Stops here if the car never got up to speed, so that a driving problem is not reported as a
    // scoring one.
    ASSERT_GT(f.speed(), 60.0f);
    f.drive(1.0f, 1.0f, 0.0f, true);
    f.seconds(1.5f);
    EXPECT_TRUE(drift->isDrifting);
    EXPECT_GT(drift->driftScore, 0.0f);
    f.drive(0.0f);
    f.seconds(6.0f);
    EXPECT_FALSE(drift->isDrifting);
    // A first drift counts at 0 until its multiplier steps, so a total above zero also shows that
    // the slide lasted long enough for a step.
    EXPECT_GT(drift->totalDriftScore, 0.0f);
}

} // namespace
} // namespace drovix::test
