/*
 * Runs the main menu: start() fills the coin, score and volume widgets from the store, update()
 * writes the slider back each frame, and the other methods mostly answer button presses. The
 * stored sound setting is applied in update(), after start() has unpaused the audio. Play and
 * Garage each show a loading panel and change scene in a delayed call.
 */
#include "shell/GameQuit.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

void GameQuit::start() {
    // Seeds a missing volume with full. The slider must take the stored value in start(), before
    // the first update() copies the slider back over it.
    if (!store().has("Volume")) store().setFloat("Volume", 1.0f);
    Audio::of(runtime()).setPaused(false);
    Check_Coins->text = std::to_string(store().getInt("Coins"));
    Check_Score->text = std::to_string(store().getInt("Score"));
    myslider->setValue(store().getFloat("Volume"));
    CheckAd = true;
    count = 0;
}

void GameQuit::update() {
    store().setFloat("Volume", myslider->value());
    if (!Check_Sound) return;
    const int sound = store().getInt("Sound");
    // 0 means sound on and 1 means off; another value leaves Check_Sound set, so the next frame
    // looks again.
    if (sound == 0 || sound == 1) {
        showSound(sound == 0);
        Check_Sound = false;
    }
}

void GameQuit::showSound(bool on) {
    Sound_ON_ICON->setActive(on);
    Sound_OFF_ICON->setActive(!on);
    Audio::of(runtime()).setPaused(!on);
}

void GameQuit::Play() {
    Loading_Pannel->setActive(true);
    // The 0.1 second wait has the loading panel up before the load begins.
    invoke("LoadScene", 0.1f, [this] { LoadScene(); });
}

void GameQuit::LoadScene() {
    // A car chosen earlier is kept, while the level and race keys are reset on each start.
    if (!store().has("Choose_Cars")) store().setInt("Choose_Cars", 1);
    store().setInt("Levels", 1);
    store().setInt("CLevel", 0);
    store().setInt("StartRace", 0);
    runtime().loadScene("Scene 1");
}

void GameQuit::Garage() {
    Loading_Pannel->setActive(true);
    invoke("LoadScene1", 0.1f, [this] { LoadScene1(); });
}

void GameQuit::LoadScene1() { runtime().loadScene("Garage"); }

void GameQuit::openLink(const char* settingsKey) {
    Services& services = runtime().services();
    // Offline, the notice panel takes the place of the page and nothing is opened.
    if (!services.online()) {
        InternetAvaliability->setActive(true);
        return;
    }
    services.urls->open(services.settings.string(settingsKey));
}

void GameQuit::RateUS() { openLink("links/store_page"); }
void GameQuit::MoreGames() { openLink("links/developer_page"); }
void GameQuit::Privacy() { openLink("links/privacy_page"); }
void GameQuit::CloseInternet() { InternetAvaliability->setActive(false); }
void GameQuit::Back_Internet() { InternetAvaliability->setActive(false); }
void GameQuit::Setting() { SettingPannel->setActive(true); }
void GameQuit::SettingBack() { SettingPannel->setActive(false); }

void GameQuit::SliderValueChanged(float value) { Audio::of(runtime()).setMasterVolume(value); }

void GameQuit::Sound_ON_OFF() {
    const bool switchOff = count == 0;
    store().setInt("Sound", switchOff ? 1 : 0);
    showSound(!switchOff);
    count = switchOff ? 1 : 0;
}

void GameQuit::Exit() { ExitPannel->setActive(true); }

void GameQuit::Yes() {
    runtime().setTimeScale(1.0f);
    CheckAd = true;
    runtime().quit();
}

void GameQuit::NO() {
    runtime().setTimeScale(1.0f);
    CheckAd = true;
    ExitPannel->setActive(false);
}

} // namespace drovix
