#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/EndScene.hpp"

#include <string>
#include <vector>

namespace drovix {

class Text;

// The finish and lose triggers of the challenge levels. The player's car crossing a trigger's volume
// stops the race clock, marks the player's row on the end board and, from the next frame, runs the end
// sequence: end camera and banner, car stopped at 1.5 s, end panel and track cleared away at 4 s, a
// video ad and the trigger object off at 4.2 s. Only one trigger of a line is live at a time; the
// opponents' finish watchers switch the line to the lose trigger.
class ChallengeEndPoint : public Component, public CollisionListener, public EndScene {
  public:
    GameObject* GameTime = nullptr; // the race clock, stopped by switching it off
    std::vector<Text*> Name;        // the end board; element 0 is the player's row
    std::vector<Text*> ShowTime;
    Text* LevelComplete_Text = nullptr;
    GameObject* Finsih_Point = nullptr; // the trigger's own object with its box volume
    GameObject* LevelComplete = nullptr;

    void onTriggerEnter(GameObject& other) override;
    void T1();
    void T3();
    void T2();
    void ShowAds();

    // Throws std::runtime_error naming every reference the level left unset.
    void requireReferences() const;

  protected:
    struct Timeline {
        bool endCameraAtCrossing; // no T1: its steps run at the crossing
        bool stopsCar;            // T3 makes the car's body kinematic
        bool adNeedsNetwork;      // no video is asked for without a network
    };
    explicit ChallengeEndPoint(Timeline timeline) : timeline_(timeline) {}

    virtual void markBoard() = 0;    // at the crossing, after the clock and the player's name
    virtual void showBanner() {}     // with the end camera
    virtual void showEndPanel() = 0; // at 4 s
    virtual void listOwnReferences(std::vector<std::string>& missing) const = 0;
    static void need(std::vector<std::string>& missing, const char* name, const void* reference);

  private:
    void endCamera();

    Timeline timeline_;
};

// When a finish trigger credits the result board (ScoreCheck on its own object) itself.
enum class ScoreCheckAt { Never, Crossing, EndPanel };

struct ChallengeFinishMember {
    Vec4 colour;            // of the player's row
    const char* playerTime; // written into the player's time, or null
    bool endCameraAtCrossing;
    bool stopsCar;
    ScoreCheckAt scoreCheck;
};

// A finish trigger: the player crossed before every opponent. Opponents crossing later no longer switch
// the line: every finish watcher on its object is switched off at the crossing.
class ChallengeFinish : public ChallengeEndPoint {
  public:
    GameObject* Finish_Particle = nullptr;
    GameObject* YouWin = nullptr;

    void start() override;

  protected:
    explicit ChallengeFinish(const ChallengeFinishMember& member, bool adNeedsNetwork = true);

    void markBoard() override;
    void showBanner() override;
    void showEndPanel() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;
    void stopWatchers();
    void showLevelComplete();

    const ChallengeFinishMember& member_;
};

class Challenge1FinishPoint : public ChallengeFinish {
  public:
    Challenge1FinishPoint();
};
class Challenge2FinishPoint : public ChallengeFinish {
  public:
    Challenge2FinishPoint();
};
class Challenge3FinishPoint : public ChallengeFinish {
  public:
    Challenge3FinishPoint();
};
class Challenge7FinishPoint : public ChallengeFinish {
  public:
    Challenge7FinishPoint();
};
// The checkpoint trial's finish: the board says "Win" in yellow and the result board counts at once.
class Challenge5FinishPoint : public ChallengeFinish {
  public:
    Challenge5FinishPoint();
};
// The time trial's finish: the car rolls on under the end camera; the result board counts at 4 s.
class Check10FinishPoints : public ChallengeFinish {
  public:
    Check10FinishPoints();
};

// The drift race's finish: crossing first wins only with `RequiredDriftPoint` drift points, counted
// at the crossing with the drift still running banked (the DriftManager on `DriftManagerCanvas`). A
// loss sends no completion event. A player who has not rated the game ("RateUs" other than 1) gets
// the rate-us dialog instead of the end panel.
class Challenge6FinishPoints : public ChallengeFinish {
  public:
    Challenge6FinishPoints();

    int RequiredDriftPoint = 0;
    GameObject* DriftManagerCanvas = nullptr;
    GameObject* DriftPoints = nullptr;
    GameObject* Challenge6 = nullptr; // the level object
    GameObject* RateUS_Pannel = nullptr;
    GameObject* YouLose = nullptr;
    GameObject* Win = nullptr;
    GameObject* Lose = nullptr;

  protected:
    void markBoard() override;
    void showBanner() override {}
    void showEndPanel() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;

  private:
    bool won_ = false;
};

// A lose trigger: live once an opponent has crossed, it turns the end panel's heading to the loss as
// soon as it starts.
class ChallengeLose : public ChallengeEndPoint {
  public:
    GameObject* YouLose = nullptr;
    GameObject* Win = nullptr;
    GameObject* Loose = nullptr;

    void start() override;

  protected:
    // `forgets`: a saved key deleted when the trigger goes live, or null.
    ChallengeLose(const char* forgets, bool adNeedsNetwork);

    void markBoard() override;
    void showBanner() override;
    void showEndPanel() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;

    int highlightRow_ = 0; // the row of ShowTime marked for the player

  private:
    const char* forgets_;
};

// Level 1's: losing starts its opponent board over.
class Challenge1LoosePoint : public ChallengeLose {
  public:
    Challenge1LoosePoint();
    int& ShowIndex3 = highlightRow_;
};
class Challenge2LoosePoint : public ChallengeLose {
  public:
    Challenge2LoosePoint();
    int& ShowIndex2 = highlightRow_;
};
class Challenge3LoosePoint : public ChallengeLose {
  public:
    Challenge3LoosePoint();
    int& ShowIndex2 = highlightRow_;
};
class Challenge7LoosePoint : public ChallengeLose {
  public:
    Challenge7LoosePoint();
    int& ShowIndex2 = highlightRow_;
};
// The drift race's: the drift display goes at the crossing and the level object under the end panel.
class Challenge6LoosePoints : public ChallengeLose {
  public:
    Challenge6LoosePoints();
    int& ShowIndex2 = highlightRow_;
    GameObject* DriftManager_Canvas = nullptr;
    GameObject* Challenge6 = nullptr;

  protected:
    void markBoard() override;
    void showEndPanel() override;
    void listOwnReferences(std::vector<std::string>& missing) const override;
};

} // namespace drovix
