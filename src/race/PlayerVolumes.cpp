/*
 * Three trigger volumes that react to the player's car alone. One ends the level after a delay,
 * one sets the car's heading, and one disables the components of a finish-point set. They share no
 * state, and each relies on its requireReferences for the pointers it dereferences.
 */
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
    // start() arms CheckAds. The panel steps below it run on every call, and repeating them only
    // sets the same states again.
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
    // Only the y angle is replaced: angles of (5, 80, 2) with `Rotation_Y` 90 become (5, 90, 2).
    // They are local, so the heading is relative to the car's parent.
    const Vec3 angles = Car->localEulerAngles();
    Car->setLocalEulerAngles({angles.x, Rotation_Y, angles.z});
}

void level1secondnoset::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    // Nothing is checked for null here; requireReferences asks for the same five components. A
    // component added to this list needs an entry there too.
    GameObject& set = *thirdpositionobejct;
    set.get<ScoreCheck>()->setEnabled(false);
    set.get<ChallengeLose>()->setEnabled(false);
    set.get<EnemyFinish>()->setEnabled(false);
    set.get<EnemyFinish2>()->setEnabled(false);
    set.get<BoxCollider>()->setEnabled(false);
}

void GameOverPlayerFall::requireReferences() const {
    References()
        .need("Player_Car", Player_Car)
        .need("Enemy_Car", Enemy_Car)
        .need("GameOver", GameOver)
        .check(*this, "GameOverPlayerFall");
}

void Hit::requireReferences() const { References().need("Car", Car).check(*this, "Hit"); }

void level1secondnoset::requireReferences() const {
    References references;
    references.need("thirdpositionobejct", thirdpositionobejct);
    // The components are looked up only if the object itself is set, so a missing object is
    // reported by its own name and not dereferenced.
    if (const GameObject* set = thirdpositionobejct)
        references.need("ScoreCheck on thirdpositionobejct", set->get<ScoreCheck>())
            .need("a lose point on thirdpositionobejct", set->get<ChallengeLose>())
            .need("EnemyFinish on thirdpositionobejct", set->get<EnemyFinish>())
            .need("EnemyFinish2 on thirdpositionobejct", set->get<EnemyFinish2>())
            .need("a box volume on thirdpositionobejct", set->get<BoxCollider>());
    references.check(*this, "level1secondnoset");
}

} // namespace drovix
