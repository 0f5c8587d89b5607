#pragma once

#include "challenges/ChallengeController.hpp"

namespace drovix {

// The eight challenge level controllers. Each is the pattern of ChallengeController with its member
// row (Challenges.cpp), its own names for the fields it names differently, its entry and button
// handlers under the names the scene binds, and the steps of its level type.

// Level 1: the race against two opponents, behind the tutorial the first time.
class Challenge_1 : public ChallengeController {
  public:
    Challenge_1();
    Text*& Level_Description_Pause_no = titleText_;
    std::string& Data_Title = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& StartCam = startCam_;
    GameObject*& G_Time = clock_;
    std::vector<GameObject*>& Opponent_Poition = positions_;
    GameObject*& Challenge_Pannel = panel_;
    float& AICars_Speed1 = speeds_[0];
    float& AICars_Speed2 = speeds_[1];
    GameObject* tutorialpanel = nullptr;

    // No entry choice: the tutorial until it has been watched, then the level-selection entry.
    void start() override;
    void Challenge1_FirstCode();
    void Continue() { pressPanel(); }

  protected:
    void listOwnReferences(std::vector<std::string>& missing) const override;
};

// Levels 2 and 12: races against three opponents.
class Challenge_2 : public ChallengeController {
  public:
    Challenge_2();
    Text*& Level_Description_No = titleText_;
    std::string& Data_No = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& G_Time = clock_;
    std::vector<GameObject*>& Opponent_Poition = positions_;
    GameObject*& Challenge_Pannel = panel_;
    float& AICars_Speed1 = speeds_[0];
    float& AICars_Speed2 = speeds_[1];
    float& AICars_Speed3 = speeds_[2];

    void challenge2_fromnextlevel() { enterFromNextLevel(); }
    void challenge2_fromlevelselection() { enterFromLevelSelection(); }
    void Continue() { pressPanel(); }
};

// Levels 3, 9, 13, 15: head-to-head; the opponent keeps its own top speed.
class Challenge3 : public ChallengeController {
  public:
    Challenge3();
    Text*& level_description_title = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& G_Time = clock_;
    std::vector<GameObject*>& Opponent_Position = positions_;
    GameObject*& Challenge_Pannel = panel_;

    void challenge3_fromnextlevel() { enterFromNextLevel(); }
    void challenge3_fromlevelselection() { enterFromLevelSelection(); }
    void Continue() { pressPanel(); }
};

// Levels 4, 8, 11: elimination races against four opponents, every car tracked by PositionManager.
class Challenge4 : public ChallengeController {
  public:
    Challenge4();
    Text*& level_description_title = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& StartCam = startCam_;
    GameObject*& Timer = clock_; // carries the elimination clock
    std::vector<GameObject*>& Opponent_Poition = positions_;
    GameObject*& Eliminated_Pannel = panel_;
    float& AICars_Speed1 = speeds_[0];
    float& AICars_Speed2 = speeds_[1];
    float& AICars_Speed3 = speeds_[2];
    float& AICars_Speed4 = speeds_[3];

    void challenge4_fromnextlevel() { enterFromNextLevel(); }
    void challenge4_fromlevelselection() { enterFromLevelSelection(); }
    void Eliminated_Press() { pressPanel(); }
    bool Check_ = false; // keep the trackers' knockout switch on

    // 0.1 s after the release, once every car's tracker has started (and cleared the switch).
    void Challenge4_Knockout() { Check_ = true; }
    void T1_() { Check_ = false; }
    void update() override;

  protected:
    void atEntry() override;
    void atRelease() override;
};

// Level 5: the checkpoint trial, alone against the clock on `Timer`.
class Challenge5 : public ChallengeController {
  public:
    Challenge5();
    Text*& level_description_title = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor1 = carSpeed_;
    GameObject*& StartCam = startCam_;
    GameObject*& Timer = clock_;
    GameObject*& CheckPointsPannel = panel_;
    Text* ShowCheckPoints = nullptr;
    GameObject* Smoke = nullptr;

    void challenge5_Fromnextlevel() { enterFromNextLevel(); }
    void challenge5_Fromlevelselection() { enterFromLevelSelection(); }
    void CheckPoints_Press() { pressPanel(); }

  protected:
    void atEntry() override;
    void atRelease() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;
};

// Levels 6 and 14: drift races against three opponents, the drift scorer running from the entry.
class Challenge6 : public ChallengeController {
  public:
    Challenge6();
    Text*& level_description_text = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& StartCam = startCam_;
    GameObject*& G_Time = clock_;
    std::vector<GameObject*>& Opponent_Poition = positions_;
    GameObject*& Challenge6_Pannel = panel_;
    float& AICars_Speed1 = speeds_[0];
    float& AICars_Speed2 = speeds_[1];
    float& AICars_Speed3 = speeds_[2];
    GameObject* Drift_Manager_Pannel = nullptr; // DriftManager and the score display's Canvas
    GameObject* DriftPoints = nullptr;

    void challenge6_Fromnextlevel() { enterFromNextLevel(); }
    void challenge6_Fromlevelselection() { enterFromLevelSelection(); }
    void Continue() { pressPanel(); }

  protected:
    void atEntry() override;
    void atRelease() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;
};

// Level 7: the race against four opponents, tracked by PositionManager but never knocked out.
class Challenge7 : public ChallengeController {
  public:
    Challenge7();
    Text*& level_description_title = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor = carSpeed_;
    GameObject*& Timer = clock_;
    std::vector<GameObject*>& Opponent_Poition = positions_;
    GameObject*& Challenge_Pannel = panel_;
    float& AICars_Speed1 = speeds_[0];
    float& AICars_Speed2 = speeds_[1];
    float& AICars_Speed3 = speeds_[2];
    float& AICars_Speed4 = speeds_[3];

    void Challenge7_Fromnextlevel() { enterFromNextLevel(); }
    void Challenge7_Fromlevelselection() { enterFromLevelSelection(); }
    void Continue() { pressPanel(); }
};

// Level 10: the time trial with the fence-hit limit; the player's trackers are off.
class Challenge10 : public ChallengeController {
  public:
    Challenge10();
    Text*& level_decription_title = titleText_;
    std::string& data_title = titleString_;
    GameObject*& Vantor1 = carSpeed_;
    GameObject*& StartCam = startCam_;
    GameObject*& Timer = clock_;
    GameObject*& CheckPointsPannel = panel_;
    GameObject* Vantor = nullptr; // carries the trackers switched off at entry
    GameObject* Hits_Pannel = nullptr;
    GameObject* HitBoundayON = nullptr;
    GameObject* HitBoundayOFF = nullptr;

    void Challenge10_Fromnextlevel() { enterFromNextLevel(); }
    void Challenge10_Fromlevelselection() { enterFromLevelSelection(); }
    void CheckPoints_Press() { pressPanel(); }

  protected:
    void atEntry() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;
};

} // namespace drovix
