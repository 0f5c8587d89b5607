#include "race/PlayerVolumes.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "race/EndScene.hpp"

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

} // namespace drovix
