/*
 * Runs the race's menu buttons through saved store values, persistent flags and short named
 * delays. While Check_Levels is up, update makes the selection panel follow "Levels"; CheckLevels
 * ends that window a second later. Pause and Resume mirror each other, with the freeze itself left
 * to ShowAds. Restart and MainMenu write the store first, put up the Loading overlay, then change
 * scene 0.1 s later, so the next scene starts from the values saved here.
 */
#include "levels/ButtonsCode.hpp"

#include "ads/TorvaneAdsManager.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

ButtonsCodeFlags& ButtonsCode::flags() const { return runtime().state<ButtonsCodeFlags>(); }

// A saved 0 means sound is on; another value means off.
bool ButtonsCode::soundOn() const { return store().getInt("Sound") == 0; }

// Does nothing when there is no ads manager, so callers need no check of their own.
void ButtonsCode::callAds(void (TorvaneAdsManager::*operation)()) {
    if (TorvaneAdsManager* ads = TorvaneAdsManager::Instance(runtime())) (ads->*operation)();
}

void ButtonsCode::hideBannerIfOnline() {
    if (runtime().services().online()) callAds(&TorvaneAdsManager::HideSmallBanner);
}

void ButtonsCode::awake() { Audio::of(runtime()).setMasterVolume(store().getFloat("Volume")); }

void ButtonsCode::start() {
    store().remove("Score_Current");
    // The flags outlive the scene, so each start raises them again whatever the last scene left.
    flags().CheckCam = true;
    runtime().setTimeScale(1.0f);
    callAds(&TorvaneAdsManager::HideSmallBanner);
    flags().Check_Levels = true;
    invoke("Check2", 0.5f, [this] { Check2(); });
}

void ButtonsCode::Check2() { runtime().setTimeScale(1.0f); }

void ButtonsCode::update() {
    if (!flags().Check_Levels) return;
    LevelsPannel->setActive(store().getInt("Levels") == 1);
    invoke("CheckLevels", 1.0f, [this] { CheckLevels(); });
}

void ButtonsCode::CheckLevels() { flags().Check_Levels = false; }

void ButtonsCode::Pause() {
    // Resume tests the same flag before it turns the camera back on.
    if (flags().CheckCam) CameraRendering->get<Camera>()->setEnabled(false);
    ControlButtons->setActive(false);
    Drift_Canvas->get<Canvas>()->setEnabled(false);
    if (soundOn()) Audio::of(runtime()).setPaused(true);
    PausePannel->setActive(true);
    // The game freezes only after the pause panel has appeared.
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
}

void ButtonsCode::ShowAds() {
    runtime().setTimeScale(0.0f);
    if (!runtime().services().online()) return;
    callAds(&TorvaneAdsManager::ShowSmallBanner);
    callAds(&TorvaneAdsManager::ShowVideoIfReady);
}

void ButtonsCode::Resume() {
    // A Resume within the pause's first 0.2 s must not be followed by the freeze.
    cancelInvoke("ShowAds");
    Drift_Canvas->get<Canvas>()->setEnabled(true);
    runtime().state<Press_Gas_BrakeFlags>().NOSOUT = false;
    hideBannerIfOnline();
    ControlButtons->setActive(true);
    if (flags().CheckCam) CameraRendering->get<Camera>()->setEnabled(true);
    ChaseCamera->setActive(true);
    if (soundOn()) Audio::of(runtime()).setPaused(false);
    PausePannel->setActive(false);
    runtime().setTimeScale(1.0f);
}

void ButtonsCode::Restart() {
    hideBannerIfOnline();
    if (soundOn()) Audio::of(runtime()).setPaused(false);
    // Makes update apply "Levels" again, and the 0 saved next closes the panel. "CLevel" is left
    // alone, so RestartCode brings the same level back.
    flags().Check_Levels = true;
    store().setInt("Levels", 0);
    runtime().setTimeScale(1.0f);
    store().setInt("next_level", 1);
    Loading->setActive(true);
    invoke("Restart_Wait", 0.1f, [this] { Restart_Wait(); });
}

void ButtonsCode::Restart_Wait() {
    runtime().setTimeScale(1.0f);
    runtime().loadScene("Scene 1");
}

void ButtonsCode::MainMenu() {
    hideBannerIfOnline();
    Loading->setActive(true);
    flags().Check_Levels = true;
    store().setInt("Levels", 0);
    // With 0 here RestartCode activates no level, as it accepts 1 to kLevelCount.
    store().setInt("CLevel", 0);
    runtime().setTimeScale(1.0f);
    if (soundOn()) Audio::of(runtime()).setPaused(false);
    invoke("GoToMainMenu", 0.1f, [this] { GoToMainMenu(); });
}

void ButtonsCode::GoToMainMenu() { runtime().loadScene("Loading"); }

void ButtonsCode::Back_Internet() { InternetAvaliability->setActive(false); }

} // namespace drovix
