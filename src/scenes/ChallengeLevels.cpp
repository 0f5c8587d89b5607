/*
 * Builds the playable rules of one level on top of an already built race level and its end panel.
 * buildChallenge picks a controller class from the level row, and the buildKind template runs the
 * same sequence for each class: controller first, then scoring, triggers and watchers, then the
 * finish and lose lines, then the extras of that kind. Differences between the controller classes
 * are settled at compile time, by testing which members a class has or which class it is. The
 * pieces meet on shared objects: the level object holds the controller, Finsih_Point the finish
 * line and the opponents' watchers, Next_Point the lose line. Each reference must be set before
 * requireReferences is called on its component. What comes back is a function that passes a speed
 * override to the opponents.
 */
#include "scenes/ChallengeLevels.hpp"

#include "challenges/ChallengeEndPoints.hpp"
#include "challenges/Challenges.hpp"
#include "levels/SelectLevel.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "race/EnemyFinish.hpp"
#include "race/RaceClock.hpp"
#include "race/SceneTriggers.hpp"
#include "scenes/TrialLevels.hpp"
#include "scenes/UiKit.hpp"
#include "scoring/DoubleScore.hpp"
#include "scoring/DriftCollision.hpp"
#include "scoring/DriftManager.hpp"
#include "scoring/ScoreCheck.hpp"
#include "scoring/ScoreValue_Updater.hpp"

#include <optional>
#include <type_traits>

namespace drovix {

namespace {

// The controller's pre-race panel and its button, after the handler it calls.
struct PanelNames {
    // Both are names for objects buildPrePanel creates, not text shown to the player; the button's
    // caption is passed separately.
    const char* panel;
    const char* button;
};

// Picks the names by asking which panel field the class has, first match first. A class with none
// of the three gets the Challenge_Pannel pair, so a misspelt field falls through to that pair
// without a compile error. addController tests the same fields in the same order when it stores
// the panel, and the two lists must stay in step.
template <class C> PanelNames panelNames() {
    if constexpr (requires(C c) { c.Eliminated_Pannel; }) return {"Eliminated_Pannel", "Eliminated_Press"};
    if constexpr (requires(C c) { c.CheckPointsPannel; }) return {"CheckPointsPannel", "CheckPoints_Press"};
    if constexpr (requires(C c) { c.Challenge6_Pannel; }) return {"Challenge6_Pannel", "Continue"};
    return {"Challenge_Pannel", "Continue"};
}

// Calls the start handler the class offers. A class with neither of the first two must have
// Continue, or the template fails to compile.
template <class C> void pressPanel(C& c) {
    if constexpr (requires { c.Eliminated_Press(); })
        c.Eliminated_Press();
    else if constexpr (requires { c.CheckPoints_Press(); })
        c.CheckPoints_Press();
    else
        c.Continue();
}

// Every controller's references, under whatever names its class gives them.
template <class C> C& addController(UiKit& ui, const RaceLevel& race, const EndPanel& end,
                                    const LevelScreens& screens) {
    const LevelRow& row = *race.row;
    // The row holds the numbers of the level, the catalogue its wording; both are found by the
    // same level number.
    const LevelInfo& info = SelectLevel::catalogue(row.number);
    // The controller is added to the level object, and the button callbacks set up below and in
    // buildKind keep a reference to it, so it has to live as long as those buttons can be pressed.
    auto& c = race.level->add<C>();
    c.Car = race.Vantor;
    c.CameraSpeedEffect = race.hud.Speed_Particle_Effect;
    c.NOS_Effect = race.hud.NOS_Effect;
    c.Gas = race.hud.Gas;
    c.NOS = race.hud.NOS;
    c.NOS_Script = race.hud.NOS;
    c.Start321 = race.hud.Start321;
    c.ChaseCameraObject = c.ChaseCameraView = race.ChaseCamera;
    c.ChaseCameraPosition = &race.ChaseCamera->transform();
    // The chase camera's local pose as it stands at build time is copied into six plain numbers.
    // Moving the camera afterwards doesn't change them, so the camera must be in its intended
    // place before this runs.
    const Vec3 at = race.ChaseCamera->transform().localPosition();
    const Vec3 turn = race.ChaseCamera->transform().localEulerAngles();
    c.Position_X = at.x, c.Position_Y = at.y, c.Position_Z = at.z;
    c.Rotation_X = turn.x, c.Rotation_Y = turn.y, c.Rotation_Z = turn.z;
    c.MapCamera = race.MapCamera;
    c.Control = race.hud.ControlButtons;
    c.Arrows = race.Arrows;
    c.AICars = race.AICars;
    // Both lists start with the player's car and go on with the opponents in AICars order, so
    // opponent i is at index i + 1. Every car needs a MapMarker and a PositionSign child, because
    // the loops below use the results without a null test.
    std::vector<GameObject*> markers{race.Vantor->child("MapMarker")}, signs{race.Vantor->child("PositionSign")};
    for (GameObject* car : race.AICars) {
        markers.push_back(car->child("MapMarker"));
        signs.push_back(car->child("PositionSign"));
    }
    // Markers and signs start hidden; the controller receives the lists and with them the means to
    // show them.
    for (GameObject* o : markers) o->setActive(false);
    for (GameObject* o : signs) o->setActive(false);
    c.PlayerWith_Opponent = markers;
    // The opponent board is the end panel's board: the controller writes its rows at the entry, the
    // finish line puts the player on it.
    c.OpponentNames = end.Name;
    c.ShowTime = end.ShowTime;
    c.Level_Description_Pause = screens.pauseRules;
    c.Data = info.rules;

    const std::string title = SelectLevel::numberLine(row.number) + "   " + info.title;
    // From here on the controller classes spell the same reference differently, so each line
    // compiles to an assignment only where the field exists. Renaming a field in a controller
    // drops its assignment here silently, so a new spelling needs a line of its own.
    if constexpr (requires { c.Level_Description_Pause_no; }) c.Level_Description_Pause_no = screens.pauseTitle;
    if constexpr (requires { c.Level_Description_No; }) c.Level_Description_No = screens.pauseTitle;
    if constexpr (requires { c.level_description_title; }) c.level_description_title = screens.pauseTitle;
    if constexpr (requires { c.level_description_text; }) c.level_description_text = screens.pauseTitle;
    if constexpr (requires { c.level_decription_title; }) c.level_decription_title = screens.pauseTitle;
    if constexpr (requires { c.Data_Title; }) c.Data_Title = title;
    if constexpr (requires { c.Data_No; }) c.Data_No = title;
    if constexpr (requires { c.data_title; }) c.data_title = title;
    if constexpr (requires { c.Vantor1; }) c.Vantor1 = race.Vantor;
    if constexpr (requires { c.Vantor; }) c.Vantor = race.Vantor;
    if constexpr (requires { c.StartCam; }) c.StartCam = race.StartCam;
    if constexpr (requires { c.G_Time; }) c.G_Time = race.hud.G_Time;
    if constexpr (requires { c.Timer; }) c.Timer = race.hud.G_Time;
    if constexpr (requires { c.Opponent_Poition; }) c.Opponent_Poition = signs;
    if constexpr (requires { c.Opponent_Position; }) c.Opponent_Position = signs;
    // Opponents the row doesn't have count as speed 0. With two opponents, AICars_Speed1 and
    // AICars_Speed2 take their top speeds, while AICars_Speed3 and AICars_Speed4 become 0.
    const auto speed = [&row](std::size_t i) { return i < row.opponents.size() ? row.opponents[i].topSpeed : 0.0f; };
    if constexpr (requires { c.AICars_Speed1; }) c.AICars_Speed1 = speed(0);
    if constexpr (requires { c.AICars_Speed2; }) c.AICars_Speed2 = speed(1);
    if constexpr (requires { c.AICars_Speed3; }) c.AICars_Speed3 = speed(2);
    if constexpr (requires { c.AICars_Speed4; }) c.AICars_Speed4 = speed(3);

    const PanelNames names = panelNames<C>();
    const PrePanel pre = buildPrePanel(ui, *screens.canvas, names.panel, title, info.rules, names.button, "START");
    pre.button->onClick = [&c] { pressPanel(c); };
    // The chain has to follow panelNames, so that the panel built under a name lands in the field
    // of that name. The last branch has no test: a class without the first three fields must have
    // Challenge_Pannel.
    if constexpr (requires { c.Eliminated_Pannel; }) c.Eliminated_Pannel = pre.panel;
    else if constexpr (requires { c.CheckPointsPannel; }) c.CheckPointsPannel = pre.panel;
    else if constexpr (requires { c.Challenge6_Pannel; }) c.Challenge6_Pannel = pre.panel;
    else c.Challenge_Pannel = pre.panel;
    return c;
}

// The race clock on the clock panel, counting up from the release.
void addRaceClock(const RaceLevel& race) {
    auto& clock = race.hud.G_Time->add<AITime5>();
    clock.DisplayTime = race.hud.DisplayTime;
}

// A won race unlocks the next level: the key trigger stands just past the line, under the win banner,
// which only a winning crossing shows while the car still rolls on.
void addKeyTrigger(Scene& scene, const RaceLevel& race, const EndPanel& end) {
    // The track is looked up by the row's circuit, and the pose taken at 14 along it with no
    // sideways offset, so the trigger follows the road's place and heading on whichever circuit
    // the level uses.
    const TrackBuilder& track = circuitTrack(race.row->circuit);
    const auto at = track.poseAt(14.0f, 0.0f);
    GameObject& key = scene.create("SavedKeyTrigger", end.YouWin);
    // Position and angles are set in world terms after parenting, so where the banner itself
    // stands doesn't matter.
    key.transform().setPosition(at.position + Vec3(0, 2.0f, 0));
    key.transform().setEulerAngles({0, at.yaw, 0});
    auto& box = key.add<BoxCollider>();
    // The width leaves 4 beyond each edge of the road, so a car running wide still meets the box.
    // Being 6 high and raised by 2, it reaches from 1 below the road to 5 above it.
    box.size = {track.options().roadWidth + 8.0f, 6.0f, 10.0f};
    box.isTrigger = true;
    const int n = race.row->number;
    // The key names the level being opened, not the one just won: winning level 3 gives "Lock4".
    // The last level has no successor and gives "Finish" instead.
    key.add<SavedKeyTrigger>().Key = n < kLevelCount ? "Lock" + std::to_string(n + 1) : "Finish";
}

// The result board of a win: the reward of this race, split in the row's layout and credited. The tally
// counts when its object starts (the board, shown with the end panel on a win), or, on `host`, when a
// finish line switches it on.
void addResultBoard(const RaceLevel& race, const EndPanel& end, GameObject* host) {
    GameObject& board = *end.ResultBoard;
    auto& reward = board.add<ScoreValue_Updater>();
    // The reward and the doubling always sit on the board; only the tally moves to the host when
    // there is one.
    auto& tally = (host ? *host : board).add<ScoreCheck>();
    if (host) tally.setEnabled(false);
    tally.Reward = &reward;
    tally.Check1 = race.row->scoreLayouts[0];
    tally.Check2 = race.row->scoreLayouts[1];
    tally.Check3 = race.row->scoreLayouts[2];
    tally.Position_Points = end.Position_Points;
    tally.Distance_Points = end.Distance_Points;
    tally.Drift_Points = end.Drift_Points;
    tally.Time_Points = end.Time_Points;
    tally.Position_Score = end.Position_Score;
    tally.Distance_Score = end.Distance_Score;
    tally.Drift_Score = end.Drift_Score;
    tally.Time_Score = end.Time_Score;
    tally.Total_Points = end.Total_Points;
    tally.Total_Score = end.Total_Score;
    auto& doubling = board.add<DoubleScore>();
    doubling.Total_Score = end.Total_Score;
    doubling.Double_Score = end.Double_Score;
    doubling.AdnotAvailable = end.AdnotAvailable;
    // The Double_Score object must carry a Button, as the result is used without a test. The
    // callback refers to the component just added to the board.
    end.Double_Score->get<Button>()->onClick = [&doubling] { doubling.ScoreDouble(); };
}

// The finish line's watchers, one per opponent: the first across turns the line into the lose line.
// An opponent is stopped a second after crossing, by when it has left the 4 m volume.
void addWatchers(const RaceLevel& race) {
    static constexpr float kStopAfter = 1.0f;
    // Works through the common base OpponentFinish, so the four watcher classes are wired alike.
    const auto watch = [&](OpponentFinish& w, GameObject* car) {
        w.EnemyCar = car;
        w.Finsih_Point = race.Finsih_Point;
        w.Next_Point = race.Next_Point;
        w.Time = kStopAfter;
    };
    GameObject& line = *race.Finsih_Point;
    const std::size_t n = race.AICars.size();
    // Each opponent has a watcher class of its own, matched by its place in AICars. The separate
    // tests let a level with fewer cars stop early, and with none add nothing; cars after the
    // fourth are not watched.
    if (n > 0) watch(line.add<EnemyFinish>(), race.AICars[0]);
    if (n > 1) watch(line.add<EnemyFinish2>(), race.AICars[1]);
    if (n > 2) watch(line.add<EnemyFinish3>(), race.AICars[2]);
    if (n > 3) watch(line.add<EnemyFinish4>(), race.AICars[3]);
}

// The drift levels' scorer on the level's drift canvas, fed by the player's car.
DriftDisplay addDriftScoring(Scene& scene, UiKit& ui, Challenge6& c, const RaceLevel& race,
                             const LevelScreens& screens) {
    const DriftDisplay drift = buildDriftDisplay(scene, ui, *screens.Drift_Canvas, *race.Vantor);
    // The vehicle controller and the collision component must be given the same scorer, since both
    // act on the one drift score of this level.
    race.Vantor->get<VehicleController>()->setDriftManager(drift.scorer);
    race.Vantor->add<DriftCollision>().driftManager = drift.scorer;
    drift.scorer->setEnabled(false); // the controller switches it on at the entry
    c.Drift_Manager_Pannel = screens.Drift_Canvas;
    c.DriftPoints = drift.DriftPoints;
    return drift;
}

// Each controller's finish and lose lines (void: the level ends another way).
template <class F, class L> struct LinePair {
    using Finish = F;
    using Lose = L;
};
// The default has neither line, which is what Challenge4 gets. A new controller class without a
// specialisation compiles, but ends up with no finish or lose line.
template <class C> struct Lines : LinePair<void, void> {};
template <> struct Lines<Challenge_1> : LinePair<Challenge1FinishPoint, Challenge1LoosePoint> {};
template <> struct Lines<Challenge_2> : LinePair<Challenge2FinishPoint, Challenge2LoosePoint> {};
template <> struct Lines<Challenge3> : LinePair<Challenge3FinishPoint, Challenge3LoosePoint> {};
template <> struct Lines<Challenge7> : LinePair<Challenge7FinishPoint, Challenge7LoosePoint> {};
template <> struct Lines<Challenge6> : LinePair<Challenge6FinishPoints, Challenge6LoosePoints> {};
template <> struct Lines<Challenge5> : LinePair<Challenge5FinishPoint, void> {};
template <> struct Lines<Challenge10> : LinePair<Check10FinishPoints, void> {};

// What every end line is told: the clock, the board, the cameras, the car and the track.
void wireEndPoint(ChallengeEndPoint& line, GameObject& own, const RaceLevel& race, const EndPanel& end) {
    line.GameTime = race.hud.G_Time;
    line.Name = end.Name;
    line.ShowTime = end.ShowTime;
    line.LevelComplete_Text = end.LevelComplete_Text;
    // The field takes the object the line itself sits on, so for a lose line it holds Next_Point
    // despite its name.
    line.Finsih_Point = &own;
    line.LevelComplete = end.LevelComplete;
    // The listener and the camera of each pair are one object, so switching either field switches
    // both.
    line.AudioListener1 = line.ChaseCamera = race.ChaseCamera;
    line.AudioListener2 = line.End_Camera = race.End_Camera;
    line.MapCamera = race.MapCamera;
    line.ControlPannel = race.hud.ControlButtons;
    line.Vantor = race.Vantor;
    line.Track1 = race.circuit.track;
    line.Track_Env = race.circuit.environment;
}

// Adds the finish line to Finsih_Point and the lose line to Next_Point, skipping a side whose type
// is void. The drift pointer may be null except for Challenge6, and nothing keeps it after the
// call.
template <class C> void addLines(UiKit& ui, const RaceLevel& race, const EndPanel& end, const LevelScreens& screens,
                                 const DriftDisplay* drift) {
    using Finish = typename Lines<C>::Finish;
    using Lose = typename Lines<C>::Lose;
    if constexpr (!std::is_void_v<Finish>) {
        auto& finish = race.Finsih_Point->add<Finish>();
        wireEndPoint(finish, *race.Finsih_Point, race, end);
        finish.Finish_Particle = race.Finish_Particle;
        finish.YouWin = end.YouWin;
        // The drift finish also weighs a required score, so unlike the other finishes it is given
        // the losing banner and texts along with the winning ones.
        if constexpr (std::is_same_v<Finish, Challenge6FinishPoints>) {
            finish.RequiredDriftPoint = race.row->requiredDrift;
            finish.DriftManagerCanvas = screens.Drift_Canvas;
            // Not null here: this finish type is paired only with Challenge6, for which buildKind
            // fills the drift display before calling addLines.
            finish.DriftPoints = drift->DriftPoints;
            finish.Challenge6 = race.world;
            finish.RateUS_Pannel = buildRateDialog(ui, *screens.canvas, *end.LevelComplete).RateUS_Pannel;
            finish.YouLose = end.YouLose;
            finish.Win = end.Win;
            finish.Lose = end.Loose;
        }
        // Comes after the last assignment, so a new reference for this line belongs above it.
        finish.requireReferences();
    }
    if constexpr (!std::is_void_v<Lose>) {
        auto& lose = race.Next_Point->add<Lose>();
        wireEndPoint(lose, *race.Next_Point, race, end);
        lose.YouLose = end.YouLose;
        lose.Win = end.Win;
        lose.Loose = end.Loose;
        // The player's row of times: below the opponent who won.
        if constexpr (requires { lose.ShowIndex3; }) lose.ShowIndex3 = 1;
        if constexpr (requires { lose.ShowIndex2; }) lose.ShowIndex2 = 1;
        if constexpr (std::is_same_v<Lose, Challenge6LoosePoints>) {
            lose.DriftManager_Canvas = screens.Drift_Canvas;
            lose.Challenge6 = race.world;
        }
        lose.requireReferences();
    }
}

// Order matters here. The controller comes first because the clocks, trials and drift scoring are
// wired to it, the drift display must exist before the lines that read its points, and the
// controller's requireReferences waits until the last panel is in place.
template <class C> std::function<void(float)> buildKind(Scene& scene, UiKit& ui, const RaceLevel& race,
                                                       const EndPanel& end, const LevelScreens& screens) {
    C& c = addController<C>(ui, race, end, screens);
    if constexpr (std::is_same_v<C, Challenge4>) {
        // No line ends an elimination: its clock writes the lock and counts the result board.
        addResultBoard(race, end, &addEliminationClock(scene, ui, c, race, end));
    } else {
        if constexpr (std::is_same_v<C, Challenge5>) {
            // The counter helper returns the whole panel, while the controller wants the Text
            // inside it, so the child is looked up by the same name that was passed in.
            c.ShowCheckPoints = addTrialCounter(ui, *race.hud.ControlButtons, "CheckPoints_Pannel", "ShowCheckPoints",
                                                "CHECKPOINTS", "0/5", palette::kGold, true)
                                    .child("ShowCheckPoints")
                                    ->get<Text>();
            addCheckpointTrial(scene, ui, c, race, end);
        } else if constexpr (!std::is_same_v<C, Challenge10>) {
            // Reached by the races, head-to-head and drift levels. Elimination and the two trials
            // are wired to clocks or trials of their own instead.
            addRaceClock(race);
        }
        addKeyTrigger(scene, race, end);
        // The checkpoint and time trials' finishes count the result board themselves, from the line.
        constexpr bool lineCounts = std::is_same_v<C, Challenge5> || std::is_same_v<C, Challenge10>;
        addResultBoard(race, end, lineCounts ? race.Finsih_Point : nullptr);
        addWatchers(race);
    }
    // Stays empty for every kind but drift, and addLines then receives null.
    std::optional<DriftDisplay> drift;
    if constexpr (std::is_same_v<C, Challenge6>) drift = addDriftScoring(scene, ui, c, race, screens);
    addLines<C>(ui, race, end, screens, drift ? &*drift : nullptr);
    if constexpr (std::is_same_v<C, Challenge5>) {
        // Uses the car's own drift smoke if it has one, otherwise an empty object, so that Smoke
        // is never null and can be switched off on the next line.
        c.Smoke = race.Vantor->child("Drift_Smoke") ? race.Vantor->child("Drift_Smoke") : &scene.create("Smoke", race.Vantor);
        c.Smoke->setActive(false);
    }
    if constexpr (std::is_same_v<C, Challenge10>) {
        c.Vantor = race.Vantor;
        c.Hits_Pannel = &addTrialCounter(ui, *race.hud.ControlButtons, "Hits_Pannel", "CalculateHits", "FENCE HITS",
                                         "0/3", {1.0f, 0.23f, 0.31f, 1}, false);
        c.HitBoundayON = &scene.create("HitBoundayON", race.level);
        // Only HitBoundayON is switched off, so the pair starts in opposite states.
        c.HitBoundayON->setActive(false);
        c.HitBoundayOFF = &scene.create("HitBoundayOFF", race.level);
        addTimeTrial(scene, ui, c, race, end);
    }
    if constexpr (std::is_same_v<C, Challenge_1>) {
        const PrePanel tutorial = buildPrePanel(
            ui, *screens.canvas, "tutorialpanel", "HOW TO DRIVE",
            "Gas, brake and steer with the buttons or the keys.\nHold the handbrake to slide, release it to\n"
            "charge the race bar; a full bar fills the nitro.\nCross the line before the others to win.",
            "Challenge1_FirstCode", "LET'S RACE");
        // The button puts the tutorial away as it starts the level.
        tutorial.button->onClick = [&c, panel = tutorial.panel] {
            // The panel pointer is captured by copy because the tutorial record is a local that is
            // gone by the time the button is pressed.
            panel->setActive(false);
            c.Challenge1_FirstCode();
        };
        c.tutorialpanel = tutorial.panel;
    }
    // Last of the wiring, since Smoke, the hit counter and the tutorial panel are filled in only
    // just above.
    c.requireReferences();
    // Needs at least one opponent, as the first car is taken without a test.
    if constexpr (std::is_same_v<C, Challenge3>) {
        // Head-to-head sets no top speed at the release: the selection's override goes straight to the
        // opponent's car, its top speed and its engine.
        return [car = race.AICars.front()->get<VehicleController>()->ref<VehicleController>()](float value) {
            // The callback holds a reference that can be asked whether the controller still
            // exists, not a bare pointer, so a call made after the car is gone does nothing.
            if (VehicleController* v = car.get()) {
                v->setTopSpeed(value);
                // One number serves as both top speed and engine torque: an override of 800 sets
                // each to 800.
                v->setEngineTorque(value);
            }
        };
    }
    // The other kinds let the controller supply the function, told how many opponents there are.
    return c.speedOverrideTarget(static_cast<int>(race.AICars.size()));
}

} // namespace

// The row's kind decides the controller class, and for plain races the number of opponents does
// too: two give Challenge_1, three Challenge_2, and any other count Challenge7.
std::function<void(float)> buildChallenge(Scene& scene, UiKit& ui, const RaceLevel& race, const EndPanel& end,
                                          const LevelScreens& screens) {
    const LevelRow& row = *race.row;
    switch (row.kind) {
    case LevelKind::Race:
        if (row.opponents.size() == 2) return buildKind<Challenge_1>(scene, ui, race, end, screens);
        if (row.opponents.size() == 3) return buildKind<Challenge_2>(scene, ui, race, end, screens);
        return buildKind<Challenge7>(scene, ui, race, end, screens);
    case LevelKind::Drift: return buildKind<Challenge6>(scene, ui, race, end, screens);
    case LevelKind::HeadToHead: return buildKind<Challenge3>(scene, ui, race, end, screens);
    case LevelKind::Elimination: return buildKind<Challenge4>(scene, ui, race, end, screens);
    case LevelKind::Checkpoints: return buildKind<Challenge5>(scene, ui, race, end, screens);
    case LevelKind::TimeTrial: return buildKind<Challenge10>(scene, ui, race, end, screens);
    }
    // Reached only by a kind no case handles. The result is then an empty function, with nothing
    // added to the level, and calling it would throw std::bad_function_call.
    return nullptr;
}

} // namespace drovix
