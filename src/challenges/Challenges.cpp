/*
 * Gives each challenge level its settings and the few steps its race type adds to the common
 * controller. A constant row of counts, flags and field names goes to ChallengeController through
 * the constructor; the base runs the timeline from it and calls atEntry and atRelease for the
 * extras. Level 1 also replaces start to put a tutorial in front, and the elimination race holds a
 * shared switch on from update.
 */
#include "challenges/Challenges.hpp"

#include "challenges/OpponentBoard.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "race/PositionManager.hpp"
#include "race/currentwaypoint.hpp"
#include "scoring/DriftManager.hpp"

namespace drovix {

namespace {

// For the rows whose title field has exactly this name; the others spell theirs out. The compiler
// cannot match these strings against the class's aliases, so a renamed alias needs its string
// changed too.
constexpr const char* kTitle = "level_description_title";

// clang-format off
const ChallengeMember kChallenge_1{
    .carBoost = &ChallengeBoostFlags::Challenge_1, .shownAtEntry = 3, .carsAtEntry = 2,
    .positionsAtRelease = 3, .topSpeeds = 2, .nitroAtRelease = true, .driven = 2, .positionTracking = false,
    .board = &kChallenge_1Board, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {"Level_Description_Pause_no", "Data_Title", "Vantor", "StartCam", "G_Time", "Opponent_Poition",
              "Challenge_Pannel"}};

// Four positions are the player and the three driven opponents. The null name is the start camera,
// which Challenge_2 does not alias.
const ChallengeMember kChallenge_2{
    .carBoost = &ChallengeBoostFlags::Challenge_2, .shownAtEntry = 4, .carsAtEntry = 2,
    .positionsAtRelease = 4, .topSpeeds = 3, .nitroAtRelease = false, .driven = 3, .positionTracking = false,
    .board = &kChallenge_2Board, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {"Level_Description_No", "Data_No", "Vantor", nullptr, "G_Time", "Opponent_Poition",
              "Challenge_Pannel"}};

// With topSpeeds 0 and driven 1 the single opponent is switched on but given no speed, so the
// class has no AICars_Speed field.
const ChallengeMember kChallenge3{
    .carBoost = &ChallengeBoostFlags::Challenge3, .shownAtEntry = 2, .carsAtEntry = 1,
    .positionsAtRelease = 2, .topSpeeds = 0, .nitroAtRelease = false, .driven = 1, .positionTracking = false,
    .board = &kChallenge3Board, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {kTitle, "data_title", "Vantor", nullptr, "G_Time", "Opponent_Position", "Challenge_Pannel"}};

// The one row with viewBeforeRelease false. Five positions are the player and four opponents.
const ChallengeMember kChallenge4{
    .carBoost = &ChallengeBoostFlags::Challenge4, .shownAtEntry = 3, .carsAtEntry = 4,
    .positionsAtRelease = 5, .topSpeeds = 4, .nitroAtRelease = true, .driven = 4, .positionTracking = true,
    .board = &kChallenge4Board, .viewBeforeRelease = false, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {kTitle, "data_title", "Vantor", "StartCam", "Timer", "Opponent_Poition", "Eliminated_Pannel"}};

// No opponents, so the counts are 0 and board is null. Only this row has the panel button restore
// the time scale and the boost leave NOS_Boost alone.
const ChallengeMember kChallenge5{
    .carBoost = &ChallengeBoostFlags::Challenge5, .shownAtEntry = 0, .carsAtEntry = 0,
    .positionsAtRelease = 0, .topSpeeds = 0, .nitroAtRelease = false, .driven = 0, .positionTracking = false,
    .board = nullptr, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = true,
    .boostEnablesNitro = false,
    .names = {kTitle, "data_title", "Vantor1", "StartCam", "Timer", nullptr, "CheckPointsPannel"}};

const ChallengeMember kChallenge6{
    .carBoost = &ChallengeBoostFlags::Challenge6, .shownAtEntry = 4, .carsAtEntry = 2,
    .positionsAtRelease = 4, .topSpeeds = 3, .nitroAtRelease = false, .driven = 3, .positionTracking = false,
    .board = &kChallenge6Board, .viewBeforeRelease = true, .worldStartPose = true, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {"level_description_text", "data_title", "Vantor", "StartCam", "G_Time", "Opponent_Poition",
              "Challenge6_Pannel"}};

const ChallengeMember kChallenge7{
    .carBoost = &ChallengeBoostFlags::Challenge7, .shownAtEntry = 3, .carsAtEntry = 4,
    .positionsAtRelease = 5, .topSpeeds = 4, .nitroAtRelease = true, .driven = 4, .positionTracking = true,
    .board = &kChallenge7Board, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {kTitle, "data_title", "Vantor", nullptr, "Timer", "Opponent_Poition", "Challenge_Pannel"}};

// Solo like kChallenge5, but here the boost enables nitro. Vantor1 carries CarSpeed; the class's
// Vantor is a separate field.
const ChallengeMember kChallenge10{
    .carBoost = &ChallengeBoostFlags::Challenge10, .shownAtEntry = 0, .carsAtEntry = 0,
    .positionsAtRelease = 0, .topSpeeds = 0, .nitroAtRelease = false, .driven = 0, .positionTracking = false,
    .board = nullptr, .viewBeforeRelease = true, .worldStartPose = false, .panelResumes = false,
    .boostEnablesNitro = true,
    .names = {"level_decription_title", "data_title", "Vantor1", "StartCam", "Timer", nullptr,
              "CheckPointsPannel"}};
// clang-format on

} // namespace

Challenge_1::Challenge_1() : ChallengeController(kChallenge_1) {}
Challenge_2::Challenge_2() : ChallengeController(kChallenge_2) {}
Challenge3::Challenge3() : ChallengeController(kChallenge3) {}
Challenge4::Challenge4() : ChallengeController(kChallenge4) {}
Challenge5::Challenge5() : ChallengeController(kChallenge5) {}
Challenge6::Challenge6() : ChallengeController(kChallenge6) {}
Challenge7::Challenge7() : ChallengeController(kChallenge7) {}
Challenge10::Challenge10() : ChallengeController(kChallenge10) {}

// Replaces the base start, so the entry keys are not consulted. A missing key reads as "false" and
// shows the tutorial; the early return leaves the level waiting for Challenge1_FirstCode.
void Challenge_1::start() {
    if (store().getString("TutorialWatched", "false") != "true") {
        tutorialpanel->setActive(true);
        return;
    }
    tutorialpanel->setActive(false);
    Challenge1_FirstCode();
}

// Whatever "next_level" and "Play_Level" hold, and without resetting them.
void Challenge_1::Challenge1_FirstCode() {
    // Saved before the entry, so the next start skips the tutorial.
    store().setString("TutorialWatched", "true");
    enterFromLevelSelection();
}

void Challenge_1::listOwnReferences(std::vector<std::string>& missing) const {
    need(missing, "tutorialpanel", tutorialpanel);
}

// The player's tracker stays off through the countdown; the release switches it on because the row
// sets positionTracking.
void Challenge4::atEntry() { Car->get<PositionManager>()->setEnabled(false); }

void Challenge4::atRelease() {
    invoke("Challenge4_Knockout", 0.1f, [this] { Challenge4_Knockout(); });
}

// For 2 s the switch is set every frame, so that a tracker starting a little late cannot clear it; it
// stays on for the rest of the level.
void Challenge4::update() {
    // From the level selection the release comes at 5.5 s, so Check_ turns true at about 5.6 s and
    // T1_ clears it at about 7.6 s.
    if (!Check_) return;
    runtime().state<PositionManagerFlags>().Challenge4 = true;
    // Without the isInvoking test each frame in between would book another T1_.
    if (!isInvoking("T1_")) invoke("T1_", 2.0f, [this] { T1_(); });
}

void Challenge5::atEntry() { ShowCheckPoints->text = "0/5"; }

void Challenge5::atRelease() {
    // The camera rig takes its start pose before the other release steps run.
    placeStartPose();
    Smoke->setActive(true);
}

void Challenge5::listOwnReferences(std::vector<std::string>& missing) const {
    need(missing, "ShowCheckPoints", ShowCheckPoints);
    need(missing, "Smoke", Smoke);
}

// Only the scorer starts here; its canvas is enabled in atRelease, 5.5 s later when coming from
// the level selection.
void Challenge6::atEntry() { Drift_Manager_Pannel->get<DriftManager>()->setEnabled(true); }

void Challenge6::atRelease() {
    DriftPoints->setActive(true);
    Drift_Manager_Pannel->get<Canvas>()->setEnabled(true);
}

// needOn passes over a null object, so an unset panel is reported once by need and not again for
// each component.
void Challenge6::listOwnReferences(std::vector<std::string>& missing) const {
    need(missing, "Drift_Manager_Pannel", Drift_Manager_Pannel);
    needOn<DriftManager>(missing, "Drift_Manager_Pannel", Drift_Manager_Pannel, "DriftManager");
    needOn<Canvas>(missing, "Drift_Manager_Pannel", Drift_Manager_Pannel, "canvas");
    need(missing, "DriftPoints", DriftPoints);
}

// Both entries: no positions in a race against the clock, and the fences that count hits.
void Challenge10::atEntry() {
    Vantor->get<currentwaypoint>()->setEnabled(false);
    Vantor->get<PositionManager>()->setEnabled(false);
    Hits_Pannel->setActive(true);
    HitBoundayON->setActive(true);
    HitBoundayOFF->setActive(false);
}

// Both trackers are demanded because atEntry switches them off through get without checking the
// result.
void Challenge10::listOwnReferences(std::vector<std::string>& missing) const {
    need(missing, "Vantor", Vantor);
    needOn<currentwaypoint>(missing, "Vantor", Vantor, "currentwaypoint");
    needOn<PositionManager>(missing, "Vantor", Vantor, "PositionManager");
    need(missing, "Hits_Pannel", Hits_Pannel);
    need(missing, "HitBoundayON", HitBoundayON);
    need(missing, "HitBoundayOFF", HitBoundayOFF);
}

} // namespace drovix
