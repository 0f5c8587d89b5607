#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class TorvaneAdsManager;

// Shared by every ButtonsCode, kept across scene loads.
struct ButtonsCodeFlags {
    bool CheckCam = false;
    bool Check_Levels = false;
};

// The in-race menu: opens or closes the level selection by "Levels" while a scene starts, and serves the
// pause button and the pause, game-over and level-complete panels.
class ButtonsCode : public Component {
  public:
    GameObject* ControlButtons = nullptr;
    GameObject* Drift_Canvas = nullptr;
    GameObject* CameraRendering = nullptr;
    GameObject* ChaseCamera = nullptr;
    GameObject* PausePannel = nullptr;
    GameObject* LevelsPannel = nullptr;
    GameObject* Loading = nullptr;
    GameObject* InternetAvaliability = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void Check2();
    void CheckLevels();
    void Pause();
    void ShowAds();
    void Resume();
    void Restart();
    void Restart_Wait();
    void MainMenu();
    void GoToMainMenu();
    void Back_Internet();

  private:
    ButtonsCodeFlags& flags() const;
    bool soundOn() const;
    void callAds(void (TorvaneAdsManager::*operation)());
    void hideBannerIfOnline();
};

} // namespace drovix
