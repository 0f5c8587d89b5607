/*
 * Turns the player's crossing of a trigger volume into a win or a loss and plays out the end of
 * the race. The base class owns the sequence: onTriggerEnter settles the board, later steps are
 * booked through invoke, and subclasses fill in the hooks markBoard, showBanner and showEndPanel.
 * Plain finishes differ only by a constant row, while the drift race overrides the hooks because
 * its verdict depends on points. The steps use the level's references without null checks, so
 * requireReferences has to pass before a crossing.
 */
#include "challenges/ChallengeEndPoints.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "race/EnemyFinish.hpp"
#include "scoring/DriftManager.hpp"
#include "scoring/ScoreCheck.hpp"

#include <stdexcept>

namespace drovix {

namespace {

constexpr Vec4 kGreen{0, 1, 0, 1};
constexpr Vec4 kYellow{1, 0.92f, 0.016f, 1};
constexpr const char* kWon = "Level  Complete";
constexpr const char* kLost = "You  Lose";
constexpr const char* kCompletion = "level_complete_V35";

// clang-format off
const ChallengeFinishMember kRace{.colour = kGreen, .playerTime = nullptr, .endCameraAtCrossing = false,
                                  .stopsCar = true, .scoreCheck = ScoreCheckAt::Never};
const ChallengeFinishMember kCheckpointTrial{.colour = kYellow, .playerTime = "Win", .endCameraAtCrossing = true,
                                             .stopsCar = true, .scoreCheck = ScoreCheckAt::Crossing};
// With stopsCar false T3 is not booked, and ScoreCheck waits for the end panel.
const ChallengeFinishMember kTimeTrial{.colour = kGreen, .playerTime = nullptr, .endCameraAtCrossing = false,
                                       .stopsCar = false, .scoreCheck = ScoreCheckAt::EndPanel};
// clang-format on

void enableScoreCheck(GameObject& line) { line.get<ScoreCheck>()->setEnabled(true); }

} // namespace

// Anything not tagged "Player" is ignored. The volume is switched off once the board is marked, so
// a car rolling back through it cannot book the end sequence a second time.
void ChallengeEndPoint::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    GameTime->setActive(false);
    Name[0]->text = "You";
    markBoard();
    Finsih_Point->get<BoxCollider>()->setEnabled(false);
    if (timeline_.endCameraAtCrossing) {
        endCamera();
    } else {
        // A zero delay still goes through the scheduler, so the camera changes after this callback
        // has returned; with endCameraAtCrossing it changes inside the callback.
        invoke("T1", 0.0f, [this] { T1(); });
    }
}

void ChallengeEndPoint::T1() { endCamera(); }

// Both delays count from this call: the car stops at 1.5 s and the panel comes at 4 s. T2 then
// adds 0.2 s for the ad, giving 4.2 s.
void ChallengeEndPoint::endCamera() {
    showEndCamera();
    showBanner();
    invoke("T2", 4.0f, [this] { T2(); });
    if (timeline_.stopsCar) invoke("T3", 1.5f, [this] { T3(); });
}

void ChallengeEndPoint::T3() { stopCar(); }

void ChallengeEndPoint::T2() {
    showEndPanel();
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
}

void ChallengeEndPoint::ShowAds() {
    requestVideo(runtime(), timeline_.adNeedsNetwork);
    Finsih_Point->setActive(false);
}

void ChallengeEndPoint::need(std::vector<std::string>& missing, const char* name, const void* reference) {
    if (!reference) missing.emplace_back(name);
}

// Gathers the gaps first and throws once, so a level with two unset fields gets both in one
// message, such as the object's path followed by ": the finish line misses GameTime Vantor".
void ChallengeEndPoint::requireReferences() const {
    std::vector<std::string> missing;
    const std::pair<const char*, const void*> references[] = {
        {"GameTime", GameTime},
        {"LevelComplete_Text", LevelComplete_Text},
        {"Finsih_Point", Finsih_Point},
        {"LevelComplete", LevelComplete},
        {"AudioListener1", AudioListener1},
        {"AudioListener2", AudioListener2},
        {"ChaseCamera", ChaseCamera},
        {"End_Camera", End_Camera},
        {"MapCamera", MapCamera},
        {"ControlPannel", ControlPannel},
        {"Vantor", Vantor},
        {"Track1", Track1},
        {"Track_Env", Track_Env},
        {"Name[0]", Name.empty() ? nullptr : Name[0]},
    };
    for (const auto& [name, reference] : references)
        need(missing, name, reference);
    // Asked only when Finsih_Point is set: a null one is already listed, and onTriggerEnter uses
    // the box unchecked.
    if (Finsih_Point && !Finsih_Point->get<BoxCollider>())
        missing.emplace_back("Finsih_Point (no box volume)");
    listOwnReferences(missing);
    if (missing.empty()) return;
    std::string message = gameObject().path() + ": the finish line misses";
    for (const std::string& name : missing)
        message += " " + name;
    throw std::runtime_error(message);
}

// Keeps a reference to the row, not a copy, so the row must outlive the component. The base reads
// the parameter because member_ is not yet bound when it is constructed.
ChallengeFinish::ChallengeFinish(const ChallengeFinishMember& member, bool adNeedsNetwork)
    : ChallengeEndPoint({member.endCameraAtCrossing, member.stopsCar, adNeedsNetwork}), member_(member) {}

void ChallengeFinish::start() { countAttempt(store()); }

void ChallengeFinish::markBoard() {
    Name[0]->color = member_.colour;
    ShowTime[0]->color = member_.colour;
    // A null playerTime leaves the time text as it stands; only its colour changes.
    if (member_.playerTime) ShowTime[0]->text = member_.playerTime;
    LevelComplete_Text->text = kWon;
    Finish_Particle->setActive(true);
    stopWatchers();
    if (member_.scoreCheck == ScoreCheckAt::Crossing) enableScoreCheck(gameObject());
}

// Walks all components because the object can carry several watchers; the cast also matches
// classes derived from OpponentFinish.
void ChallengeFinish::stopWatchers() {
    for (const auto& c : gameObject().components())
        if (auto* watcher = dynamic_cast<OpponentFinish*>(c.get())) watcher->setEnabled(false);
}

void ChallengeFinish::showBanner() { YouWin->setActive(true); }

void ChallengeFinish::showEndPanel() {
    sendLevelComplete(runtime(), kCompletion);
    Finish_Particle->setActive(false);
    clearTrack(runtime());
    YouWin->setActive(false);
    if (member_.scoreCheck == ScoreCheckAt::EndPanel) enableScoreCheck(gameObject());
    LevelComplete->setActive(true);
}

void ChallengeFinish::listOwnReferences(std::vector<std::string>& missing) const {
    need(missing, "ShowTime[0]", ShowTime.empty() ? nullptr : ShowTime[0]);
    need(missing, "Finish_Particle", Finish_Particle);
    need(missing, "YouWin", YouWin);
    // Demanded only of rows that enable it, since enableScoreCheck dereferences it unchecked; the
    // kRace finishes pass without one.
    if (member_.scoreCheck != ScoreCheckAt::Never && !gameObject().get<ScoreCheck>())
        missing.emplace_back("ScoreCheck on its own object");
}

Challenge1FinishPoint::Challenge1FinishPoint() : ChallengeFinish(kRace) {}
Challenge2FinishPoint::Challenge2FinishPoint() : ChallengeFinish(kRace) {}
Challenge3FinishPoint::Challenge3FinishPoint() : ChallengeFinish(kRace) {}
Challenge7FinishPoint::Challenge7FinishPoint() : ChallengeFinish(kRace) {}
Challenge5FinishPoint::Challenge5FinishPoint() : ChallengeFinish(kCheckpointTrial) {}
Check10FinishPoints::Check10FinishPoints() : ChallengeFinish(kTimeTrial) {}
// Shares kRace for colour and timing, but asks for its video without the network condition.
Challenge6FinishPoints::Challenge6FinishPoints() : ChallengeFinish(kRace, false) {}

// Replaces the common marking rather than extending it. The running drift is banked before "TDS"
// is read, or points still in progress would not count. Reaching the requirement exactly wins:
// with RequiredDriftPoint 5000, a total of 5000 wins and 4999 loses. won_ is kept for
// showEndPanel, which runs seconds later.
void Challenge6FinishPoints::markBoard() {
    DriftManagerCanvas->get<DriftManager>()->bankNow();
    won_ = store().getInt("TDS") >= RequiredDriftPoint;
    Name[0]->color = member_.colour;
    ShowTime[0]->color = member_.colour;
    LevelComplete_Text->text = won_ ? kWon : kLost;
    Finish_Particle->setActive(false);
    DriftManagerCanvas->get<Canvas>()->setEnabled(false);
    YouWin->setActive(won_);
    YouLose->setActive(!won_);
    if (!won_) DriftPoints->setActive(true); // the score that fell short
    Win->setActive(won_);
    Lose->setActive(!won_);
    // Done on a loss too, so that a later opponent cannot switch the line to the lose trigger
    // after this verdict.
    stopWatchers();
}

// The completion event depends on won_; the choice between end panel and rating dialog follows
// "RateUs" alone.
void Challenge6FinishPoints::showEndPanel() {
    if (won_) sendLevelComplete(runtime(), kCompletion);
    Finish_Particle->setActive(false);
    clearTrack(runtime());
    YouWin->setActive(false);
    Challenge6->setActive(false);
    if (store().getInt("RateUs") == 1) {
        LevelComplete->setActive(true);
    } else {
        RateUS_Pannel->setActive(true);
    }
}

void Challenge6FinishPoints::listOwnReferences(std::vector<std::string>& missing) const {
    ChallengeFinish::listOwnReferences(missing);
    need(missing, "DriftManagerCanvas", DriftManagerCanvas);
    if (DriftManagerCanvas && !(DriftManagerCanvas->get<DriftManager>() && DriftManagerCanvas->get<Canvas>()))
        missing.emplace_back("DriftManagerCanvas (no DriftManager and canvas)");
    const std::pair<const char*, const void*> references[] = {
        {"DriftPoints", DriftPoints},
        {"Challenge6", Challenge6},
        {"RateUS_Pannel", RateUS_Pannel},
        {"YouLose", YouLose},
        {"Win", Win},
        {"Lose", Lose},
    };
    for (const auto& [name, reference] : references)
        need(missing, name, reference);
}

// forgets is kept as a bare pointer, so it must be null or outlive the component; the callers pass
// string literals or null.
ChallengeLose::ChallengeLose(const char* forgets, bool adNeedsNetwork)
    : ChallengeEndPoint({false, true, adNeedsNetwork}), forgets_(forgets) {}

void ChallengeLose::start() {
    if (forgets_) store().remove(forgets_);
    Win->setActive(false);
    Loose->setActive(true);
}

// The name is in row 0, but the time to colour is in highlightRow_: with 2, Name[0] and
// ShowTime[2] turn green. A negative row becomes huge in the cast, so at() throws.
void ChallengeLose::markBoard() {
    Name[0]->color = kGreen;
    ShowTime.at(static_cast<std::size_t>(highlightRow_))->color = kGreen;
    LevelComplete_Text->text = kLost;
}

void ChallengeLose::showBanner() { YouLose->setActive(true); }

// No completion event for a loss; the lose banner stays under the panel.
void ChallengeLose::showEndPanel() {
    clearTrack(runtime());
    LevelComplete->setActive(true);
    YouLose->setActive(true);
}

void ChallengeLose::listOwnReferences(std::vector<std::string>& missing) const {
    const auto row = static_cast<std::size_t>(highlightRow_);
    // The range tests come before the indexing, and the message prints the signed row, so -1 shows
    // as ShowTime[-1].
    if (highlightRow_ < 0 || row >= ShowTime.size() || !ShowTime[row])
        missing.push_back("ShowTime[" + std::to_string(highlightRow_) + "] (the player's row)");
    need(missing, "YouLose", YouLose);
    need(missing, "Win", Win);
    need(missing, "Loose", Loose);
}

Challenge1LoosePoint::Challenge1LoosePoint() : ChallengeLose("Challenge_1", true) {}
Challenge2LoosePoint::Challenge2LoosePoint() : ChallengeLose(nullptr, true) {}
Challenge3LoosePoint::Challenge3LoosePoint() : ChallengeLose(nullptr, true) {}
Challenge7LoosePoint::Challenge7LoosePoint() : ChallengeLose(nullptr, true) {}
Challenge6LoosePoints::Challenge6LoosePoints() : ChallengeLose(nullptr, false) {}

// Hides the drift display without banking: the points play no part in this loss.
void Challenge6LoosePoints::markBoard() {
    DriftManager_Canvas->get<Canvas>()->setEnabled(false);
    ChallengeLose::markBoard();
}

void Challenge6LoosePoints::showEndPanel() {
    ChallengeLose::showEndPanel();
    Challenge6->setActive(false);
}

void Challenge6LoosePoints::listOwnReferences(std::vector<std::string>& missing) const {
    ChallengeLose::listOwnReferences(missing);
    need(missing, "DriftManager_Canvas", DriftManager_Canvas);
    need(missing, "Challenge6", Challenge6);
}

} // namespace drovix
