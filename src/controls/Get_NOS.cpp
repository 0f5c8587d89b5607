/*
 * Runs a pickup as a timed cycle. The player's touch silences the trigger, hides the mesh, starts
 * the sound and effect and raises the nitro level; T1 and T2, chained by invoke, then rearm the
 * trigger about 2.5 s later and swap the active group from Nitro1 to Nitro2. Two smaller triggers
 * swap or remove a group at once, with no timer.
 */
#include "controls/Get_NOS.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"

#include <algorithm>
#include <array>

namespace drovix {

void Get_NOS::start() { Nitro_Check = true; }

void Get_NOS::spawnEffect() {
    GameObject& effect = NosPickupEffect(scene());
    effect.transform().setPosition(transform().position());
    effect.transform().setRotation(transform().rotation());
    // The callback keeps a ref and tests it, so an effect that is already gone after 4 s is
    // skipped.
    invoke("DestroyEffect", kEffectSeconds, [this, copy = effect.ref()] {
        if (copy) scene().destroy(*copy);
    });
}

void Get_NOS::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    gameObject().get<AudioSource>()->setEnabled(true);
    gameObject().get<BoxCollider>()->setEnabled(false);
    gameObject().get<MeshRenderer>()->setEnabled(false);
    spawnEffect();
    if (Nitro_Check) {
        const float level = playerCar->nitroLevel();
        // A level of 30 becomes 80, while 50 or more goes straight to 100, so the sum needs no
        // clamp.
        playerCar->setNitroLevel(level < kTopUp ? level + kTopUp : kFull);
        Nitro_Check = false;
    }
    invoke("T1", 0.5f, [this] { T1(); });
}

void Get_NOS::T1() {
    gameObject().get<MeshRenderer>()->setEnabled(false);
    invoke("T2", 2.0f, [this] { T2(); });
}

void Get_NOS::T2() {
    gameObject().get<AudioSource>()->setEnabled(false);
    gameObject().get<BoxCollider>()->setEnabled(true);
    Nitro_Check = true;
    Nitro1->setActive(false);
    Nitro2->setActive(true);
}

void NOS_Release::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    Nitro1->setActive(false);
    Nitro2->setActive(true);
}

void NOS_Enemy::onTriggerEnter(GameObject& other) {
    static constexpr std::array<std::string_view, 4> kOpponents = {"Enemy", "Enemy2", "Enemy3", "Enemy4"};
    if (std::find(kOpponents.begin(), kOpponents.end(), other.tag()) != kOpponents.end())
        Nitro1->setActive(false);
}

} // namespace drovix
