/*
 * Runs the stages of an elimination race and the chain of delayed calls that ends it. Each time
 * the countdown reaches zero, update() raises the saved "PositionCheck", rewrites the board and
 * schedules a knockout; the fifth stage leads to YouWin() instead. YouWin() and the shared
 * Check_Update flag then drive the ending: Active() raises the flag, update() consumes it, and
 * eliminated() brings up the end panel and switches the level off. A flag raised from elsewhere
 * enters the same chain without the win steps.
 */
#include "challenges/TimeTOEliminate.hpp"

#include "challenges/TimeTOEliminateFlags.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "race/PositionManager.hpp"
#include "scoring/ScoreCheck.hpp"

#include <algorithm>

namespace drovix {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kYellow{1, 0.92f, 0.016f, 1};
constexpr int kRedFrom = 5;        // seconds left from which the countdown shows red
constexpr int kLastStageSeconds = 5; // after the fourth stage the win comes this soon

// The names of the places already emptied, on the board the stage after: row 4 at stage 2, and so on.
constexpr const char* kEmptied[] = {"Rabin", "Maeshil", "Frank", "Ramsys"};

} // namespace

void TimeTOEliminate::start() {
    countAttempt(store());
    store().remove("PositionCheck");
    // The flag survives scene loads; left set, it would start the end sequence in the first
    // update.
    runtime().state<TimeTOEliminateFlags>().Check_Update = false;
    runtime().setTimeScale(1.0f);
    timestop = true;
    Check_Seconds = true;
}

void TimeTOEliminate::update() {
    auto& flags = runtime().state<TimeTOEliminateFlags>();
    if (flags.Check_Update) {
        // Set by YouWin() alone, so an ending without a win skips the score and the completion
        // event.
        if (ScoreAdd) {
            gameObject().get<ScoreCheck>()->setEnabled(true);
            sendLevelComplete(runtime(), "level_complete_V35");
        }
        Opponents->setActive(false);
        Eliminated_Player2->setActive(true);
        ChaseCameraObject->setActive(true);
        // Clearing the request here makes the sequence run once; otherwise each update would queue
        // another eliminated().
        flags.Check_Update = false;
        invoke("eliminated", 2.0f, [this] { eliminated(); });
    }
    RaceClock::update();
    DisplayTime->color = Seconds > kRedFrom ? kWhite : kRed;
    if (Seconds == 0) {
        store().addInt("PositionCheck", 1);
        Position_Check = true;
        // The refill has to happen in the same update as the count, or the next one would find
        // zero again and count another stage.
        if (Check_Seconds) Seconds = SecondsReset;
    } else if (!Position_Check) {
        return;
    }
    const int stage = store().getInt("PositionCheck");
    writeBoard(stage);
    if (stage >= 1 && stage <= 4) {
        Eliminated_Player->setActive(true);
        invoke("T1", 2.0f, [this] { T1(); });
        // The knockout comes after 1 s, while the banner is still up; T1() hides it after 2 s.
        invoke("Knockout", kKnockoutAfter, [this] { Knockout(); });
        Position_Check = false;
    }
}

void TimeTOEliminate::writeBoard(int stage) {
    Eliminated[0]->text = "Win";
    for (int i = 1; i < 5; ++i) Eliminated[static_cast<std::size_t>(i)]->text = "Eliminated";
    const auto row = [this](int i, const char* name, Vec4 colour) {
        const auto k = static_cast<std::size_t>(i);
        Name[k]->text = name;
        Name[k]->color = Eliminated[k]->color = colour;
    };
    // The player's row climbs one place per stage: stage 1 gives row 4, stage 2 row 3, stage 5 row
    // 0. The clamp holds it at row 0 for a larger saved count.
    const int playerRow = std::max(4 - (stage - 1), 0);
    row(playerRow, "You", kYellow);
    // The row the player has just left gets the next name: stage 2 writes element 0 into row 4,
    // stage 5 writes element 3 into row 1. Rows further down keep the names from earlier stages.
    if (stage >= 2) row(playerRow + 1, kEmptied[std::min(stage, 5) - 2], kWhite);
    if (stage >= 5) {
        // The caller clears this only for stages 1 to 4; left set here, it would queue YouWin() on
        // every update.
        Position_Check = false;
        LevelComplete_Text->text = "You   Win";
        invoke("YouWin", 0.0f, [this] { YouWin(); });
        return;
    }
    Win->setActive(false);
    Loose->setActive(true);
    LevelComplete_Text->text = "You   Lose";
    // Places count down from the back: stage 1 announces player 5, stage 4 player 2.
    Eliminated_Player_Text->text = "Eliminated  Player  " + std::to_string(6 - stage);
    // Overrides the refill update() has just made, so writeBoard() must run after it. The fifth
    // stage, and with it the win, then comes after 5 s instead of a full stage.
    if (stage == 4) Seconds = kLastStageSeconds;
}

void TimeTOEliminate::Knockout() {
    for (PositionManager* tracker : scene().findObjectsOfType<PositionManager>())
        if (tracker->isActiveAndEnabled()) tracker->Check();
}

void TimeTOEliminate::T1() { Eliminated_Player->setActive(false); }

void TimeTOEliminate::YouWin() {
    if (Level5) store().setInt("Lock5", 1);
    if (Level8) store().setInt("Lock9", 1);
    if (Level11) store().setInt("Lock12", 1);
    Win->setActive(true);
    Loose->setActive(false);
    // Must be set before Active() raises Check_Update 5 s later, since update() reads it at that
    // moment.
    ScoreAdd = true;
    YouWin_Pannel->setActive(true);
    EndCamera->setActive(true);
    ChaseCameraObject->setActive(false);
    ControlButtons->setActive(false);
    MapCamera->setActive(false);
    invoke("Active", 5.0f, [this] { Active(); });
}

void TimeTOEliminate::Active() {
    EndCamera->setActive(false);
    runtime().state<TimeTOEliminateFlags>().Check_Update = true;
}

// The delays set the order: the panel first, the video request at 0.2 s, and the level switched
// off at 0.5 s.
void TimeTOEliminate::eliminated() {
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
    invoke("over", 0.0f, [this] { over(); });
    clearTrack(runtime());
    invoke("Last", 0.5f, [this] { Last(); });
}

void TimeTOEliminate::over() { GameOverPannel->setActive(true); }

void TimeTOEliminate::Last() { Challenge4->setActive(false); }

void TimeTOEliminate::ShowAds() { requestVideo(runtime(), true); }

void TimeTOEliminate::requireReferences() const {
    References refs;
    refs.need("DisplayTime", DisplayTime)
        .need("Name", Name)
        .need("Eliminated", Eliminated)
        .need("LevelComplete_Text", LevelComplete_Text)
        .need("Eliminated_Player", Eliminated_Player)
        .need("Eliminated_Player_Text", Eliminated_Player_Text)
        .need("Eliminated_Player2", Eliminated_Player2)
        .need("GameOverPannel", GameOverPannel)
        .need("Win", Win)
        .need("Loose", Loose)
        .need("YouWin_Pannel", YouWin_Pannel)
        .need("EndCamera", EndCamera)
        .need("ChaseCameraObject", ChaseCameraObject)
        .need("ControlButtons", ControlButtons)
        .need("MapCamera", MapCamera)
        .need("Opponents", Opponents)
        .need("Challenge4", Challenge4);
    RaceTrack::need(refs);
    refs.check(*this, "elimination clock");
}

} // namespace drovix
