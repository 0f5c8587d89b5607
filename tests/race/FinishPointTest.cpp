/*
 * Drives a car over the finish line and the lose line and checks what follows step by step. EndRun
 * supplies the car, track and end-scene objects, while Finish and Lose each add a trigger zone at
 * the origin with the component under test and run one frame so that it starts. The tests then
 * move the car and advance time in pieces, reading saved coins, active objects, analytics and
 * video requests between the steps. Since waits and moves add up, inserting a frame shifts the
 * later checks.
 */
#include "race/FinishPoint.hpp"

#include "RaceFixture.hpp"
#include "controls/DestroyEnemy.hpp"
#include "platform/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace drovix::test {
namespace {

constexpr Vec3 kLine{0, 0, 0};
constexpr Vec3 kBefore{0, 0, 30};

// The end scene of a level: the player's car 30 m before a line, cameras, controls, track.
struct EndRun : RaceFixture {
    GameObject* car = nullptr;

    // Sets the cameras and listeners as they are during the race, with the second listener and the
    // end camera off, so that the swap at the finish can be seen. Banners, panels and the line
    // itself are left to the derived fixture.
    void placeEndScene(EndScene& end) {
        placeTrack(end);
        end.AudioListener1 = object("AudioListener1");
        end.AudioListener1->add<AudioListener>();
        end.AudioListener2 = object("AudioListener2");
        end.AudioListener2->add<AudioListener>().setEnabled(false);
        end.ChaseCamera = object("ChaseCamera");
        end.End_Camera = object("End_Camera", false);
        end.MapCamera = object("MapCamera");
        end.ControlPannel = object("ControlPannel");
    }
    void placeTrack(RaceTrack& track) {
        // Uses the fixture's scene pointer, so it has to be called while or after the level is
        // built; both fixtures call it from inside the build callback.
        car = &floatingCar(*scene, "Player", kBefore);
        track.Vantor = car;
        track.Track1 = object("Track1");
        track.Track_Env = object("Track_Env");
    }
    // True when car, track and surroundings are all switched off and the audio is paused; one
    // missing piece makes the whole answer false.
    bool trackCleared(const RaceTrack& t) {
        return !t.Vantor->activeSelf() && !t.Track1->activeSelf() && !t.Track_Env->activeSelf() &&
               Audio::of(runtime).paused();
    }
};

struct Finish : EndRun {
    FinishPoint* finish = nullptr;

    Finish() {
        // Saved values go in before the level is built, because the component counts the attempt
        // when it starts: 4 becomes 5.
        store.setInt("deathCount", 4);
        store.setInt("CLevel", 3);
        store.setInt("Coins", 10);
        level([this](Scene& s) {
            GameObject& line = triggerZone(s, "Finsih_Point", kLine, {20, 4, 2});
            finish = &line.add<FinishPoint>();
            finish->Score = 300;
            // The component's own object serves as the line, so closing the line switches off the
            // collider that triggers it.
            finish->Finsih_Point = &line;
            finish->Finish_Particle = object("Finish_Particle", false);
            finish->YouWin = object("YouWin", false);
            finish->LevelComplete = object("LevelComplete", false);
            placeEndScene(*finish);
        });
        frames(1, kPhysicsFrame);
    }
    bool lineLive() const { return finish->Finsih_Point->get<BoxCollider>()->enabled(); }
};

TEST(FinishPoint, ThePlayersCrossingPaysOnceAndEndsTheLevelOnItsTimeline) {
    Finish r;
    EXPECT_NO_THROW(r.finish->requireReferences());
    EXPECT_EQ(r.store.getInt("deathCount"), 5) << "an attempt is counted at the start";
    EXPECT_TRUE(r.finish->Score_Check);

    // The crossing itself pays 10 + 300 = 310, closes the line and starts the particles; banner
    // and camera swap follow a frame later.
    r.moveTo(*r.car, kLine);
    EXPECT_EQ(r.store.getInt("Coins"), 310);
    EXPECT_FALSE(r.lineLive());
    EXPECT_TRUE(r.finish->Finish_Particle->activeSelf());
    EXPECT_FALSE(r.finish->YouWin->activeSelf());

    r.frames(1, kPhysicsFrame);
    EXPECT_TRUE(r.finish->YouWin->activeSelf());
    EXPECT_TRUE(r.finish->End_Camera->activeSelf());
    EXPECT_FALSE(r.finish->ChaseCamera->activeSelf());
    EXPECT_FALSE(r.finish->MapCamera->activeSelf());
    EXPECT_FALSE(r.finish->ControlPannel->activeSelf());
    EXPECT_FALSE(r.finish->AudioListener1->get<AudioListener>()->enabled());
    EXPECT_TRUE(r.finish->AudioListener2->get<AudioListener>()->enabled());

    // The car drives on through the line: nothing more is paid.
    r.moveTo(*r.car, kBefore);
    r.moveTo(*r.car, kLine);
    // The moves before this also take time, yet the sum must stay short of 4 s, since the level
    // may not be complete here.
    r.seconds(3.8f);
    EXPECT_EQ(r.store.getInt("Coins"), 310);
    EXPECT_FALSE(r.finish->LevelComplete->activeSelf());
    EXPECT_TRUE(r.analytics().empty());

    r.seconds(0.2f); // 4 s after the crossing
    // An assertion that stops the test, because the next lines index the first event. Its deaths
    // value is the 5 written at start, not the seeded 4.
    ASSERT_EQ(r.analytics().size(), 1u);
    EXPECT_EQ(r.analytics()[0]["name"], "level_complete_V28");
    EXPECT_EQ(r.analytics()[0]["params"], nlohmann::json({{"level_index", 3}, {"deaths", 5}}));
    EXPECT_TRUE(r.finish->LevelComplete->activeSelf());
    EXPECT_FALSE(r.finish->YouWin->activeSelf());
    EXPECT_FALSE(r.finish->Finish_Particle->activeSelf());
    EXPECT_TRUE(r.trackCleared(*r.finish));
    EXPECT_EQ(r.videosAsked(), 0);
    EXPECT_TRUE(r.finish->Finsih_Point->activeSelf());

    // The video request and the switching off of the line's object form a separate, later step; at
    // 4 s neither has happened.
    r.seconds(0.25f);
    EXPECT_EQ(r.videosAsked(), 1);
    EXPECT_FALSE(r.finish->Finsih_Point->activeSelf());
    EXPECT_EQ(r.store.getInt("Coins"), 310);
}

TEST(FinishPoint, CoinsAlreadyPaidAreNotPaidAgain) {
    Finish r;
    // Cleared after start, which leaves it true. It blocks the payment alone: the line must still
    // close.
    r.finish->Score_Check = false;
    r.moveTo(*r.car, kLine);
    EXPECT_EQ(r.store.getInt("Coins"), 10);
    EXPECT_FALSE(r.lineLive());
}

TEST(FinishPoint, CoinsAndAttemptsStopAtTheIntLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Finish r;
    r.store.setInt("deathCount", kMax);
    r.store.setInt("Coins", kMax - 100);
    // Start has already run once in the fixture with the seeded 4, so it is called again to count
    // an attempt from the limit. Adding 300 to a value 100 below the limit would overflow, so both
    // totals must stop at the maximum.
    r.finish->start();
    r.moveTo(*r.car, kLine);
    EXPECT_EQ(r.store.getInt("Coins"), kMax);
    EXPECT_EQ(r.store.getInt("deathCount"), kMax);
}

TEST(FinishPoint, AsksForTheVideoWithoutLookingAtTheNetwork) {
    Finish r;
    r.network().set(Reachability::None);
    r.moveTo(*r.car, kLine);
    // Long enough to pass the video step, which comes shortly after 4 s.
    r.seconds(4.5f);
    EXPECT_EQ(r.videosAsked(), 1);
    EXPECT_FALSE(r.finish->Finsih_Point->activeSelf());
}

struct Lose : EndRun {
    LosePoint* lose = nullptr;

    // Needs no end camera or listeners, so it places the track alone and sets the map camera and
    // control panel itself.
    Lose() {
        level([this](Scene& s) {
            GameObject& line = triggerZone(s, "Lose_Point", kLine, {20, 4, 2});
            lose = &line.add<LosePoint>();
            lose->Lose_Point = &line;
            lose->MapCamera = object("MapCamera");
            lose->ControlPannel = object("ControlPannel");
            lose->YouLose = object("YouLose", false);
            lose->GameOver = object("GameOver", false);
            placeTrack(*lose);
        });
        frames(1, kPhysicsFrame);
    }
};

TEST(LosePoint, BannerAtHalfASecondThenTheGameOverPanelAndTheFreeze) {
    Lose r;
    EXPECT_NO_THROW(r.lose->requireReferences());
    r.moveTo(*r.car, kLine);
    EXPECT_FALSE(r.lose->Lose_Point->get<BoxCollider>()->enabled());
    // The checks fall at about 0.45, 0.55, 3.55 and 3.75 s after the crossing, on either side of
    // the banner and of the freeze.
    r.seconds(0.45f);
    EXPECT_FALSE(r.lose->YouLose->activeSelf());
    r.seconds(0.1f);
    EXPECT_TRUE(r.lose->YouLose->activeSelf());
    EXPECT_FALSE(r.lose->MapCamera->activeSelf());
    EXPECT_FALSE(r.lose->ControlPannel->activeSelf());
    EXPECT_FALSE(r.lose->GameOver->activeSelf());

    r.seconds(3.0f); // 3.55 s
    EXPECT_TRUE(r.lose->GameOver->activeSelf());
    EXPECT_FALSE(r.lose->YouLose->activeSelf());
    EXPECT_TRUE(r.trackCleared(*r.lose));
    EXPECT_TRUE(r.runtime.state<DestroyEnemyFlags>().Enemy);
    // Game time still runs when the panel appears; the freeze and the video request come together
    // in a later step.
    EXPECT_EQ(r.runtime.time().timeScale(), 1.0f);
    EXPECT_EQ(r.videosAsked(), 0);

    r.seconds(0.2f);
    EXPECT_EQ(r.runtime.time().timeScale(), 0.0f);
    EXPECT_EQ(r.videosAsked(), 1);
    EXPECT_TRUE(r.analytics().empty()) << "a loss sends nothing";
}

TEST(FinishAndLoseLines, OnlyThePlayersTagCountsAndItIsComparedExactly) {
    // Covers wrong case and a trailing space as well as other tags, so trimming or ignoring case
    // would fail here.
    for (const char* tag : {"player", "Player ", "Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        Finish finish;
        finish.car->setTag(tag);
        finish.moveTo(*finish.car, kLine);
        // Five seconds outlast both timelines, so an effect that was merely delayed would still be
        // caught.
        finish.seconds(5.0f);
        EXPECT_TRUE(finish.lineLive());
        EXPECT_EQ(finish.store.getInt("Coins"), 10);
        EXPECT_FALSE(finish.finish->YouWin->activeSelf());

        Lose lose;
        lose.car->setTag(tag);
        lose.moveTo(*lose.car, kLine);
        lose.seconds(5.0f);
        EXPECT_TRUE(lose.lose->Lose_Point->get<BoxCollider>()->enabled());
        EXPECT_FALSE(lose.lose->GameOver->activeSelf());
    }
}

} // namespace
} // namespace drovix::test
