/*
 * Runs the level controllers through their start: the choice of entry from saved keys, the
 * countdown, the release of the player's car and the opponents' start one frame later. A table
 * holds the expected figures for each controller class, and most tests loop over it with a fresh
 * ChallengeLevel per row. Saved keys go in through make(), before the first frame, because the
 * controller reads them on entry. Times given to until() count from the start of the level, not
 * from the previous call. The last tests carry saved counters from one level to the next and check
 * which names and times the opponent board shows.
 */
#include "challenges/OpponentBoard.hpp"
#include "controls/Press_Gas_Brake.hpp"

#include "challenges/ChallengeFixture.hpp"

#include <limits>

namespace drovix::test {
namespace {

using Saved = std::function<void(Store&)>;

// Each controller class with its panel button and what the level rules give it, as the rules state them.
struct Member {
    // Used in traces and also compared in the tests, where it picks out the classes that differ
    // from the rest, so a changed name changes what is expected.
    const char* name;
    std::function<ChallengeController&(ChallengeLevel&, const Saved&)> make;
    std::function<void(ChallengeController&)> press;
    // How many of the numbered PlayerWith_Opponent objects are active one frame after the
    // level-selection entry.
    int shownAtEntry;
    // How many AICar objects are active. After the level-selection entry they are there in the
    // first frame; behind the pre-race panel they come a little later.
    int carsAtEntry;
    // How many position objects the release itself switches on; the test hides them all
    // beforehand.
    int positionsAtRelease;
    // How many opponents, counted from index 0, get their own top speed at the release; the others
    // keep the editor's value.
    int topSpeeds;
    bool nitro;
    // How many opponents have both their controller and their driver enabled one frame after the
    // release.
    int driven;
    // Whether the driven opponents also run a PositionManager. The player's own is checked
    // separately.
    bool tracking;
};

// Gives each class the same plain signature, so that one table can hold them all.
template <class C> ChallengeController& make(ChallengeLevel& f, const Saved& saved) {
    return f.make<C>(saved);
}
// The button is a template argument, since its name differs from class to class. The cast holds
// only for a controller built by `make` of the same row.
template <class C, void (C::*Button)()> void press(ChallengeController& c) { (static_cast<C&>(c).*Button)(); }

// The order matters: the boost test takes rows 1 and 4 by index. Figures in a row need not agree
// with each other; Challenge4 drives four opponents but shows five positions.
const Member kMembers[] = {
    {"Challenge_1", make<Challenge_1>, press<Challenge_1, &Challenge_1::Continue>, 3, 2, 3, 2, true, 2,
     false},
    {"Challenge_2", make<Challenge_2>, press<Challenge_2, &Challenge_2::Continue>, 4, 2, 4, 3, false, 3,
     false},
    {"Challenge3", make<Challenge3>, press<Challenge3, &Challenge3::Continue>, 2, 1, 2, 0, false, 1, false},
    {"Challenge4", make<Challenge4>, press<Challenge4, &Challenge4::Eliminated_Press>, 3, 4, 5, 4, true, 4,
     true},
    {"Challenge5", make<Challenge5>, press<Challenge5, &Challenge5::CheckPoints_Press>, 0, 0, 0, 0, false, 0,
     false},
    {"Challenge6", make<Challenge6>, press<Challenge6, &Challenge6::Continue>, 4, 2, 4, 3, false, 3, false},
    {"Challenge7", make<Challenge7>, press<Challenge7, &Challenge7::Continue>, 3, 4, 5, 4, true, 4, true},
    {"Challenge10", make<Challenge10>, press<Challenge10, &Challenge10::CheckPoints_Press>, 0, 0, 0, 0, false,
     0, false},
};

// Challenge_1 has no entry choice; the others choose by the saved keys.
std::vector<const Member*> choosingMembers() {
    // The pointers lead into the static table, so they stay valid after the return.
    std::vector<const Member*> out;
    for (const Member& m : kMembers)
        if (std::string(m.name) != "Challenge_1") out.push_back(&m);
    return out;
}

// The numbers are captured by value because the returned function runs after this call has ended.
// A zero leaves its key out of the store altogether, so these cases test a missing key, not a
// stored 0.
Saved keys(int nextLevel, int playLevel) {
    return [=](Store& s) {
        s.setString("TutorialWatched", "true"); // level 1 enters at once
        // Comes back as `level_index` in the analytics event.
        s.setInt("CLevel", 7);
        if (nextLevel) s.setInt("next_level", nextLevel);
        if (playLevel) s.setInt("Play_Level", playLevel);
    };
}

// Adds one for each active object named prefix + index, from 0 to kOpponents - 1.
int activeCount(ChallengeLevel& f, const std::string& prefix) {
    int n = 0;
    for (int i = 0; i < ChallengeLevel::kOpponents; ++i)
        n += f.active(prefix + std::to_string(i));
    return n;
}

// An opponent counts only when both components are on; a car with just one of them enabled adds
// nothing.
int switchedOn(ChallengeLevel& f) {
    int n = 0;
    for (int i = 0; i < ChallengeLevel::kOpponents; ++i)
        n += f.opponent(i).get<VehicleController>()->enabled() && f.opponent(i).get<AIDriver>()->enabled();
    return n;
}

TEST(ChallengeEntry, TheSavedKeysChooseTheEntryAndAreResetAfterUse) {
    enum class Entry { NextLevel, LevelSelection, None };
    struct Case {
        int nextLevel, playLevel;
        Entry entry;
        int nextLevelAfter, playLevelAfter;
    };
    // With both keys at 1 next_level wins and is the only one reset, so Play_Level stays at 1 for
    // a later entry. A value of 2 chooses nothing and is left as it was: only a key that was used
    // is cleared.
    const Case cases[] = {
        {1, 0, Entry::NextLevel, 0, 0}, {0, 1, Entry::LevelSelection, 0, 0}, {1, 1, Entry::NextLevel, 0, 1},
        {0, 0, Entry::None, 0, 0},      {2, 2, Entry::None, 2, 2},
    };
    for (const Member* m : choosingMembers())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m->name) + " next_level " + std::to_string(c.nextLevel) +
                         " Play_Level " + std::to_string(c.playLevel));
            ChallengeLevel f;
            m->make(f, keys(c.nextLevel, c.playLevel));
            f.frames(1);
            EXPECT_EQ(f.store.getInt("next_level"), c.nextLevelAfter);
            EXPECT_EQ(f.store.getInt("Play_Level"), c.playLevelAfter);
            EXPECT_EQ(f.active(f.names().panel), c.entry == Entry::NextLevel);
            EXPECT_EQ(f.active("Start321"), c.entry == Entry::LevelSelection);
            EXPECT_EQ(f.active("Car"), c.entry != Entry::None);
            // This has to be an ASSERT: without an event, the back() calls below would read from
            // an empty list.
            ASSERT_EQ(f.countEvents("analytics"), c.entry == Entry::None ? 0 : 1);
            if (c.entry != Entry::None) {
                EXPECT_EQ(f.events.back()["name"], "level_start_V35");
                EXPECT_EQ(f.events.back()["params"]["level_index"], 7);
                EXPECT_EQ(f.text(f.names().title), "the title");
                EXPECT_EQ(f.text("Level_Description_Pause"), "the rules");
            }
            // Eight seconds is well past the release at 5.5 s, so a car still held here is waiting
            // for the panel button or has no entry at all.
            f.until(8.0f);
            EXPECT_EQ(f.released(), c.entry == Entry::LevelSelection);
            EXPECT_FALSE(f.playerCar().canControl && c.entry != Entry::LevelSelection);
        }
}

TEST(ChallengeEntry, TheTimelineFromTheLevelSelection) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        ChallengeLevel f;
        ChallengeController& c = m.make(f, keys(0, 1));
        // Moving the level tells local from world coordinates. A local (1, 2, 3) ends up at z = 3
        // + 10 = 13, while Challenge6 sets a world position and stays at z = 3.
        f.object("Level").transform().setPosition({0, 0, 10});
        auto& body = *f.object("Car").get<Rigidbody>();
        auto& view = *f.object("ChaseCameraView").get<Camera>();
        // Each step is checked just before and just after its moment: the body comes free at 4 s,
        // the chase view at 5 s and the car at 5.5 s.
        f.until(3.98f);
        EXPECT_TRUE(body.isKinematic());
        EXPECT_FALSE(f.playerCar().canControl);
        f.until(4.02f);
        EXPECT_FALSE(body.isKinematic());
        const bool world = std::string(m.name) == "Challenge6";
        EXPECT_LT(glm::distance(c.ChaseCameraPosition->position(), world ? Vec3(1, 2, 3) : Vec3(1, 2, 13)),
                  1e-4f);
        f.until(4.98f);
        EXPECT_FALSE(view.enabled());
        f.until(5.02f);
        EXPECT_EQ(view.enabled(), std::string(m.name) != "Challenge4"); // its view waits for the release
        f.until(5.48f);
        EXPECT_FALSE(f.released());
        EXPECT_TRUE(f.active("Start321"));
        // Goes frame by frame to stop exactly on the release, so that the opponents can be seen
        // still off. The guard of ten frames turns a release that does not come into a failure
        // instead of an endless loop.
        for (int guard = 0; !f.released() && guard < 10; ++guard)
            f.frames(1);
        EXPECT_NEAR(f.runtime.time().time(), 5.5, 0.02);
        EXPECT_TRUE(view.enabled());
        EXPECT_FALSE(f.active("Start321"));
        for (const char* shown : {"MapCamera", "Control", "ChaseCameraObject", f.names().clock})
            EXPECT_TRUE(f.active(shown)) << shown;
        EXPECT_EQ(switchedOn(f), 0) << "the opponents start one frame after the release";
        f.frames(1);
        EXPECT_EQ(switchedOn(f), m.driven);
    }
}

TEST(ChallengeEntry, TheNextLevelEntryWaitsOnThePreRacePanelForItsButton) {
    for (const Member* m : choosingMembers()) {
        SCOPED_TRACE(m->name);
        ChallengeLevel f;
        ChallengeController& c = m->make(f, keys(1, 0));
        f.frames(1);
        const char* startCam = f.names().startCam;
        // Null for a level that has no start camera; those skip the check.
        if (startCam) {
            EXPECT_TRUE(f.active(startCam));
        }
        EXPECT_EQ(activeCount(f, "AICar"), 0);
        // The cars are missing in the first frame and present by 0.12 s, so they arrive with a
        // short delay.
        f.until(0.12f);
        EXPECT_EQ(activeCount(f, "AICar"), m->carsAtEntry);
        // A minute without a press must change nothing, which shows that the panel has no timeout.
        f.until(60.0f);
        EXPECT_TRUE(f.active(f.names().panel));
        EXPECT_FALSE(f.active("Start321"));
        EXPECT_FALSE(f.released());

        m->press(c);
        EXPECT_FALSE(f.active(f.names().panel));
        if (startCam) {
            EXPECT_FALSE(f.active(startCam));
        }
        EXPECT_TRUE(f.active("Start321"));
        // The countdown runs from the press, not from the entry: pressed at 60 s, the release
        // falls at 65.5 s, between these two checks.
        f.until(60.0f + 5.45f);
        EXPECT_FALSE(f.released());
        f.until(60.0f + 5.55f);
        EXPECT_TRUE(f.released());
    }
}

TEST(ChallengeEntry, OnlyTheCheckpointTrialsPanelButtonUnpausesTheGame) {
    for (const Member* m : choosingMembers()) {
        SCOPED_TRACE(m->name);
        ChallengeLevel f;
        ChallengeController& c = m->make(f, keys(1, 0));
        f.frames(1);
        // Stopped only after the entry frame, so the press is the one thing left that could set
        // the scale back to 1. Challenge10's button has the same method name as Challenge5's but
        // leaves the scale at 0.
        f.runtime.setTimeScale(0.0f);
        m->press(c);
        EXPECT_EQ(f.runtime.time().timeScale(), std::string(m->name) == "Challenge5" ? 1.0f : 0.0f);
    }
}

TEST(ChallengeEntry, APauseDuringTheCountdownDelaysTheRelease) {
    ChallengeLevel f;
    f.make<Challenge_2>(keys(0, 1));
    f.until(2.0f);
    f.runtime.setTimeScale(0.0f);
    // These two seconds of frames add no game time. The release stays 5.5 - 2.0 = 3.5 s away, or
    // 210 frames at 60 a second; had the pause counted, about 90 would be left.
    f.frames(120);
    f.runtime.setTimeScale(1.0f);
    int frames = 0;
    while (!f.released() && frames < 1000)
        f.frames(1), ++frames;
    EXPECT_NEAR(frames, 210, 2); // the 3.5 s of countdown left
}

TEST(ChallengeEntry, LevelOneShowsItsTutorialUntilWatchedThenStartsAtOnceWhateverTheKeys) {
    ChallengeLevel first;
    // Unlike keys(), this leaves TutorialWatched unset. Play_Level would start another level at
    // once, but here the tutorial comes first.
    auto& c = first.make<Challenge_1>([](Store& s) { s.setInt("Play_Level", 1); });
    first.until(10.0f);
    EXPECT_TRUE(first.active("tutorialpanel"));
    EXPECT_EQ(first.countEvents("analytics"), 0);
    EXPECT_FALSE(first.active("Start321"));
    EXPECT_FALSE(first.released());
    // Showing the tutorial does not mark it as watched; only the button does, so leaving early
    // shows it again.
    EXPECT_FALSE(first.store.has("TutorialWatched"));

    c.Challenge1_FirstCode();
    EXPECT_EQ(first.store.getString("TutorialWatched"), "true");
    EXPECT_EQ(first.countEvents("analytics"), 1);
    EXPECT_TRUE(first.active("Start321"));
    EXPECT_EQ(first.store.getInt("Play_Level"), 1) << "the tutorial's entry leaves the keys alone";
    // The button was pressed at 10 s, so the release is due at 15.5 s.
    first.until(15.6f);
    EXPECT_TRUE(first.released());

    for (const auto& [nextLevel, playLevel] : {std::pair{1, 0}, {0, 0}}) {
        ChallengeLevel again;
        again.make<Challenge_1>(keys(nextLevel, playLevel));
        // Switched on by hand before the first frame, so that the check below proves that the
        // entry hides it.
        again.object("tutorialpanel").setActive(true);
        again.frames(1);
        EXPECT_FALSE(again.active("tutorialpanel"));
        EXPECT_FALSE(again.active("Challenge_Pannel"));
        EXPECT_TRUE(again.active("Start321"));
        EXPECT_EQ(again.store.getInt("next_level"), nextLevel);
        again.until(5.6f);
        EXPECT_TRUE(again.released());
    }
}

// The figures that set the members apart, from the level-selection entry to the opponents' start.
TEST(ChallengeMembers, WhoIsShownSpedUpAndSwitchedOn) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        ChallengeLevel f;
        m.make(f, keys(0, 1));
        f.frames(1);
        EXPECT_EQ(activeCount(f, "PlayerWith_Opponent"), m.shownAtEntry);
        EXPECT_EQ(activeCount(f, "AICar"), m.carsAtEntry);
        EXPECT_TRUE(f.active("Arrows"));
        // Null for levels without position objects. All are switched off after the entry check, so
        // the count after the release holds only what the release turned on.
        if (const char* positions = f.names().positions) {
            EXPECT_EQ(activeCount(f, positions), ChallengeLevel::kOpponents) << "all shown at entry";
            for (int i = 0; i < ChallengeLevel::kOpponents; ++i)
                f.object(positions + std::to_string(i)).setActive(false);
        }
        f.until(5.55f);
        ASSERT_TRUE(f.released());
        if (const char* positions = f.names().positions) {
            EXPECT_EQ(activeCount(f, positions), m.positionsAtRelease);
        }
        // For Challenge_2, with three top speeds, opponents 0 to 2 get 501, 502 and 503 and the
        // rest keep the editor's speed. The differing values would show up a speed given to the
        // wrong car.
        for (int i = 0; i < ChallengeLevel::kOpponents; ++i)
            EXPECT_EQ(f.opponent(i).get<VehicleController>()->topSpeed(),
                      i < m.topSpeeds ? 501.0f + static_cast<float>(i) : ChallengeLevel::kEditorTopSpeed)
                << i;
        EXPECT_EQ(f.object("NOS").get<PedalButton>()->pressed, m.nitro);
        EXPECT_EQ(switchedOn(f), m.driven);
        const bool ownTrackerOff = std::string(m.name) == "Challenge10";
        EXPECT_EQ(f.object("Car").get<PositionManager>()->enabled(), !ownTrackerOff);
        // With four driven and tracking on, as in Challenge4, trackers 0 to 3 run and any above
        // stay off. Without tracking they all stay off.
        for (int i = 0; i < ChallengeLevel::kOpponents; ++i)
            EXPECT_EQ(f.opponent(i).get<PositionManager>()->enabled(), m.tracking && i < m.driven) << i;
        // The complete fixture has to pass the reference check, or the missing references tested
        // further down would prove nothing.
        EXPECT_NO_THROW(f.controller->requireReferences());
    }
}

TEST(ChallengeMembers, LevelTypeStepsAtEntryAndRelease) {
    {
        ChallengeLevel f;
        f.make<Challenge4>(keys(0, 1));
        f.frames(1);
        EXPECT_FALSE(f.object("Car").get<PositionManager>()->enabled()) << "held until the release";
        f.until(5.55f);
        EXPECT_TRUE(f.object("Car").get<PositionManager>()->enabled());
        EXPECT_TRUE(f.controller->isInvoking("Challenge4_Knockout"));
    }
    {
        ChallengeLevel f;
        f.make<Challenge5>(keys(1, 0));
        f.frames(1);
        EXPECT_EQ(f.text("ShowCheckPoints"), "0/5");
        EXPECT_FALSE(f.active("Smoke"));
        // Pressed one frame after the entry, so the release comes at about 5.52 s, before the 5.6
        // s waited for below.
        static_cast<Challenge5*>(f.controller)->CheckPoints_Press();
        f.until(5.6f);
        EXPECT_TRUE(f.active("Smoke"));
        EXPECT_LT(glm::distance(f.controller->ChaseCameraPosition->localPosition(), Vec3(1, 2, 3)), 1e-4f);
    }
    {
        ChallengeLevel f;
        f.make<Challenge6>(keys(0, 1));
        f.frames(1);
        // The manager is enabled from the entry on, but its canvas and the points stay hidden
        // until the release.
        GameObject& drift = f.object("Drift_Manager_Pannel");
        EXPECT_TRUE(drift.get<DriftManager>()->enabled());
        EXPECT_FALSE(drift.get<Canvas>()->enabled());
        EXPECT_FALSE(f.active("DriftPoints"));
        f.until(5.55f);
        EXPECT_TRUE(drift.get<Canvas>()->enabled());
        EXPECT_TRUE(f.active("DriftPoints"));
    }
    // Both ways in must leave the same state, so a step added to one entry is needed in the other
    // too.
    for (const auto& saved : {keys(1, 0), keys(0, 1)}) {
        ChallengeLevel f;
        f.make<Challenge10>(saved);
        f.frames(1);
        EXPECT_FALSE(f.object("Car").get<currentwaypoint>()->enabled());
        EXPECT_FALSE(f.object("Car").get<PositionManager>()->enabled());
        EXPECT_TRUE(f.active("Hits_Pannel"));
        EXPECT_TRUE(f.active("HitBoundayON"));
        EXPECT_FALSE(f.active("HitBoundayOFF"));
    }
}

TEST(ChallengeMembers, TheSelectionsSpeedOverrideReachesTheOpponentsAtTheRelease) {
    ChallengeLevel f;
    auto& c = f.make<Challenge7>(keys(0, 1));
    // The 3 is the number of opponents the override reaches. It is set during the countdown and
    // handed over at the release, so cars 0 to 2 drive at 1200 and the fourth keeps its own 501 +
    // 3 = 504.
    const auto target = c.speedOverrideTarget(3);
    target(1200.0f);
    f.until(5.55f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.opponent(i).get<VehicleController>()->topSpeed(), i < 3 ? 1200.0f : 504.0f) << i;

    // A target kept after its level is gone does nothing.
    f.make<Challenge7>(keys(0, 1));
    f.frames(1);
    target(900.0f);
    // Read through the fixture's pointer, because `c` refers to the controller of the replaced
    // level.
    EXPECT_EQ(static_cast<Challenge7*>(f.controller)->AICars_Speed1, 501.0f);
}

TEST(ChallengeMembers, TheBoostCleanUpActsOnlyWhileTheClassFlagIsSet) {
    struct Case {
        const Member* member;
        bool nitroComponent;
    };
    for (const Case& k : {Case{&kMembers[1], true}, Case{&kMembers[4], false}}) {
        for (const bool flagSet : {true, false}) {
            SCOPED_TRACE(std::string(k.member->name) + (flagSet ? " flag set" : " flag cleared"));
            ChallengeLevel f;
            ChallengeController& c = k.member->make(f, keys(0, 1));
            f.frames(1);
            // The test does not set the flag itself: after the entry frame it is already on, and
            // only the second case clears it.
            if (!flagSet) f.runtime.state<ChallengeBoostFlags>().clear();
            f.object("NOS").get<PedalButton>()->pressed = true;
            c.T3();
            // The pedal is let go in both cases. What follows depends on the flag: when it is
            // cleared, the two effects stay visible and the components stay off.
            EXPECT_FALSE(f.object("NOS").get<PedalButton>()->pressed);
            EXPECT_EQ(f.object(f.names().carSpeed).get<CarSpeed>()->enabled(), flagSet);
            EXPECT_EQ(f.active("NOS_Effect4"), !flagSet);
            EXPECT_EQ(f.active("CameraSpeedEffect"), !flagSet);
            EXPECT_EQ(f.object("NOS_Script").get<NOS_Boost>()->enabled(), flagSet && k.nitroComponent);
        }
    }
    ChallengeLevel f;
    ChallengeController& c = f.make<Challenge10>(keys(0, 1));
    // No frame runs after this call, so the component and the shared flag have to change at once.
    c.Boost_ON();
    EXPECT_TRUE(f.object("Vantor1").get<CarSpeed>()->enabled());
    EXPECT_TRUE(f.runtime.state<Press_Gas_BrakeFlags>().BoostEffect);
}

TEST(ChallengeMembers, AMissingReferenceIsNamedBeforeTheRace) {
    ChallengeLevel f;
    auto& c = f.make<Challenge3>();
    // Cleared in the opposite order to the one expected in the message, which shows that the
    // report follows its own fixed order and gathers all the gaps instead of ending at the first.
    c.Opponent_Position[1] = nullptr;
    c.Challenge_Pannel = nullptr;
    try {
        c.requireReferences();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Level: the level controller misses Challenge_Pannel Opponent_Position[1]");
    }

    ChallengeLevel drift;
    auto& six = drift.make<Challenge6>();
    // Challenge6 drives three cars, so a list of two lacks just index 2. The drift panel is not
    // null here but an object without the needed components, and each missing component gets its
    // own entry.
    six.AICars.resize(2);
    six.Drift_Manager_Pannel = six.Arrows;
    try {
        six.requireReferences();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Level: the level controller misses AICars[2] Drift_Manager_Pannel (no DriftManager) "
                     "Drift_Manager_Pannel (no canvas)");
    }
}

// The saved counters that choose the board's variant. Challenge6 has no key of its own in the
// list, as it takes turns with Challenge_2. A counter left out here would start afresh in each
// attempt.
const char* const kCounters[] = {"Challenge_1", "Challenge_2", "Challenge_3", "Challenge_4", "Challenge_7"};

// One fixture per attempt; the saved state carries the counters from one to the next.
template <class C> void enter(Store& saved, const std::function<void(ChallengeLevel&)>& check) {
    ChallengeLevel f;
    f.store.setString("TutorialWatched", "true");
    // Only keys that exist are copied, so a first attempt meets a missing counter, not a zero.
    for (const char* key : kCounters)
        if (saved.has(key)) f.store.setInt(key, saved.getInt(key));
    f.make<C>(keys(0, 1));
    f.frames(1);
    check(f);
    // Copied back after the entry has moved the counters on. A key the level removed is removed
    // here too, so that an old value cannot come back in the next attempt.
    for (const char* key : kCounters) {
        if (f.store.has(key))
            saved.setInt(key, f.store.getInt(key));
        else
            saved.remove(key);
    }
}

// Reads the texts named column + index from row 0 down. Asking for more rows than a variant fills
// shows what the scene had there.
std::vector<std::string> board(ChallengeLevel& f, const char* column, int rows) {
    std::vector<std::string> out;
    for (int i = 0; i < rows; ++i)
        out.push_back(f.text(column + std::to_string(i)));
    return out;
}

using Rows = std::vector<std::string>;

TEST(ChallengeBoards, EachEntryWritesTheNextVariantAndStartsOverAfterTheLast) {
    Store saved;
    const Rows level1Names[] = {{"Antonio", "Dave", "john"},
                                {"Steeve", "Jack", "Lisa"},
                                {"Sasha", "Jacob", "Robin"},
                                {"Antonio", "Dave", "john"}};
    const Rows level1Times[] = {{"01:09", "01:14", "01:18"},
                                {"01:13", "01:17", "01:23"},
                                {"01:17", "01:18", "01:22"},
                                {"01:09", "01:14", "01:18"}};
    // Three variants in turn: entries 0, 1 and 2 show rows 0, 1 and 2, and entry 3 is back at row
    // 0.
    for (int entry = 0; entry < 4; ++entry)
        enter<Challenge_1>(saved, [&](ChallengeLevel& f) {
            EXPECT_EQ(board(f, "OpponentNames", 3), level1Names[entry]) << entry;
            EXPECT_EQ(board(f, "ShowTime", 3), level1Times[entry]) << entry;
            EXPECT_EQ(board(f, "OpponentNames", 4).back(), "scene name") << "rows past the variant stay";
        });

    // Levels 2, 6, 12 and 14 share one rotation; each shows the variant in its own table.
    const std::pair<Rows, Rows> shared[] = {
        {{"Jacob", "Dave", "Antonio", "john"}, {"01:29", "01:34", "01:38", "01:40"}},
        {{"Jacob", "Lisa", "Steeve", "Jack"}, {"02:39", "02:44", "02:48", "02:49"}},
        {{"Sasha", "Jacob", "Robin", "Steeve"}, {"01:35", "01:40", "01:43", "01:45"}},
        {{"Lisa", "Sasha", "Jacob", "Robin"}, {"02:41", "02:44", "02:50", "02:52"}},
        {{"Jacob", "Dave", "Antonio", "john"}, {"02:29", "02:34", "02:38", "02:40"}},
    };
    const auto check = [&](int entry) {
        // `entry` is copied because the inner function is used after the outer call has returned,
        // while `shared` lives until the end of the test.
        return [&, entry](ChallengeLevel& f) {
            EXPECT_EQ(board(f, "OpponentNames", 4), shared[entry].first) << entry;
            EXPECT_EQ(board(f, "ShowTime", 4), shared[entry].second) << entry;
        };
    };
    // The order of these calls is the test: each moves the one shared counter on. The fifth entry
    // is back at the first variant, but from Challenge6's table, so the names of entry 0 return
    // with 02:29 in place of 01:29.
    enter<Challenge_2>(saved, check(0));
    enter<Challenge6>(saved, check(1));
    enter<Challenge_2>(saved, check(2));
    enter<Challenge6>(saved, check(3));
    enter<Challenge6>(saved, check(4));

    const Rows headToHead[] = {
        {"Antonio", "john"}, {"Lisa", "Steeve"}, {"Sasha", "Jacob"}, {"Antonio", "john"}};
    for (int entry = 0; entry < 4; ++entry)
        enter<Challenge3>(
            saved, [&](ChallengeLevel& f) { EXPECT_EQ(board(f, "OpponentNames", 2), headToHead[entry]); });

    const Rows level7[] = {{"Antonio", "Dave", "john", "Steeve", "Lisa"},
                           {"Steeve", "Jack", "Lisa", "Dave", "john"},
                           {"Sasha", "Jacob", "Robin", "Lisa", "Antonio"},
                           {"Antonio", "Dave", "john", "Steeve", "Lisa"}};
    for (int entry = 0; entry < 4; ++entry)
        enter<Challenge7>(saved, [&](ChallengeLevel& f) {
            EXPECT_EQ(board(f, "OpponentNames", 5), level7[entry]);
            // The last row is enough to tell the variants' times apart, and entry 3 repeats entry
            // 0.
            const Rows lastTimes = {"02:32", "02:37", "02:47", "02:32"};
            EXPECT_EQ(f.text("ShowTime4"), lastTimes[static_cast<std::size_t>(entry)]);
        });

    enter<Challenge4>(saved, [&](ChallengeLevel& f) {
        EXPECT_EQ(board(f, "OpponentNames", 5), level7[0]);
        EXPECT_EQ(board(f, "ShowTime", 5), Rows(5, "scene time")) << "the elimination board has no times";
    });
    // The counter moves on from nothing to 1 even though this board writes no times.
    EXPECT_EQ(saved.getInt("Challenge_4"), 1);
}

TEST(ChallengeBoards, ACounterNamingNoVariantLeavesTheBoardAndKeepsGrowing) {
    struct Case {
        int counter, after;
    };
    // A counter outside the variants still grows by one, 7 to 8 and -3 to -2, so a negative one
    // works its way back into range. The largest int stays where it is, since adding one would
    // overflow.
    for (const Case c :
         {Case{7, 8}, Case{-3, -2},
          Case{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}}) {
        SCOPED_TRACE(c.counter);
        Store saved;
        saved.setInt("Challenge_7", c.counter);
        // The scene's own texts have to survive in all five rows: no variant is picked and nothing
        // is blanked.
        enter<Challenge7>(saved, [](ChallengeLevel& f) {
            EXPECT_EQ(board(f, "OpponentNames", 5), Rows(5, "scene name"));
            EXPECT_EQ(board(f, "ShowTime", 5), Rows(5, "scene time"));
        });
        EXPECT_EQ(saved.getInt("Challenge_7"), c.after);
    }
}

} // namespace
} // namespace drovix::test
