/*
 * Switches scenery, camera range and a saved value, either when a level starts or when the
 * player's car touches a trigger. Other cars are filtered out by tag. Each component can also
 * check its references beforehand, since the handlers use them without testing.
 */
#include "race/SceneTriggers.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

namespace {

bool isPlayer(const GameObject& other) { return other.tag() == "Player"; }

} // namespace

void CheckEnvironment::start() {
    // Deferred even at zero delay, so the scenery is switched outside start itself.
    invoke("T1", 0.0f, [this] { T1(); });
}

void CheckEnvironment::T1() {
    City1->setActive(true);
    Mountain->setActive(true);
}

void Check_Track::start() {
    Track_T->setActive(true);
    Next_T->setActive(true);
    Track_F->setActive(false);
    Next_F->setActive(false);
}

void PlayerEnter::onTriggerEnter(GameObject& other) {
    if (isPlayer(other)) Cam_Far->get<Camera>()->farClip = kFar;
}

void PlayerEnter::onTriggerExit(GameObject& other) {
    if (!isPlayer(other)) return;
    // Only the far clip goes back on a new entry; the city objects switched on here are not
    // switched off again by this component.
    Cam_Far->get<Camera>()->farClip = kNear;
    City1->setActive(true);
    City2->setActive(true);
}

void ObjectDeactivator::onTriggerEnter(GameObject& other) {
    if (isPlayer(other)) Target->setActive(false);
}

void SavedKeyTrigger::onTriggerEnter(GameObject& other) {
    // Repeated touches store the same 1, so they do no harm.
    if (isPlayer(other)) store().setInt(Key, 1);
}

void CheckEnvironment::requireReferences() const {
    References().need("City1", City1).need("Mountain", Mountain).check(*this, "CheckEnvironment");
}

void Check_Track::requireReferences() const {
    References()
        .need("Track_T", Track_T)
        .need("Track_F", Track_F)
        .need("Next_T", Next_T)
        .need("Next_F", Next_F)
        .check(*this, "Check_Track");
}

void PlayerEnter::requireReferences() const {
    // The camera is what the handlers need, so an object without one is reported just like a
    // missing object.
    References()
        .need("Cam_Far", Cam_Far ? Cam_Far->get<Camera>() : nullptr)
        .need("City1", City1)
        .need("City2", City2)
        .check(*this, "PlayerEnter");
}

void ObjectDeactivator::requireReferences() const {
    References().need("Target", Target).check(*this, "ObjectDeactivator");
}

void SavedKeyTrigger::requireReferences() const {
    // `need` tests only for null, so an empty key is turned into null to be reported.
    References().need("Key", Key.empty() ? nullptr : &Key).check(*this, "SavedKeyTrigger");
}

} // namespace drovix
