#pragma once

#include "challenges/ChallengeBoostFlags.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace drovix {

struct OpponentBoard;
class Text;
class VehicleController;

// The fields each member names in its own way, for the message about a missing reference; a null name:
// the member has no such field.
struct ChallengeFieldNames {
    const char* title;       // the title text
    const char* titleString; // the string written into it
    const char* carSpeed;    // the player's car model carrying CarSpeed
    const char* startCam;
    const char* clock;
    const char* positions; // the position displays
    const char* panel;     // the pre-race panel
};

// What sets one controller class apart from the pattern. Counts n mean elements 0 .. n-1.
struct ChallengeMember {
    bool ChallengeBoostFlags::*carBoost;
    int shownAtEntry;       // PlayerWith_Opponent
    int carsAtEntry;        // opponent cars activated by the level-selection entry and by AI_Check
    int positionsAtRelease; // position displays shown again at the release
    int topSpeeds;          // opponent cars given AICars_Speed1 .. at the release
    bool nitroAtRelease;    // the car launches on nitro
    int driven;             // opponent cars switched on by AICar
    bool positionTracking;  // the release switches on PositionManager on the player's and the driven cars
    const OpponentBoard* board;
    bool viewBeforeRelease; // T2_ switches the chase view on half a second before the release
    bool worldStartPose;    // the camera rig's start pose is in world coordinates
    bool panelResumes;      // the pre-race panel's button also sets time scale 1
    bool boostEnablesNitro; // T3 enables NOS_Boost
    ChallengeFieldNames names;
};

// The challenge level controller: a level object's entry (from the selection screen or from Next /
// Restart), the countdown and the release of the player's car and the opponents on a fixed timeline.
// Eight classes derive from it, each a member table and its own names for a few fields; the level-type
// steps they add are the hooks atEntry and atRelease.
//
// Timeline from the level selection: entry at 0, T1 at 4 s, T2_ at 5 s, the release T2 at 5.5 s, AICar
// one frame later. From Next or Restart the entry shows the pre-race panel and the timeline starts at
// its button.
class ChallengeController : public Component {
  public:
    GameObject* Car = nullptr; // vehicle controller, body, and in some levels PositionManager
    GameObject* CameraSpeedEffect = nullptr;
    std::array<GameObject*, 5> NOS_Effect{};
    GameObject* Gas = nullptr;
    GameObject* NOS = nullptr;        // the nitro pedal button
    GameObject* NOS_Script = nullptr; // carries NOS_Boost
    GameObject* Start321 = nullptr;
    GameObject* ChaseCameraObject = nullptr;
    GameObject* ChaseCameraView = nullptr; // carries the chase camera's Camera
    Transform* ChaseCameraPosition = nullptr;
    float Position_X = 0, Position_Y = 0, Position_Z = 0;
    float Rotation_X = 0, Rotation_Y = 0, Rotation_Z = 0;
    GameObject* MapCamera = nullptr;
    GameObject* Control = nullptr;
    GameObject* Arrows = nullptr;
    std::vector<GameObject*> AICars;
    std::vector<GameObject*> PlayerWith_Opponent;
    std::vector<Text*> OpponentNames;
    std::vector<Text*> ShowTime;
    Text* Level_Description_Pause = nullptr;
    std::string Data;

    const ChallengeMember& member() const { return member_; }

    void awake() override;
    void start() override;

    void AI_Check();
    void T1();
    void T2_();
    void T2();
    void CameraShift();
    void AICar();
    void T3();
    void Boost_ON();

    // Sets AICars_Speed1 .. for the first `opponents` cars (as far as the member sets top speeds); the
    // returned call is what the level selection's speed override of this level reaches.
    void overrideTopSpeeds(float kmh, int opponents);
    std::function<void(float)> speedOverrideTarget(int opponents);

    // Throws std::runtime_error naming every reference the level left unset, so that a level built
    // without one fails when the scene is built rather than mid-race.
    void requireReferences() const;

  protected:
    explicit ChallengeController(const ChallengeMember& member) : member_(member) {}

    // Steps of a member's own, run right after the level-start event and first thing in the release.
    virtual void atEntry() {}
    virtual void atRelease() {}
    virtual void listOwnReferences(std::vector<std::string>& /*missing*/) const {}
    static void need(std::vector<std::string>& missing, const char* name, const void* reference);
    // A reference set, but to an object without the component the controller will use on it.
    template <class T>
    static void needOn(std::vector<std::string>& missing, const char* name, const GameObject* object,
                       const char* component) {
        if (object && !object->get<T>()) missing.push_back(std::string(name) + " (no " + component + ")");
    }

    // The entry choice: "next_level" 1 runs the next-level entry, otherwise "Play_Level" 1 the
    // level-selection entry; each key is reset after use. With neither the level stays as placed.
    void chooseEntry();
    void enterFromNextLevel();
    void enterFromLevelSelection();
    void pressPanel();
    void placeStartPose();
    VehicleController& playerCar() const;

    // Fields each member names itself (aliased by the member classes).
    Text* titleText_ = nullptr;
    std::string titleString_;
    GameObject* carSpeed_ = nullptr;
    GameObject* startCam_ = nullptr;
    GameObject* clock_ = nullptr;
    std::vector<GameObject*> positions_;
    GameObject* panel_ = nullptr;
    std::array<float, 4> speeds_{};

  private:
    void enter(bool fromNextLevel);
    void setCarBoost();

    const ChallengeMember& member_;
};

} // namespace drovix
