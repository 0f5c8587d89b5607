/*
 * Runs the end of a race as a chain of invoked steps, started by the player's car entering a
 * trigger. FinishPoint goes through T1, T2 and ShowAds to the level-complete panel, and LosePoint
 * goes through steps of the same names to the game-over panel. Each step schedules the next, so
 * the delays add up. Cameras, track, coins and video are handled by the helpers of EndScene and
 * RaceTrack.
 */
#include "race/FinishPoint.hpp"

#include "controls/DestroyEnemy.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void FinishPoint::requireReferences() const {
    References references;
    need(references);
    references.need("Finsih_Point", Finsih_Point)
        .need("Finish_Particle", Finish_Particle)
        .need("YouWin", YouWin)
        .need("LevelComplete", LevelComplete)
        .check(*this, "FinishPoint");
}

void FinishPoint::start() {
    countAttempt(store());
    Score_Check = true;
}

void FinishPoint::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    // With its box disabled the line takes no second crossing, which would start the whole chain
    // again.
    Finsih_Point->get<BoxCollider>()->setEnabled(false);
    Finish_Particle->setActive(true);
    // start() arms this flag and the first payment clears it, so the coins are paid once per start
    // even if the trigger fires again.
    if (Score_Check) {
        payCoins(store(), Score);
        Score_Check = false;
    }
    invoke("T1", 0.0f, [this] { T1(); });
}

void FinishPoint::T1() {
    showEndCamera();
    YouWin->setActive(true);
    invoke("T2", 4.0f, [this] { T2(); });
}

void FinishPoint::T2() {
    sendLevelComplete(runtime(), "level_complete_V28");
    Finish_Particle->setActive(false);
    clearTrack(runtime());
    LevelComplete->setActive(true);
    YouWin->setActive(false);
    // The video is asked for 4.2 s after the banner came up: 4 s until T2, then 0.2 s.
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
}

void FinishPoint::ShowAds() {
    requestVideo(runtime(), false);
    Finsih_Point->setActive(false);
}

void LosePoint::requireReferences() const {
    References references;
    need(references);
    references.need("Lose_Point", Lose_Point)
        .need("MapCamera", MapCamera)
        .need("ControlPannel", ControlPannel)
        .need("YouLose", YouLose)
        .need("GameOver", GameOver)
        .check(*this, "LosePoint");
}

void LosePoint::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    Lose_Point->get<BoxCollider>()->setEnabled(false);
    // The delays run 0.5 s to the banner, 3 s more to the panel and 0.2 s more to the video, 3.7 s
    // in all.
    invoke("T1", 0.5f, [this] { T1(); });
}

void LosePoint::T1() {
    MapCamera->setActive(false);
    ControlPannel->setActive(false);
    YouLose->setActive(true);
    invoke("T2", 3.0f, [this] { T2(); });
}

void LosePoint::T2() {
    runtime().state<DestroyEnemyFlags>().Enemy = true;
    clearTrack(runtime());
    GameOver->setActive(true);
    YouLose->setActive(false);
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
}

void LosePoint::ShowAds() {
    // Time stops only here, at the end of the chain. The scale stays 0 until other code sets it,
    // as GameStart::start does.
    runtime().setTimeScale(0.0f);
    requestVideo(runtime(), false);
}

} // namespace drovix
