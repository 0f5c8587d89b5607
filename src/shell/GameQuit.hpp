/*
 * Declares the menu component, whose button handlers share panel pointers, the sound toggle state
 * and the store.
 */
#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class Slider;
class Text;

// The main menu: Play, Garage, settings with volume and sound toggle, exit confirmation, outward links.
class GameQuit : public Component {
public:
    // The pointers below are not set by this class and must be assigned before start() runs.
    Text* Check_Coins = nullptr;
    Text* Check_Score = nullptr;
    Slider* myslider = nullptr;
    GameObject* ExitPannel = nullptr;
    GameObject* InternetAvaliability = nullptr;
    GameObject* SettingPannel = nullptr;
    GameObject* Loading_Pannel = nullptr;
    GameObject* Sound_ON_ICON = nullptr;
    GameObject* Sound_OFF_ICON = nullptr;
    int count = 0;
    // True until update() has applied the stored sound setting once.
    bool Check_Sound = true;
    bool CheckAd = false;

    void start() override;
    void update() override;

    void Play();
    void LoadScene();
    void Garage();
    void LoadScene1();
    void RateUS();
    void MoreGames();
    void Privacy();
    void CloseInternet();
    void Back_Internet();
    void Setting();
    void SettingBack();
    void SliderValueChanged(float value);
    void Sound_ON_OFF();
    void Exit();
    void Yes();
    void NO();

private:
    // Takes the name of a settings entry, not an address.
    void openLink(const char* settingsKey);
    void showSound(bool on);
};

} // namespace drovix
