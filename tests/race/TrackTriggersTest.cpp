/*
 * Drives tagged cars through trigger volumes and checks what each volume switches, and when. Each
 * test builds its scene with the car waiting outside, runs one frame, then puts the car in the
 * volume for a frame and, where leaving matters, out again. Volumes that act after a delay are
 * given time in steps around the moment it runs out, and the frames spent moving the car count
 * towards that delay. Most tests repeat the same steps with a tag the volume should ignore, to
 * show that nothing changes.
 */
#include "race/EnemyFinish.hpp"
#include "race/PlayerVolumes.hpp"
#include "race/RaceLines.hpp"

#include "RaceFixture.hpp"
#include "challenges/ChallengeEndPoints.hpp"
#include "controls/DestroyEnemy.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "scoring/ScoreCheck.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

constexpr Vec3 kVolume{0, 0, 0};
// The zones are a few units deep, or 40 for the fall volume, so 40 units along z is outside each
// of them when it is centred on kVolume.
constexpr Vec3 kAway{0, 0, 40};
constexpr Vec3 kBeyond{0, 0, -40};

// The finish line with a watcher for each of four opponents, and the lose line it gives way to.
struct FinishLine : RaceFixture {
    GameObject* line = nullptr;
    GameObject* losePoint = nullptr;
    std::array<GameObject*, 4> opponents{};
    std::array<OpponentFinish*, 4> watchers{};

    // The four watchers share one line and one lose point and differ only in type and in the
    // opponent they are wired to. A test can therefore pick watcher i and opponent i and know that
    // the pair belongs together.
    FinishLine() {
        level([this](Scene& s) {
            line = &triggerZone(s, "Finsih_Point", kVolume, {20, 4, 2});
            losePoint = object("Next_Point", false);
            watchers = {&line->add<EnemyFinish>(), &line->add<EnemyFinish2>(), &line->add<EnemyFinish3>(),
                        &line->add<EnemyFinish4>()};
            const char* tags[] = {"Enemy", "Enemy2", "Enemy3", "Enemy4"};
            for (std::size_t i = 0; i < watchers.size(); ++i) {
                // The opponents wait side by side at x = 0, 10, 20 and 30, so they do not start on
                // top of one another.
                opponents[i] = &floatingCar(s, tags[i], kAway + Vec3(10.0f * static_cast<float>(i), 0, 0));
                opponents[i]->add<AIDriver>();
                watchers[i]->EnemyCar = opponents[i];
                watchers[i]->Finsih_Point = line;
                watchers[i]->Next_Point = losePoint;
                watchers[i]->Time = 1.0f;
            }
        });
        // One frame with the cars still outside, so that a later move into the volume is seen as
        // an entry.
        frames(1, kPhysicsFrame);
    }
    // True only when all three hold: the driver is off, the body is kinematic and the vehicle
    // controller is off. A false result therefore means that at least one of them has not
    // happened, not that none has.
    bool stopped(const GameObject* car) const {
        return !car->get<AIDriver>()->enabled() && car->get<Rigidbody>()->isKinematic() &&
               !car->get<VehicleController>()->enabled();
    }
    // The flags are runtime state rather than fields of a watcher, so they are read by type: the
    // DestroyEnemyFlags one first, the DestroyEnemy2Flags one second.
    std::pair<bool, bool> flags() {
        return {runtime.state<DestroyEnemyFlags>().Enemy, runtime.state<DestroyEnemy2Flags>().Enemy};
    }
};

TEST(EnemyFinish, EachWatcherStopsItsOpponentAfterItsTimeAndSwitchesTheLineAsItLeaves) {
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        FinishLine r;
        EXPECT_NO_THROW(r.watchers[i]->requireReferences());
        GameObject* car = r.opponents[i];
        // Entering raises the flag and starts the one second to the stop. For i = 0 the flags are
        // (true, false), for i = 1 to 3 they are (false, true).
        r.moveTo(*car, kVolume);
        EXPECT_EQ(r.flags(), std::make_pair(i == 0, i != 0))
            << "Enemy raises the first flag, the others the second";
        EXPECT_TRUE(r.line->activeSelf()) << "still inside: the line is still the player's";
        EXPECT_FALSE(r.losePoint->activeSelf());

        r.moveTo(*car, kBeyond);
        EXPECT_FALSE(r.line->activeSelf());
        EXPECT_TRUE(r.losePoint->activeSelf());
        EXPECT_FALSE(r.stopped(car));

        // The delay runs from the entry, not from the exit. At this point 0.9 s and the exit frame
        // have passed, which is short of Time = 1; the next 0.1 s takes it over.
        r.seconds(0.9f);
        EXPECT_FALSE(r.stopped(car));
        r.seconds(0.1f);
        EXPECT_TRUE(r.stopped(car)) << "stopped where it is, after leaving the volume";
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_EQ(r.stopped(r.opponents[j]), j == i) << j;
    }
}

TEST(EnemyFinish, TagsAreComparedExactlyAndTheWrongOpponentIsIgnored) {
    // The near misses are a different case, an extra digit, another racer's tag and a trailing
    // space. Together they rule out comparing without case, by prefix or after trimming.
    for (const char* tag : {"enemy", "Enemy5", "Player", "Enemy "}) {
        SCOPED_TRACE(tag);
        FinishLine r;
        r.opponents[0]->setTag(tag);
        r.moveTo(*r.opponents[0], kVolume);
        r.moveTo(*r.opponents[0], kBeyond);
        // Longer than Time = 1, so a stop scheduled by mistake would have happened by now.
        r.seconds(1.5f);
        EXPECT_EQ(r.flags(), std::make_pair(false, false));
        EXPECT_TRUE(r.line->activeSelf());
        EXPECT_FALSE(r.stopped(r.opponents[0]));
    }
}

TEST(EnemyFinish, ADisabledWatcherNoLongerSwitchesTheLine) {
    FinishLine r;
    r.moveTo(*r.opponents[1], kVolume);
    // Disabled between entry and exit: the stop is already scheduled, the switch of the line is
    // not yet made. The test pins that disabling prevents the second without cancelling the first.
    r.watchers[1]->setEnabled(false); // the player has crossed meanwhile
    r.moveTo(*r.opponents[1], kBeyond);
    EXPECT_TRUE(r.line->activeSelf());
    EXPECT_FALSE(r.losePoint->activeSelf());
    r.seconds(1.0f);
    EXPECT_TRUE(r.stopped(r.opponents[1])) << "the stop it scheduled still comes";
}

TEST(StartPoint, TheFirstRacerAcrossArmsTheFinishOnce) {
    for (const char* tag : {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4", "player", "Untagged"}) {
        SCOPED_TRACE(tag);
        // The lower-case "player" counts as no racer, which pins the exact comparison of tags here
        // as well.
        const bool racer = std::string(tag) != "player" && std::string(tag) != "Untagged";
        RaceFixture f;
        StartPoint* start = nullptr;
        GameObject* car = nullptr;
        f.level([&](Scene& s) {
            GameObject& volume = triggerZone(s, "Start_Point", kVolume, {20, 4, 2});
            start = &volume.add<StartPoint>();
            start->Start_Point = &volume;
            // object() can be used inside the builder because level() stores the scene before it
            // calls the builder.
            start->Finish_Point = f.object("Finish_Point", false);
            start->Time = 0.5f;
            car = &floatingCar(s, tag, kAway);
        });
        f.frames(1, kPhysicsFrame);
        f.moveTo(*car, kVolume);
        // The box goes off in the very frame of the crossing, before the delay has run, so a
        // second racer cannot start the change again.
        EXPECT_EQ(start->gameObject().get<BoxCollider>()->enabled(), !racer);
        // 0.45 s is short of Time = 0.5 and the finish is still hidden. Another 0.1 s makes 0.55
        // s, and the two points have changed places.
        f.seconds(0.45f);
        EXPECT_FALSE(start->Finish_Point->activeSelf());
        f.seconds(0.1f);
        EXPECT_EQ(start->Finish_Point->activeSelf(), racer);
        EXPECT_EQ(start->Start_Point->activeSelf(), !racer);
    }
}

TEST(LapCompleted, ThePlayersCrossingShowsTheLastLapAndTheNextChecks) {
    for (const char* tag : {"Player", "Enemy"}) {
        SCOPED_TRACE(tag);
        const bool player = std::string(tag) == "Player";
        RaceFixture f;
        LapCompleted* lap = nullptr;
        GameObject* car = nullptr;
        f.level([&](Scene& s) {
            lap = &triggerZone(s, "LapLine", kVolume, {20, 4, 2}).add<LapCompleted>();
            for (auto& o : lap->Laps)
                o = f.object("Lap", true);
            for (auto& o : lap->CheckCollider2)
                o = f.object("CheckCollider2", false);
            lap->Time = 0.3f;
            car = &floatingCar(s, tag, kAway);
        });
        f.frames(1, kPhysicsFrame);
        // The component has already hidden the first lap object after one frame, with no car in
        // the volume. The crossing then hides the second.
        EXPECT_FALSE(lap->Laps[0]->activeSelf());
        EXPECT_TRUE(lap->Laps[1]->activeSelf());
        f.moveTo(*car, kVolume);
        f.moveTo(*car, kAway);
        f.moveTo(*car, kVolume); // a second lap through it counts for nothing more
        // Counted from the first crossing, this is past Time = 0.3. The box is off for the player
        // by then, while for an opponent it stays on and the objects keep their state.
        f.seconds(0.35f);
        EXPECT_EQ(lap->gameObject().get<BoxCollider>()->enabled(), !player);
        EXPECT_EQ(lap->Laps[1]->activeSelf(), !player);
        EXPECT_EQ(lap->Laps[2]->activeSelf(), true);
        for (GameObject* check : lap->CheckCollider2)
            EXPECT_EQ(check->activeSelf(), player);
    }
}

TEST(GameOverPlayerFall, EveryFallShowsThePanelTwoSecondsLaterAndOnlyTheFirstAsksForAVideo) {
    RaceFixture f;
    GameOverPlayerFall* fall = nullptr;
    GameObject* car = nullptr;
    f.level([&](Scene& s) {
        fall = &triggerZone(s, "Fall", kVolume, {40, 4, 40}).add<GameOverPlayerFall>();
        car = &floatingCar(s, "Player", kAway);
        fall->Player_Car = f.object("Player_Car");
        fall->Enemy_Car = f.object("Enemy_Car");
        fall->GameOver = f.object("GameOver", false);
    });
    f.frames(1, kPhysicsFrame);
    // The flag that allows asking for a video starts out set; videosAsked() below counts how often
    // the manager was asked whether one is ready.
    EXPECT_TRUE(fall->CheckAds);
    f.moveTo(*car, kVolume);
    f.moveTo(*car, kAway);
    f.seconds(0.5f);
    f.moveTo(*car, kVolume);
    // The first fall is now 0.5 + 1.4 = 1.9 s and two frames old, so its panel is still due. The
    // second fall came about half a second after the first and has its own two seconds running.
    f.seconds(1.4f);
    EXPECT_FALSE(fall->GameOver->activeSelf());
    f.seconds(0.1f); // 2 s after the first fall
    EXPECT_TRUE(fall->GameOver->activeSelf());
    EXPECT_FALSE(fall->Player_Car->activeSelf());
    EXPECT_FALSE(fall->Enemy_Car->activeSelf());
    EXPECT_TRUE(Audio::of(f.runtime).paused());
    EXPECT_EQ(f.videosAsked(), 1);

    fall->GameOver->setActive(false); // the second fall shows it again
    // The second panel is due about 2.5 s after the first fall. This wait ends at about 2.6 s, so
    // the panel hidden above must be back, with no second request for a video.
    f.seconds(0.6f);
    EXPECT_TRUE(fall->GameOver->activeSelf());
    EXPECT_EQ(f.videosAsked(), 1);
}

TEST(Hit, TurnsThePlayersCarToItsHeadingKeepingPitchAndRoll) {
    for (const char* tag : {"Player", "Enemy"}) {
        SCOPED_TRACE(tag);
        RaceFixture f;
        Hit* hit = nullptr;
        GameObject* car = nullptr;
        f.level([&](Scene& s) {
            hit = &triggerZone(s, "Hit", kVolume, {20, 4, 2}).add<Hit>();
            car = &floatingCar(s, tag, kAway);
            // Car is wired to the entering car for both tags, so it is the tag alone that decides
            // whether the car is turned.
            hit->Car = &car->transform();
            hit->Rotation_Y = 90.0f;
        });
        f.frames(1, kPhysicsFrame);
        // Three different angles, so that a lost or swapped axis shows. For the player (5, 30, 10)
        // becomes (5, 90, 10); for the opponent it stays as it is.
        car->transform().setLocalEulerAngles({5, 30, 10});
        f.moveTo(*car, kVolume);
        const Vec3 angles = car->transform().localEulerAngles();
        EXPECT_NEAR(angles.x, 5.0f, 0.1f);
        EXPECT_NEAR(angles.y, std::string(tag) == "Player" ? 90.0f : 30.0f, 0.1f);
        EXPECT_NEAR(angles.z, 10.0f, 0.1f);
    }
}

TEST(level1secondnoset, ThePlayerSwitchesOffTheOtherFinishSet) {
    for (const char* tag : {"Player", "Enemy"}) {
        SCOPED_TRACE(tag);
        const bool player = std::string(tag) == "Player";
        RaceFixture f;
        GameObject* set = nullptr;
        GameObject* car = nullptr;
        f.level([&](Scene& s) {
            // The set lies at kBeyond, away from the volume the car enters, and is inactive. The
            // components' own enabled flags are what is checked, since these can change while the
            // object is off.
            set = &triggerZone(s, "thirdpositionobejct", kBeyond, {20, 4, 2});
            set->setActive(false);
            set->add<ScoreCheck>();
            set->add<Challenge1LoosePoint>();
            set->add<EnemyFinish>();
            set->add<EnemyFinish2>();
            set->add<EnemyFinish3>();
            triggerZone(s, "Volume", kVolume, {20, 4, 2}).add<level1secondnoset>().thirdpositionobejct = set;
            car = &floatingCar(s, tag, kAway);
        });
        f.frames(1, kPhysicsFrame);
        f.moveTo(*car, kVolume);
        // The casts give the list one element type, the common base, so that a single loop can
        // check components of different classes.
        for (const Component* c : {static_cast<const Component*>(set->get<ScoreCheck>()),
                                   static_cast<const Component*>(set->get<Challenge1LoosePoint>()),
                                   static_cast<const Component*>(set->get<EnemyFinish>()),
                                   static_cast<const Component*>(set->get<EnemyFinish2>()),
                                   static_cast<const Component*>(set->get<BoxCollider>())})
            EXPECT_EQ(c->enabled(), !player) << typeid(*c).name();
        // EnemyFinish3 is not one of the parts the trigger switches, so it stays on even for the
        // player.
        EXPECT_TRUE(set->get<EnemyFinish3>()->enabled());
    }
}

} // namespace
} // namespace drovix::test
