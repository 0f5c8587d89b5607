#include "race/PlayerVolumes.hpp"

#include "challenges/ChallengeEndPoints.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "race/EndScene.hpp"
#include "race/EnemyFinish.hpp"
#include "scoring/ScoreCheck.hpp"

namespace drovix {

void GameOverPlayerFall::start() { CheckAds = true; }

void GameOverPlayerFall::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    invoke("T1", 2.0f, [this] { T1(); });
}

void GameOverPlayerFall::T1() {
    if (CheckAds) {
        requestVideo(runtime(), false);
        CheckAds = false;
    }
    Player_Car->setActive(false);
    Enemy_Car->setActive(false);
    GameOver->setActive(true);
    Audio::of(runtime()).setPaused(true);
}

void Hit::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    const Vec3 angles = Car->localEulerAngles();
    Car->setLocalEulerAngles({angles.x, Rotation_Y, angles.z});
}

void level1secondnoset::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    GameObject& set = *thirdpositionobejct;
    set.get<ScoreCheck>()->setEnabled(false);
    set.get<ChallengeLose>()->setEnabled(false);
    set.get<EnemyFinish>()->setEnabled(false);
    set.get<EnemyFinish2>()->setEnabled(false);
    set.get<BoxCollider>()->setEnabled(false);
}

} // namespace drovix
