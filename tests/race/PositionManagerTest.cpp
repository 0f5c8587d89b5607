/*
 * Checks race places, waypoint tracking and the elimination clock on a square route. Race puts
 * bare cars at chosen distances from one shared waypoint, so that their order follows from
 * distance alone, and reads back each car's place and the material on its sign. Elimination
 * extends it with a TimeTOEliminate clock and the texts and objects that clock uses; there the
 * clock brings on the knockouts, while the plain PositionManager tests call Check() by hand.
 * Knockouts need the shared Challenge4 flag, which is cleared when the calculators start, so a
 * test that wants them sets it after the first frame.
 */
#include "race/PositionManager.hpp"
#include "challenges/TimeTOEliminate.hpp"
#include "challenges/TimeTOEliminateFlags.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "race/currentwaypoint.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace drovix::test {
namespace {

// A square loop of 1 km a side; waypoint 5 is the middle of the far side.
const std::vector<Vec3> kLoop = {{0, 0, 0},        {0, 0, -500},    {0, 0, -1000}, {500, 0, -1000},
                                 {1000, 0, -1000}, {1000, 0, -500}, {1000, 0, 0},  {500, 0, 0}};
// Cars begin on the way to this waypoint, well away from the wrap from 7 to 0 that starts a new
// lap; a test that needs the wrap sets waypoint 7 itself.
constexpr int kWaypoint = 5;
constexpr float kFrame = 1.0f / 60.0f;

// Cars are bare objects standing on the loop; the calculators only read where they are.
struct Race : RuntimeFixture {
    std::array<MaterialHandle, 5> places;
    // What a sign shows until a calculator gives it a place. It is not in places, so sign() reads
    // it as 0.
    MaterialHandle blank = std::make_shared<Material>("Blank");
    // A car knocked out of the scene keeps its entry here, so calculator(), sign() and moveTo()
    // may be used only for cars that are still in the race.
    std::map<std::string, GameObject*> cars;

    Race() {
        for (std::size_t i = 0; i < places.size(); ++i)
            places[i] = std::make_shared<Material>("Place" + std::to_string(i + 1));
    }
    // `behind` metres short of waypoint 5 along the far side, heading for it.
    void car(Scene& s, const std::string& tag, float behind, bool calculate = true) {
        GameObject& car = s.create(tag);
        car.setTag(tag);
        // What counts is the distance from the waypoint: 100 puts the car at (1000, 0, -400), 100
        // m from (1000, 0, -500).
        car.transform().setPosition(kLoop[kWaypoint] + Vec3(0, 0, behind));
        auto& sign = s.create("positonDisplay_Object", &car).add<MeshRenderer>(nullptr, blank);
        auto& calculator = car.add<PositionManager>();
        calculator.calculatePosition = calculate;
        calculator.positonDisplay_Object = &sign;
        // There must be a material for every car in the race; with fewer the start throws, as
        // AMissingSignIsAClearError shows. Five places cover the largest grid used here.
        calculator.positions_Material.assign(places.begin(), places.end());
        calculator.current_Waypoint = kWaypoint;
        cars[tag] = &car;
    }
    // Tags must differ within a grid, because the cars map keeps a single entry for each tag.
    void race(const std::vector<std::pair<std::string, float>>& grid) {
        build([&](Scene& s) {
            WaypointRoute::build(s, "Route", kLoop);
            for (const auto& [tag, behind] : grid)
                car(s, tag, behind);
        });
    }
    PositionManager& calculator(const std::string& tag) { return *cars.at(tag)->get<PositionManager>(); }
    // The place the car's sign shows, 0 for none.
    int sign(const std::string& tag) {
        // Handles are compared, not material names, so the sign must hold the very object stored
        // in places. The handle at index 2 reads as place 3.
        const MaterialHandle& shown = calculator(tag).positonDisplay_Object->material;
        const auto it = std::find(places.begin(), places.end(), shown);
        return it == places.end() ? 0 : static_cast<int>(it - places.begin()) + 1;
    }
    void moveTo(const std::string& tag, float behind) {
        cars.at(tag)->transform().setPosition(kLoop[kWaypoint] + Vec3(0, 0, behind));
    }
    // Rounds to the nearest frame, so that a quotient just under a whole number does not lose one:
    // 25 s gives 1500 frames.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
};

TEST(PositionManager, PlacesFollowWhoIsNearerTheSharedWaypoint) {
    Race r;
    r.race({{"Player", 100.0f}, {"Enemy", 200.0f}, {"Enemy2", 300.0f}});
    r.frames(2);
    EXPECT_EQ(r.calculator("Player").position, 1);
    EXPECT_EQ(r.sign("Player"), 1) << "material element 0";
    EXPECT_EQ(r.calculator("Enemy").position, 2);
    EXPECT_EQ(r.calculator("Enemy2").position, 3);
    // The total includes the car itself as well as its opponents.
    EXPECT_EQ(r.calculator("Player").total_Contestants, 3);

    // At 60 m the opponent is nearer than the player's 100 m while both still head for waypoint 5,
    // which is the condition for a place to change. Enemy2 stays at 300 m and so remains third.
    r.moveTo("Enemy", 60.0f); // overtakes between two waypoints
    r.frames(2);
    EXPECT_EQ(r.calculator("Player").position, 2);
    EXPECT_EQ(r.sign("Player"), 2);
    EXPECT_EQ(r.calculator("Enemy").position, 1);
    EXPECT_EQ(r.sign("Enemy2"), 3);
}

// The values that decide a rank, in order of weight: a higher lap beats any waypoint, a higher
// waypoint beats any distance, and the smaller distance decides what is left.
struct Standing {
    int lap, waypoint;
    float distance;
};
struct RankCase {
    const char* name;
    Standing own, other;
    bool ownAhead;
};

TEST(PositionManager, StartingPlaceComparesLapThenWaypointThenDistance) {
    const RankCase cases[] = {
        {"further along the lap", {1, 3, 300}, {1, 2, 100}, true},
        {"same waypoint, nearer", {1, 3, 100}, {1, 3, 300}, true},
        {"same waypoint, farther", {1, 3, 300}, {1, 3, 100}, false},
        {"dead level counts the other ahead", {1, 3, 100}, {1, 3, 100}, false},
        {"a lap up, just past the line", {2, 0, 400}, {1, 7, 10}, true},
        {"lapped, though heading for a later waypoint", {1, 7, 10}, {2, 1, 400}, false},
    };
    // The last two cases set the values against each other: lap 2 with waypoint 0 and 400 m to go
    // beats lap 1 with waypoint 7 and 10 m, because the lap is compared first. An exact tie is not
    // ahead, so the player then gets place 2.
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        Race r;
        r.build([&](Scene& s) {
            WaypointRoute::build(s, "Route", kLoop);
            r.car(s, "Player", 0.0f);
            r.car(s, "Enemy", 0.0f);
            // Switched off: counted by each other, nothing moves them.
            for (auto& [tag, car] : r.cars)
                car->get<PositionManager>()->setEnabled(false);
        });
        for (const auto& [tag, standing] : {std::pair{"Player", c.own}, std::pair{"Enemy", c.other}}) {
            PositionManager& p = r.calculator(tag);
            p.lap_No = standing.lap;
            p.current_Waypoint = standing.waypoint;
            p.currentDistance = standing.distance;
        }
        PositionManager& player = r.calculator("Player");
        EXPECT_EQ(player.isAheadOf(r.calculator("Enemy")), c.ownAhead);
        // GetOpponents() collects the other cars and InitializeStartingPosition() ranks against
        // them, so they must be called in this order. With the calculators switched off the test
        // makes both calls itself.
        player.GetOpponents();
        player.InitializeStartingPosition();
        EXPECT_EQ(player.position, c.ownAhead ? 1 : 2);
        EXPECT_EQ(r.sign("Player"), player.position);
        ASSERT_EQ(player.opponentLogicBool.size(), 1u);
        // The entry is true when that opponent counts as ahead, so it is the opposite of ownAhead,
        // also in the tie.
        EXPECT_EQ(player.opponentLogicBool[0], !c.ownAhead);
    }
}

// Shows the two ways a place is found: the update during the race, which leaves it alone when laps
// differ, and the full ranking, which compares laps first.
TEST(PositionManager, ALapApartNoPlaceChangesUntilTheViewIsRebuilt) {
    Race r;
    r.race({{"Player", 100.0f}, {"Enemy", 50.0f}});
    r.frames(2);
    ASSERT_EQ(r.calculator("Player").position, 2);
    // The player runs the far side as the last leg of lap 1 and wraps; the opponent is still behind it.
    for (auto& [tag, car] : r.cars)
        car->get<PositionManager>()->current_Waypoint = 7;
    // 10 m from waypoint 7 is near enough to pass it, so the index wraps to 0 and the lap goes
    // from 1 to 2. The opponent, moved to (1000, 0, -100), is about 510 m from the same waypoint
    // and stays on lap 1.
    r.cars["Player"]->transform().setPosition(kLoop[7] + Vec3(10, 0, 0));
    r.moveTo("Enemy", 400.0f);
    r.frames(3);
    PositionManager& player = r.calculator("Player");
    EXPECT_EQ(player.lap_No, 2);
    EXPECT_EQ(player.current_Waypoint, 0);
    EXPECT_EQ(r.calculator("Enemy").lap_No, 1);
    EXPECT_EQ(player.position, 2) << "a place changes only while both head for one waypoint on one lap";
    player.GetOpponents();
    player.InitializeStartingPosition();
    EXPECT_EQ(player.position, 1) << "a car a lap up ranks ahead";
}

// With the player at 100 m, Enemy4 at 500 m is last and is removed. With the player at 900 m
// nobody is removed; the shared Check_Update flag goes up instead.
TEST(PositionManager, EliminationRemovesTheLastCarOrFlagsThePlayer) {
    struct Case {
        const char* name;
        float playerBehind;
        bool playerOut;
    };
    for (const Case& c : {Case{"an opponent last", 100.0f, false}, Case{"the player last", 900.0f, true}}) {
        SCOPED_TRACE(c.name);
        Race r;
        r.race({{"Player", c.playerBehind},
                {"Enemy", 200.0f},
                {"Enemy2", 300.0f},
                {"Enemy3", 400.0f},
                {"Enemy4", 500.0f}});
        r.frames(1);
        // Set only after the first frame, because the start of the calculators clears it.
        r.runtime.state<PositionManagerFlags>().Challenge4 = true;
        r.seconds(25.0f);
        EXPECT_EQ(r.runtime.scene().findAll("Enemy4").size(), 1u)
            << "no knockout but at a stage of the clock";
        // Every calculator gets the call, yet at most one car goes: once Enemy4 is out, Enemy3 is
        // last of the remaining four and still has to be there.
        for (const char* car : {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"})
            r.calculator(car).Check();
        r.frames(2);
        auto& eliminated = r.runtime.state<TimeTOEliminateFlags>().Check_Update;
        EXPECT_EQ(eliminated, c.playerOut);
        EXPECT_EQ(r.runtime.scene().findAll("Enemy4").size(), c.playerOut ? 1u : 0u);
        EXPECT_EQ(r.runtime.scene().findAll("Enemy3").size(), 1u);
        // The survivors recount after a removal, from 5 to 4; when the player is the one out, the
        // total stays at 5.
        EXPECT_EQ(r.calculator("Player").total_Contestants, c.playerOut ? 5 : 4);
        EXPECT_EQ(r.calculator("Enemy").total_Contestants, c.playerOut ? 5 : 4);
    }
}

// The flag is kept in the runtime's state, which exists before the scene is built, so a value set
// earlier is still there when the calculators start. Once they have cleared it, Check() removes
// nobody, not even the last car.
TEST(PositionManager, StartClearsTheEliminationSwitchAndWithoutItNobodyIsOut) {
    Race r;
    r.runtime.state<PositionManagerFlags>().Challenge4 = true; // left from an elimination level
    r.race({{"Player", 100.0f}, {"Enemy", 200.0f}});
    r.seconds(1.0f);
    EXPECT_FALSE(r.runtime.state<PositionManagerFlags>().Challenge4);
    for (const char* car : {"Player", "Enemy"})
        r.calculator(car).Check();
    r.frames(1);
    EXPECT_EQ(r.runtime.scene().findAll("Enemy").size(), 1u);
}

// With calculatePosition off a car takes no place and counts no contestants, but the others still
// count it and its distance is still updated. The player is farthest away at 300 m, so the other
// two take places 1 and 2.
TEST(PositionManager, ACarWithoutPlaceIsCountedButKeepsItsSign) {
    Race r;
    r.build([&](Scene& s) {
        WaypointRoute::build(s, "Route", kLoop);
        r.car(s, "Player", 300.0f, false);
        r.car(s, "Enemy", 100.0f);
        r.car(s, "Enemy2", 200.0f);
    });
    r.frames(2);
    EXPECT_EQ(r.calculator("Enemy").total_Contestants, 3);
    EXPECT_EQ(r.calculator("Enemy2").position, 2);
    EXPECT_EQ(r.calculator("Player").position, 0);
    EXPECT_EQ(r.calculator("Player").total_Contestants, 0);
    EXPECT_EQ(r.sign("Player"), 0);
    EXPECT_GT(r.calculator("Player").currentDistance, 250.0f) << "still tracked";
}

TEST(PositionManager, AMissingSignIsAClearError) {
    Race r;
    try {
        r.build([&](Scene& s) {
            WaypointRoute::build(s, "Route", kLoop);
            r.car(s, "Player", 100.0f);
            r.car(s, "Enemy", 200.0f);
            r.calculator("Enemy").positions_Material.resize(1);
            r.calculator("Player").positonDisplay_Object = nullptr;
            EXPECT_THROW(r.calculator("Player").requireReferences(), std::logic_error);
            // The missing sign has been checked directly above. The player is now taken out of the
            // ranking, so that the start gets as far as the opponent's short list of materials.
            r.calculator("Player").calculatePosition = false;
        });
        r.frames(1);
        FAIL() << "started";
    } catch (const std::logic_error& e) {
        // The player is counted although it takes no place, hence 2 cars against 1 material.
        EXPECT_STREQ(e.what(), "PositionManager on \"Enemy\" has 1 positions_Material for 2 cars");
    }
}

// The elimination clock over five bare cars on the loop, the player leading and the opponents behind it
// in order, every reference of the clock an object of its name. Quarter-second frames add up to whole
// seconds, so the stages fall at 20, 40, 60 and 80 s and the knockouts a second later.
struct Elimination : Race {
    static constexpr float kQuarter = 0.25f;
    TimeTOEliminate* clock = nullptr;

    Elimination() {
        build([&](Scene& s) {
            WaypointRoute::build(s, "Route", kLoop);
            float behind = 100.0f;
            // The cars stand 100 to 500 m from the waypoint, so as long as none is moved they go
            // in the order Enemy4, Enemy3, Enemy2, Enemy.
            for (const char* tag : {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"}) {
                car(s, tag, behind);
                behind += 100.0f;
            }
            const auto object = [&s](const std::string& name, bool active = false) {
                GameObject& o = s.create(name);
                o.setActive(active);
                return &o;
            };
            const auto text = [&](const std::string& name) { return &object(name, true)->add<Text>(); };
            clock = &object("Timer", true)->add<TimeTOEliminate>();
            clock->DisplayTime = text("DisplayTime");
            for (std::size_t i = 0; i < 5; ++i) {
                // Rows count from 0, so row i belongs to place i + 1.
                clock->Name[i] = text("Name" + std::to_string(i));
                clock->Eliminated[i] = text("Eliminated" + std::to_string(i));
            }
            clock->LevelComplete_Text = text("LevelComplete_Text");
            clock->Eliminated_Player = object("Eliminated_Player");
            clock->Eliminated_Player_Text = text("Eliminated_Player_Text");
            clock->Eliminated_Player2 = object("Eliminated_Player2");
            clock->GameOverPannel = object("GameOverPannel");
            clock->Win = object("Win");
            clock->Loose = object("Loose");
            clock->YouWin_Pannel = object("YouWin_Pannel");
            clock->EndCamera = object("EndCamera");
            // The loop runs over the addresses of the fields, because each field has to receive a
            // new object of its own.
            for (GameObject** live : {&clock->ChaseCameraObject, &clock->ControlButtons, &clock->MapCamera,
                                      &clock->Opponents, &clock->Vantor, &clock->Track1, &clock->Track_Env})
                *live = object("live", true);
            clock->Opponents->setName("Opponents");
            clock->Challenge4 = object("Challenge4", true);
            clock->requireReferences();
        });
        // This frame lets the calculators start and clear Challenge4. Set before it, the flag
        // would be lost and no car would be knocked out.
        frames(1, kQuarter);
        runtime.state<PositionManagerFlags>().Challenge4 =
            true; // as the controller sets it after the release
    }
    // Runs up to an absolute game time, not for a duration, and does nothing if that time is
    // already reached. The millisecond of slack keeps a sum just under the target from costing
    // another quarter second.
    void until(float seconds) {
        while (runtime.time().time() < seconds - 1e-3f)
            frames(1, kQuarter);
    }
    bool there(const std::string& tag) { return runtime.scene().find(tag) != nullptr; }
    std::string text(const std::string& name) {
        return runtime.scene().findAll(name, true).at(0)->get<Text>()->text;
    }
};

// Stage by stage: the banner names the place about to be emptied and the board shows the standings with
// the player out; a second later the last car of the race order goes, and the board of the next stage
// names the place emptied. The player's car never moves: the clock wins the level all the same, and a
// lock already open stays as it was.
TEST(EliminationStages, TheLastCarGoesASecondAfterEachStage) {
    // The banner gives the place, the rows count from 0. The knockout at 41 s empties place 4, so
    // the player, shown as out, stands in row 3, and row 4 below holds the name for the place
    // emptied at 21 s.
    const struct {
        float knockout;
        const char* gone;
        const char* banner;
        int playerRow;
        const char* emptied; // the row below the player's
    } kStages[] = {{21, "Enemy4", "Eliminated  Player  5", 4, nullptr},
                   {41, "Enemy3", "Eliminated  Player  4", 3, "Rabin"},
                   {61, "Enemy2", "Eliminated  Player  3", 2, "Maeshil"},
                   {81, "Enemy", "Eliminated  Player  2", 1, "Frank"}};
    Elimination r;
    r.clock->Level5 = true;
    // Both locks are at 1 before the race and must still be 1 after the win, while Lock12 was not
    // stored and must not appear.
    r.store.setInt("Lock5", 1);
    r.store.setInt("Lock9", 1);
    for (const auto& stage : kStages) {
        SCOPED_TRACE(stage.gone);
        // A quarter second after the stage, so 20.25 s for the first: banner and board are up, but
        // the knockout at 21 s is still to come. The second half of the loop looks again at 21.25
        // s.
        r.until(stage.knockout - 0.75f);
        EXPECT_TRUE(r.clock->Eliminated_Player->activeSelf());
        EXPECT_EQ(r.text("Eliminated_Player_Text"), stage.banner);
        EXPECT_EQ(r.text("Name" + std::to_string(stage.playerRow)), "You");
        if (stage.emptied) {
            EXPECT_EQ(r.text("Name" + std::to_string(stage.playerRow + 1)), stage.emptied);
        }
        EXPECT_EQ(r.text("Eliminated0"), "Win");
        EXPECT_EQ(r.text("LevelComplete_Text"), "You   Lose");
        EXPECT_TRUE(r.there(stage.gone)) << "not before the knockout";
        r.until(stage.knockout + 0.25f);
        EXPECT_FALSE(r.there(stage.gone));
        EXPECT_TRUE(r.there("Player"));
        EXPECT_FALSE(r.runtime.state<TimeTOEliminateFlags>().Check_Update);
    }
    EXPECT_EQ(r.text("DisplayTime"), "00:05") << "the last stage is five seconds";
    // The last knockout is at 81 s and five seconds were left on display at 81.25 s, so by 85.5 s
    // the win has replaced the losing board.
    r.until(85.5f);
    EXPECT_EQ(r.text("LevelComplete_Text"), "You   Win");
    EXPECT_EQ(r.text("Name0"), "You");
    EXPECT_EQ(r.text("Name1"), "Ramsys");
    EXPECT_TRUE(r.clock->YouWin_Pannel->activeSelf());
    EXPECT_EQ(r.store.getInt("Lock5"), 1);
    EXPECT_EQ(r.store.getInt("Lock9"), 1);
    EXPECT_FALSE(r.store.has("Lock12"));
}

// The player last at a stage's knockout is out: no car goes, the end sequence runs, and the end panel
// shows that stage's board two seconds later.
TEST(EliminationStages, ThePlayerLastAtAKnockoutEndsTheLevel) {
    // The player's row is the number of cars left minus one: five cars at 21 s, three at 61 s
    // after two knockouts, and two at 81 s.
    const struct {
        float knockout;
        int playerRow;
    } kCases[] = {{21, 4}, {61, 2}, {81, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.knockout);
        Elimination r;
        r.until(c.knockout - 2.0f);
        // Moved a second before the stage begins, so the player is already last when the board is
        // drawn. 900 m is beyond the 500 m of the farthest opponent.
        r.moveTo("Player", 900.0f);
        // The cars are created without a parent, so switching off Opponents does not take them out
        // of this count.
        const auto cars = [&r] { return r.runtime.scene().findObjectsOfType<PositionManager>().size(); };
        const auto before = cars();
        r.until(c.knockout + 2.5f);
        EXPECT_EQ(cars(), before) << "nobody else goes";
        EXPECT_TRUE(r.there("Player"));
        EXPECT_FALSE(r.clock->Opponents->activeSelf());
        EXPECT_TRUE(r.clock->Eliminated_Player2->activeSelf());
        EXPECT_TRUE(r.clock->GameOverPannel->activeSelf());
        EXPECT_EQ(r.text("LevelComplete_Text"), "You   Lose");
        EXPECT_EQ(r.text("Name" + std::to_string(c.playerRow)), "You");
        EXPECT_FALSE(r.clock->YouWin_Pannel->activeSelf());
        EXPECT_FALSE(r.store.has("Lock5"));
    }
}

TEST(currentwaypoint, PassesWaypointsByRadiusAtTheCarsHeightAndWraps) {
    RuntimeFixture f;
    GameObject* car = nullptr;
    f.build([&](Scene& s) {
        WaypointRoute::build(s, "Route", kLoop);
        car = &s.create("Player");
        car->transform().setPosition(kLoop[7] + Vec3(100, 0, 0));
        car->add<currentwaypoint>().current_Waypoint = 7;
    });
    auto& tracker = *car->get<currentwaypoint>();
    f.frames(1);
    EXPECT_FLOAT_EQ(tracker.currentDistance, 100.0f);
    EXPECT_EQ(tracker.current_Waypoint, 7);
    // 30 m away along the ground but about 67 m in a straight line, since the car is 60 m up. The
    // waypoint counts as passed, and index 7 wraps to 0; at 100 m it was not.
    car->transform().setPosition(kLoop[7] + Vec3(30, 60, 0)); // high above, but near enough
    f.frames(1);
    EXPECT_EQ(tracker.current_Waypoint, 0);
    EXPECT_EQ(tracker.CurrentWayPointPosition, kLoop[0]);
}

} // namespace
} // namespace drovix::test
