/*
 * Steps shared by the finish and lose lines and the race clock: switching cameras, clearing the
 * track, counting attempts, paying coins, reporting a completed level and asking for a video. The
 * structs hold only scene pointers and the functions keep no state of their own, so callers choose
 * the order. Both need methods must have passed before the switching methods run, because those
 * dereference the pointers unchecked.
 */
#include "race/EndScene.hpp"

#include "ads/TorvaneAdsManager.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void RaceTrack::clearTrack(Runtime& runtime) const {
    Audio::of(runtime).setPaused(true);
    Vantor->setActive(false);
    Track1->setActive(false);
    Track_Env->setActive(false);
}

void RaceTrack::need(References& references) const {
    references.need("Vantor", Vantor).need("Track1", Track1).need("Track_Env", Track_Env);
}

void EndScene::need(References& references) const {
    // This need hides the one in RaceTrack, so the base call is what brings the car and the track
    // into the check.
    RaceTrack::need(references);
    references.need("AudioListener1", AudioListener1)
        .need("AudioListener2", AudioListener2)
        .need("ChaseCamera", ChaseCamera)
        .need("End_Camera", End_Camera)
        .need("MapCamera", MapCamera)
        .need("ControlPannel", ControlPannel);
}

void EndScene::showEndCamera() const {
    // The first listener goes off before the second comes on, so this switch does not leave both
    // enabled in between.
    AudioListener1->get<AudioListener>()->setEnabled(false);
    AudioListener2->get<AudioListener>()->setEnabled(true);
    ChaseCamera->setActive(false);
    End_Camera->setActive(true);
    MapCamera->setActive(false);
    ControlPannel->setActive(false);
}

void EndScene::stopCar() const { Vantor->get<Rigidbody>()->setKinematic(true); }

void countAttempt(Store& store) { store.addInt("deathCount", 1); }

void payCoins(Store& store, int coins) { store.addInt("Coins", coins); }

// Both values are read from the store at the time of the call, so an attempt counted at the
// level's start is already in "deaths".
void sendLevelComplete(Runtime& runtime, const std::string& event) {
    const Store& store = runtime.store();
    runtime.services().analytics->event(
        event, {{"level_index", store.getInt("CLevel")}, {"deaths", store.getInt("deathCount")}});
}

void requestVideo(Runtime& runtime, bool onlyOnline) {
    // With `onlyOnline` false the network state is not asked at all; without an ad manager the
    // request is dropped.
    if (onlyOnline && !runtime.services().online()) return;
    if (TorvaneAdsManager* ads = TorvaneAdsManager::Instance(runtime)) ads->ShowVideoIfReady();
}

} // namespace drovix
