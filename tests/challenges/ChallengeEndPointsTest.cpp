/*
 * Drives cars over the finish line of a challenge level and checks what the end triggers do next:
 * objects switched, texts and colours, stored values, completion events and videos asked for. Each
 * case builds a fresh Line, calls make to place the triggers and run one physics frame, then moves
 * the player or the rival and steps time to just before and just after the moment under test. The
 * finish and lose triggers of one level point at the same end-scene objects, looked up by name, so
 * a check reads the same object whichever trigger switched it. Crossing before make has no car to
 * move.
 */
#include "challenges/ChallengeEndPoints.hpp"
#include "platform/audio/Audio.hpp"
#include "race/EnemyFinish.hpp"
#include "scoring/ScoreCheck.hpp"
#include "scoring/ScoreValue_Updater.hpp"

#include "race/RaceFixture.hpp"
#include "scoring/DriftFixture.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace drovix::test {
namespace {

constexpr Vec3 kLine{0, 0, 0};
constexpr Vec3 kBefore{0, 0, 30};
constexpr Vec3 kAfter{0, 0, -30};
constexpr Vec4 kGreen{0, 1, 0, 1};

// A finish line with its end scene, the player's car 30 m before it and an opponent behind that; the
// line object carries the trigger under test (and, for a finish, the watcher of the first opponent,
// which switches the line to `lose` when the lose trigger is given).
struct Line : RaceFixture {
    // These pointers refer to scene objects and own nothing. They are null until make has run, and
    // lose stays null unless make is given a Lose type.
    GameObject* car = nullptr;
    GameObject* rival = nullptr;
    ChallengeEndPoint* trigger = nullptr;
    ChallengeEndPoint* lose = nullptr;
    DriftManager* drift = nullptr;
    SlideFeed* feed = nullptr;

    // Both values are stored before a level exists, because the triggers count an attempt as they
    // start: 4 becomes 5 during make. The 6 comes back as level_index in the completion event.
    Line() {
        store.setInt("deathCount", 4);
        store.setInt("CLevel", 6);
    }

    // T is the trigger on the finish line and Lose, if given, the one that replaces it once the
    // rival has crossed. The configure callback runs after both are wired but before the first
    // frame, so it can change fields ahead of the start and may already use lose.
    template <class T, class Lose = void> T& make(const std::function<void(T&)>& configure = {}) {
        T* made = nullptr;
        level([&](Scene& s) {
            car = &floatingCar(s, "Player", kBefore);
            // The rival starts at (5, 0, 40), 10 m further from the line than the player and 5 m
            // to the side.
            rival = &floatingCar(s, "Enemy", kBefore + Vec3(5, 0, 10));
            drift = &driftPanel(s);
            // The drift finish accepts a drift object only if it has a DriftManager and a canvas,
            // so the canvas is added before any trigger is wired to it.
            drift->gameObject().add<Canvas>();
            feed = &s.create("Feed").add<SlideFeed>();
            feed->scorer = drift;
            GameObject& line = triggerZone(s, "Finsih_Point", kLine, {20, 4, 2});
            made = &place<T>(line);
            auto& watcher = line.add<EnemyFinish>();
            watcher.EnemyCar = rival;
            watcher.Finsih_Point = &line;
            watcher.Time = 100.0f; // the rival is never stopped here
            if constexpr (!std::is_void_v<Lose>) {
                GameObject& next = triggerZone(s, "LosePoint", kLine, {20, 4, 2});
                // The lose line has the same place and size as the finish but starts inactive, so
                // a car moved to kLine meets the finish until the watcher switches them.
                next.setActive(false);
                lose = &place<Lose>(next);
                watcher.Next_Point = &next;
            } else {
                // Without a lose trigger the watcher still gets an object to switch to, one that
                // no check looks at.
                watcher.Next_Point = object("Unused", false);
            }
            if (configure) configure(*made);
        });
        trigger = made;
        // This frame lets the triggers start; the attempt is already counted when make returns.
        frames(1, kPhysicsFrame);
        return *made;
    }

    // Wires one trigger to the end scene. It copies car and reads drift, so make must set both
    // first. Fields that exist only on some trigger types are filled under if constexpr, since
    // naming them for another type would not compile.
    template <class T> T& place(GameObject& line) {
        auto& t = line.add<T>();
        t.Finsih_Point = &line;
        t.GameTime = shared("GameTime", true);
        for (int i = 0; i < 4; ++i) {
            t.Name.push_back(&shared("Name" + std::to_string(i), true)->template add<Text>());
            t.ShowTime.push_back(&shared("ShowTime" + std::to_string(i), true)->template add<Text>());
        }
        t.LevelComplete_Text = &shared("LevelComplete_Text", true)->template add<Text>();
        t.LevelComplete = shared("LevelComplete", false);
        t.AudioListener1 = shared("AudioListener1", true);
        t.AudioListener2 = shared("AudioListener2", true);
        // A lose trigger is wired after the finish and finds the same two listener objects. The
        // check keeps it from adding a second listener to each. The first starts enabled and the
        // second disabled, so the swap at the end can be seen.
        if (!t.AudioListener1->template get<AudioListener>()) {
            t.AudioListener1->template add<AudioListener>();
            t.AudioListener2->template add<AudioListener>().setEnabled(false);
        }
        t.ChaseCamera = shared("ChaseCamera", true);
        t.End_Camera = shared("End_Camera", false);
        t.MapCamera = shared("MapCamera", true);
        t.ControlPannel = shared("ControlPannel", true);
        t.Vantor = car;
        t.Track1 = shared("Track1", true);
        t.Track_Env = shared("Track_Env", true);
        if constexpr (std::is_base_of_v<ChallengeFinish, T>) {
            t.Finish_Particle = shared("Finish_Particle", false);
            t.YouWin = shared("YouWin", false);
            // The score board sits on the line object and starts disabled, which lets the tests
            // see at what moment a finish enables it.
            auto& board = line.add<ScoreCheck>();
            board.Reward = &shared("Reward", false)->template add<ScoreValue_Updater>();
            board.setEnabled(false);
        } else {
            t.YouLose = shared("YouLose", false);
            // Win is shown and Loose hidden at the start, so a loss is seen as both of them
            // changing.
            t.Win = shared("Win", true);
            t.Loose = shared("Loose", false);
        }
        // This finish can end either way at the same crossing, so it needs the losing objects as
        // well as the winning ones. Its hidden result object is named Lose, while the lose
        // triggers use Loose.
        if constexpr (std::is_same_v<T, Challenge6FinishPoints>) {
            t.RequiredDriftPoint = 800;
            t.DriftManagerCanvas = &drift->gameObject();
            t.DriftPoints = shared("DriftPoints", false);
            t.Challenge6 = shared("Challenge6", true);
            t.RateUS_Pannel = shared("RateUS_Pannel", false);
            t.YouLose = shared("YouLose", false);
            t.Win = shared("Win", true);
            t.Lose = shared("Lose", false);
        }
        if constexpr (std::is_same_v<T, Challenge6LoosePoints>) {
            t.DriftManager_Canvas = &drift->gameObject();
            t.Challenge6 = shared("Challenge6", true);
        }
        return t;
    }

    // The end scene's objects are one set, whichever trigger of the line names them.
    GameObject* shared(const std::string& name, bool active) {
        for (GameObject* o : scene->findAll(name, true))
            if (o->name() == name) return o;
        // The active flag counts only here, when the object is first made; an object found above
        // keeps the state it has.
        return object(name, active);
    }
    // A name that was not placed is created hidden and so reads as off. This lets a test ask for
    // RateUS_Pannel on a finish that has no such field.
    bool on(const std::string& name) { return shared(name, false)->activeInHierarchy(); }
    // A finished line is recognised by its switched-off collider, which can be read even when the
    // line object itself is inactive.
    bool lineLive(const ChallengeEndPoint& t) const { return t.Finsih_Point->get<BoxCollider>()->enabled(); }
    void cross() { moveTo(*car, kLine); }
    // The rival goes on to z = -30, so it is clear of the line when the player is moved to the
    // same point.
    void rivalCrosses() {
        moveTo(*rival, kLine);
        moveTo(*rival, kAfter);
    }
    int completions() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other events do not disturb the
        // count.
        for (const auto& e : analytics())
            n += e["name"] == "level_complete_V35";
        return n;
    }
};

// Steps one winning finish through its end sequence. The waits fall on both sides of two moments:
// 1.5 s after the crossing, when the car is stopped, and 4 s, when the panel appears.
template <class T> void winsAlongTheTimeline(const char* name) {
    SCOPED_TRACE(name);
    Line r;
    r.make<T>();
    EXPECT_EQ(r.store.getInt("deathCount"), 5) << "an attempt is counted at the start";
    r.cross();
    EXPECT_FALSE(r.on("GameTime"));
    EXPECT_EQ(r.trigger->Name[0]->text, "You");
    EXPECT_EQ(r.trigger->Name[0]->color, kGreen);
    EXPECT_EQ(r.trigger->ShowTime[0]->color, kGreen);
    EXPECT_EQ(r.trigger->LevelComplete_Text->text, "Level  Complete");
    EXPECT_FALSE(r.lineLive(*r.trigger));
    EXPECT_TRUE(r.on("Finish_Particle"));
    // The crossing itself changes the texts and the line, but the camera change waits for the next
    // frame, so the two are checked separately.
    EXPECT_FALSE(r.on("End_Camera"));

    r.frames(1, kPhysicsFrame);
    EXPECT_TRUE(r.on("End_Camera"));
    EXPECT_FALSE(r.on("ChaseCamera"));
    EXPECT_FALSE(r.on("MapCamera"));
    EXPECT_FALSE(r.on("ControlPannel"));
    EXPECT_TRUE(r.on("YouWin"));
    EXPECT_TRUE(r.shared("AudioListener2", true)->get<AudioListener>()->enabled());
    r.seconds(1.45f);
    EXPECT_FALSE(r.car->get<Rigidbody>()->isKinematic());
    r.seconds(0.1f);
    EXPECT_TRUE(r.car->get<Rigidbody>()->isKinematic()) << "stopped 1.5 s after the crossing";
    // The waits now add up to 1.45 + 0.1 + 2.4 = 3.95 s plus one physics frame, just short of the
    // panel; the next 0.1 s passes it.
    r.seconds(2.4f);
    EXPECT_FALSE(r.on("LevelComplete"));
    EXPECT_TRUE(r.analytics().empty());
    r.seconds(0.1f);
    ASSERT_EQ(r.analytics().size(), 1u);
    EXPECT_EQ(r.analytics()[0]["name"], "level_complete_V35");
    // The deaths are the stored 4 plus the attempt counted at the start of this level.
    EXPECT_EQ(r.analytics()[0]["params"], nlohmann::json({{"level_index", 6}, {"deaths", 5}}));
    EXPECT_TRUE(r.on("LevelComplete"));
    EXPECT_FALSE(r.on("YouWin"));
    EXPECT_FALSE(r.on("Finish_Particle"));
    EXPECT_FALSE(r.car->activeSelf());
    EXPECT_FALSE(r.on("Track1"));
    EXPECT_TRUE(Audio::of(r.runtime).paused());
    EXPECT_EQ(r.videosAsked(), 0);
    // The video is asked for a moment after the panel, not together with it: none at about 4.05 s,
    // one by about 4.3 s.
    r.seconds(0.25f);
    EXPECT_EQ(r.videosAsked(), 1);
    EXPECT_FALSE(r.trigger->Finsih_Point->activeSelf());
}

TEST(ChallengeFinish, TheRaceFinishesWinAlongTheEndTimeline) {
    winsAlongTheTimeline<Challenge1FinishPoint>("Challenge1FinishPoint");
    winsAlongTheTimeline<Challenge2FinishPoint>("Challenge2FinishPoint");
    winsAlongTheTimeline<Challenge3FinishPoint>("Challenge3FinishPoint");
    winsAlongTheTimeline<Challenge7FinishPoint>("Challenge7FinishPoint");
}

// Plays the same pair of triggers twice, each time in a new Line, so the store and the events of
// the first race cannot reach the second.
template <class Finish, class Lose> void decidedByWhoCrossesFirst(const char* name) {
    SCOPED_TRACE(name);
    {
        Line r; // the player first: opponents crossing later change nothing
        // A stored board value is needed to tell a board that was kept from one that was cleared.
        r.store.setInt("Challenge_1", 2);
        r.make<Finish, Lose>();
        r.cross();
        r.rivalCrosses();
        EXPECT_FALSE(r.on("LosePoint"));
        EXPECT_TRUE(r.on("Win"));
        EXPECT_FALSE(r.on("Loose"));
        r.seconds(4.5f);
        EXPECT_EQ(r.completions(), 1);
        EXPECT_TRUE(r.store.has("Challenge_1"));
    }
    {
        Line r; // the opponent first: the lose trigger is live when the player arrives
        r.store.setInt("Challenge_1", 2);
        r.make<Finish, Lose>();
        r.rivalCrosses();
        r.frames(1, kPhysicsFrame);
        EXPECT_TRUE(r.on("LosePoint"));
        EXPECT_FALSE(r.trigger->gameObject().activeSelf());
        // Win and Loose have changed over as soon as the lose line goes live, before the player
        // has reached it.
        EXPECT_FALSE(r.on("Win"));
        EXPECT_TRUE(r.on("Loose"));
        // Of the lose triggers tried here, only the one of level 1 removes the stored key; the
        // others must leave it.
        constexpr bool forgetsBoard = std::is_same_v<Lose, Challenge1LoosePoint>;
        EXPECT_EQ(r.store.has("Challenge_1"), !forgetsBoard) << "losing level 1 starts its board over";
        r.cross();
        EXPECT_EQ(r.lose->LevelComplete_Text->text, "You  Lose");
        EXPECT_FALSE(r.lineLive(*r.lose));
        r.frames(1, kPhysicsFrame);
        EXPECT_TRUE(r.on("YouLose"));
        EXPECT_TRUE(r.on("End_Camera"));
        r.seconds(4.3f);
        EXPECT_TRUE(r.on("LevelComplete"));
        EXPECT_TRUE(r.on("YouLose")) << "the lose banner stays under the panel";
        EXPECT_TRUE(r.car->get<Rigidbody>()->isKinematic());
        EXPECT_EQ(r.completions(), 0) << "a loss sends no completion event";
        EXPECT_EQ(r.videosAsked(), 1);
        EXPECT_FALSE(r.lose->Finsih_Point->activeSelf());
    }
}

TEST(ChallengeFinish, APlayerAheadOfEveryOpponentWinsAndOneBehindLoses) {
    decidedByWhoCrossesFirst<Challenge1FinishPoint, Challenge1LoosePoint>("level 1");
    decidedByWhoCrossesFirst<Challenge2FinishPoint, Challenge2LoosePoint>("levels 2, 12");
    decidedByWhoCrossesFirst<Challenge3FinishPoint, Challenge3LoosePoint>("head to head");
    decidedByWhoCrossesFirst<Challenge7FinishPoint, Challenge7LoosePoint>("level 7");
}

TEST(ChallengeLose, ThePlayersRowIsTheOneTheLevelNames) {
    Line r;
    // The callback may use r.lose because make sets it before calling configure. The cast is valid
    // because the Lose type named here is the one it casts to.
    r.make<Challenge2FinishPoint, Challenge2LoosePoint>(
        [&](Challenge2FinishPoint&) { static_cast<Challenge2LoosePoint*>(r.lose)->ShowIndex2 = 2; });
    r.rivalCrosses();
    r.frames(1, kPhysicsFrame);
    r.cross();
    // With ShowIndex2 = 2 the time in row 2 turns green and the one in row 0 does not, while the
    // name in row 0 is coloured regardless.
    EXPECT_EQ(r.lose->Name[0]->color, kGreen);
    EXPECT_EQ(r.lose->ShowTime[2]->color, kGreen);
    EXPECT_NE(r.lose->ShowTime[0]->color, kGreen);
}

TEST(ChallengeFinish, NoVideoIsAskedForOfflineExceptInTheDriftLevels) {
    struct Case {
        const char* name;
        // The trigger types are template arguments, so each case carries a function that builds
        // its own level instead of a plain value.
        std::function<void(Line&)> play;
        int videos;
    };
    const Case cases[] = {
        {"Challenge1FinishPoint",
         [](Line& r) {
             r.make<Challenge1FinishPoint>();
             r.cross();
         },
         0},
        {"Challenge5FinishPoint",
         [](Line& r) {
             r.make<Challenge5FinishPoint>();
             r.cross();
         },
         0},
        {"Challenge6FinishPoints",
         [](Line& r) {
             r.make<Challenge6FinishPoints>();
             r.cross();
         },
         1},
        {"Challenge3LoosePoint",
         [](Line& r) {
             r.make<Challenge3FinishPoint, Challenge3LoosePoint>();
             r.rivalCrosses();
             r.cross();
         },
         0},
        {"Challenge6LoosePoints",
         [](Line& r) {
             r.make<Challenge6FinishPoints, Challenge6LoosePoints>();
             r.rivalCrosses();
             r.cross();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line r;
        // The network is cut before the level is built, so no step of the race sees a connection.
        r.network().set(Reachability::None);
        c.play(r);
        r.seconds(4.5f);
        // Either panel counts as the end, because the drift finish shows the rate dialog in place
        // of LevelComplete when RateUs is unset.
        EXPECT_TRUE(r.on("LevelComplete") || r.on("RateUS_Pannel"));
        EXPECT_EQ(r.videosAsked(), c.videos);
    }
}

TEST(ChallengeFinish, TheCheckpointTrialEndsAtTheCrossingAndCountsItsResultAtOnce) {
    Line r;
    r.make<Challenge5FinishPoint>();
    auto& board = *r.trigger->gameObject().get<ScoreCheck>();
    r.cross();
    EXPECT_TRUE(r.on("End_Camera")) << "no frame's wait";
    EXPECT_TRUE(r.on("YouWin"));
    EXPECT_EQ(r.trigger->ShowTime[0]->text, "Win");
    EXPECT_EQ(r.trigger->ShowTime[0]->color, Vec4(1, 0.92f, 0.016f, 1));
    EXPECT_EQ(r.trigger->Name[0]->color, Vec4(1, 0.92f, 0.016f, 1));
    EXPECT_TRUE(board.enabled());
    // This finish switches the camera at the crossing, so its 4 s run from there: still hidden at
    // 3.95 s, shown at 4.05 s.
    r.seconds(3.95f);
    EXPECT_FALSE(r.on("LevelComplete"));
    r.seconds(0.1f);
    EXPECT_TRUE(r.on("LevelComplete"));
    EXPECT_EQ(r.completions(), 1);
}

TEST(ChallengeFinish, TheTimeTrialLeavesTheCarRollingAndCountsItsResultUnderThePanel) {
    Line r;
    r.make<Check10FinishPoints>();
    auto& board = *r.trigger->gameObject().get<ScoreCheck>();
    r.cross();
    r.seconds(3.9f);
    // At 3.9 s the car is still free to move, where the race finishes stop it after 1.5 s. The
    // board is still off too and comes on with the panel.
    EXPECT_FALSE(r.car->get<Rigidbody>()->isKinematic());
    EXPECT_FALSE(board.enabled());
    r.seconds(0.2f);
    EXPECT_TRUE(board.enabled());
    EXPECT_TRUE(r.on("LevelComplete"));
    EXPECT_EQ(r.completions(), 1);
}

TEST(ChallengeFinish, TheDriftFinishJudgesTheScoreBankedAtTheCrossing) {
    struct Case {
        const char* name;
        float banked; // points already in the total
        bool slideOn; // a drift is still running at the crossing
        int required;
        bool won;
    };
    const Case cases[] = {
        {"one point short", 799, false, 800, false},
        {"exactly the requirement", 800, false, 800, true},
        {"a running drift tips it", 790, true, 800, true},
        {"no score at all", 0, false, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line r;
        auto& finish = r.make<Challenge6FinishPoints>(
            [&](Challenge6FinishPoints& f) { f.RequiredDriftPoint = c.required; });
        // A stored 1 keeps the rate dialog away, so the check for LevelComplete below holds for
        // both outcomes.
        r.store.setInt("RateUs", 1);
        // The slide is started, broken off and started again, so a drift is in progress at the
        // crossing. The assertion ends the test if it is not, since the case would then prove
        // nothing.
        if (c.slideOn) {
            r.feed->sliding = true;
            r.seconds(2.0f);
            r.feed->sliding = false;
            r.seconds(0.1f);
            r.feed->sliding = true;
            r.seconds(1.0f);
            ASSERT_TRUE(r.drift->isDrifting);
        }
        // Overwriting the total discards what the slides above have banked. From 790, the 800 can
        // be reached only with points of the drift still running.
        r.drift->totalDriftScore = c.banked;
        r.store.setInt("TDS", static_cast<int>(c.banked)); // as the last 3 s save left it
        r.cross();
        // The stored total is read after the crossing: for 790 it must have risen by at least 10,
        // so the finish has to bank the running drift before it judges.
        EXPECT_EQ(r.store.getInt("TDS") >= c.required, c.won);
        EXPECT_EQ(finish.LevelComplete_Text->text, c.won ? "Level  Complete" : "You  Lose");
        EXPECT_EQ(r.on("YouWin"), c.won);
        EXPECT_EQ(r.on("YouLose"), !c.won);
        EXPECT_EQ(r.on("Win"), c.won);
        EXPECT_EQ(r.on("Lose"), !c.won);
        EXPECT_EQ(r.on("DriftPoints"), !c.won);
        EXPECT_FALSE(r.drift->gameObject().get<Canvas>()->enabled());
        EXPECT_FALSE(r.on("Finish_Particle"));
        r.seconds(4.3f);
        EXPECT_EQ(r.completions(), c.won ? 1 : 0) << "only a win is a completion";
        EXPECT_FALSE(r.on("Challenge6"));
        EXPECT_TRUE(r.on("LevelComplete"));
    }
}

TEST(ChallengeFinish, TheDriftLevelsShowTheRateUsDialogToWhoeverHasNotRated) {
    struct Case {
        int rateUs; // -1: never written
        bool dialog;
    };
    // Of the stored values tried, only 1 suppresses the dialog; a missing key, 0 and 2 all show
    // it. Four values with two outcomes make eight levels.
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(std::to_string(c.rateUs) + (won ? " won" : " lost"));
            Line r;
            r.make<Challenge6FinishPoints>(
                [&](Challenge6FinishPoints& f) { f.RequiredDriftPoint = won ? 0 : 1; });
            if (c.rateUs >= 0) r.store.setInt("RateUs", c.rateUs);
            r.cross();
            r.seconds(4.1f);
            EXPECT_EQ(r.on("RateUS_Pannel"), c.dialog);
            EXPECT_EQ(r.on("LevelComplete"), !c.dialog);
        }
    }
}

TEST(ChallengeLose, TheDriftLoseLineHidesTheScoreAndTheLevel) {
    Line r;
    r.make<Challenge6FinishPoints, Challenge6LoosePoints>();
    r.rivalCrosses();
    r.frames(1, kPhysicsFrame);
    r.cross();
    EXPECT_FALSE(r.drift->gameObject().get<Canvas>()->enabled());
    r.seconds(4.1f);
    EXPECT_FALSE(r.on("Challenge6"));
    EXPECT_TRUE(r.on("LevelComplete"));
    EXPECT_EQ(r.completions(), 0);
}

TEST(ChallengeEndPoints, OnlyThePlayersCarTriggersThem) {
    // The lower-case tag shows that the match is case-sensitive. The 5 s wait outlasts the 4 s end
    // sequence, so a late reaction would be seen as well.
    for (const char* tag : {"player", "Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        Line r;
        r.make<Challenge1FinishPoint>();
        r.car->setTag(tag);
        r.cross();
        r.seconds(5.0f);
        EXPECT_TRUE(r.lineLive(*r.trigger));
        EXPECT_TRUE(r.on("GameTime"));
        EXPECT_FALSE(r.on("LevelComplete"));
    }
}

TEST(ChallengeEndPoints, AMissingReferenceIsNamedBeforeTheRace) {
    Line r;
    auto& finish = r.make<Challenge6FinishPoints, Challenge6LoosePoints>();
    // The complete wiring has to pass first; otherwise the errors below could come from the
    // fixture and not from the fields broken on purpose.
    EXPECT_NO_THROW(finish.requireReferences());
    EXPECT_NO_THROW(r.lose->requireReferences());
    finish.YouWin = nullptr;
    // Track1 exists but has no DriftManager or canvas, so this reference is wrong without being
    // null, and the message says so in brackets.
    finish.DriftManagerCanvas = finish.Track1;
    // Four rows are wired, with indexes 0 to 3, so 4 is the first value out of range.
    static_cast<Challenge6LoosePoints*>(r.lose)->ShowIndex2 = 4;
    try {
        finish.requireReferences();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Finsih_Point: the finish line misses YouWin DriftManagerCanvas (no DriftManager and canvas)");
    }
    EXPECT_THROW(r.lose->requireReferences(), std::runtime_error);
}

} // namespace
} // namespace drovix::test
