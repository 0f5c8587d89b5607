/*
 * Takes a challenge level from entry through the countdown to the moment the player may drive. A
 * flag in the store picks one of two entries: one starts the countdown at once, the other waits
 * for pressPanel. Both then meet in T1, which places the camera and schedules T2, which releases
 * the player's car and sets the opponents going. member_ describes how the levels differ: counts,
 * options and which boost flag is theirs. The steps use their references without tests, so
 * requireReferences has to pass before they run.
 */
#include "challenges/ChallengeController.hpp"

#include "challenges/OpponentBoard.hpp"
#include "controls/NOS_Boost.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "garage/CarSpeed.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "race/PositionManager.hpp"

#include <algorithm>
#include <stdexcept>

namespace drovix {

namespace {

// The list must hold at least `count` objects, none of them null; requireReferences checks this
// with the same counts. Objects past the count keep their state, and a count of 0 changes nothing.
void showFirst(const std::vector<GameObject*>& objects, int count) {
    for (int i = 0; i < count; ++i)
        objects[static_cast<std::size_t>(i)]->setActive(true);
}

// The component must exist on the object, since the result of get is used without a test.
template <class T> void enableOn(GameObject* object, bool enabled = true) {
    object->get<T>()->setEnabled(enabled);
}

} // namespace

VehicleController& ChallengeController::playerCar() const { return *Car->get<VehicleController>(); }

void ChallengeController::awake() { playerCar().canControl = false; }

void ChallengeController::start() { chooseEntry(); }

// next_level wins when both flags are 1, and Play_Level then stays set. Each flag is cleared only
// after its entry has run. With neither set nothing is entered, and the car stays without control,
// as awake left it.
void ChallengeController::chooseEntry() {
    if (store().getInt("next_level") == 1) {
        enterFromNextLevel();
        store().setInt("next_level", 0);
    } else if (store().getInt("Play_Level") == 1) {
        enterFromLevelSelection();
        store().setInt("Play_Level", 0);
    }
}

void ChallengeController::enterFromNextLevel() { enter(true); }

void ChallengeController::enterFromLevelSelection() { enter(false); }

// Both entries share the setup down to showing the car. After that, the entry from the next level
// only schedules the opponents and returns, leaving the countdown to pressPanel, while the entry
// from level selection shows them at once and starts the countdown itself.
void ChallengeController::enter(bool fromNextLevel) {
    for (GameObject* p : positions_)
        p->setActive(true);
    titleText_->text = titleString_;
    Level_Description_Pause->text = Data;
    runtime().services().analytics->event("level_start_V35", {{"level_index", store().getInt("CLevel")}});
    atEntry();
    if (member_.board) member_.board->rotate(store(), OpponentNames, ShowTime);
    showFirst(PlayerWith_Opponent, member_.shownAtEntry);
    Arrows->setActive(true);
    if (fromNextLevel) {
        panel_->setActive(true);
        if (startCam_) startCam_->setActive(true);
    }
    setCarBoost();
    ChaseCameraObject->setActive(true);
    playerCar().canControl = false;
    runtime().setTimeScale(1.0f);
    Car->setActive(true);
    if (fromNextLevel) {
        // The opponents appear now; the countdown waits for the panel's button.
        invoke("AI_Check", 0.1f, [this] { AI_Check(); });
        return;
    }
    showFirst(AICars, member_.carsAtEntry);
    if (startCam_) startCam_->setActive(false);
    Start321->setActive(true);
    playerCar().canControl = false;
    // T1 follows after 4 s and T2 1.5 s after that, so the player gets control 5.5 s after the
    // countdown appears.
    invoke("T1", 4.0f, [this] { T1(); });
}

// carBoost is a pointer to a member, so one line sets whichever flag belongs to this level. The
// flags live in the runtime's state, where T3 reads this one back.
void ChallengeController::setCarBoost() { runtime().state<ChallengeBoostFlags>().*member_.carBoost = true; }

void ChallengeController::AI_Check() {
    runtime().setTimeScale(1.0f);
    showFirst(AICars, member_.carsAtEntry);
}

// Picks up where the entry from the next level stopped: from here on the steps are those at the
// end of enter, with the same 4 s before T1.
void ChallengeController::pressPanel() {
    if (member_.panelResumes) runtime().setTimeScale(1.0f);
    Start321->setActive(true);
    playerCar().canControl = false;
    if (startCam_) startCam_->setActive(false);
    panel_->setActive(false);
    invoke("T1", 4.0f, [this] { T1(); });
}

// The same six numbers mean a place in the world for some levels and a place relative to the
// camera's parent for others, so worldStartPose has to match how the numbers were measured.
void ChallengeController::placeStartPose() {
    const Vec3 position{Position_X, Position_Y, Position_Z};
    const Vec3 angles{Rotation_X, Rotation_Y, Rotation_Z};
    if (member_.worldStartPose) {
        ChaseCameraPosition->setPosition(position);
        ChaseCameraPosition->setEulerAngles(angles);
    } else {
        ChaseCameraPosition->setLocalPosition(position);
        ChaseCameraPosition->setLocalEulerAngles(angles);
    }
}

// The body is handed to the physics here, yet canControl stays false until CameraShift, so the car
// can settle but not be driven.
void ChallengeController::T1() {
    placeStartPose();
    Car->get<Rigidbody>()->setKinematic(false);
    invoke("T2", 1.5f, [this] { T2(); });
    // Turns the camera view on 1 s after T1, half a second before T2. Without this option the view
    // comes on in CameraShift, which enables it in either case.
    if (member_.viewBeforeRelease) invoke("T2_", 1.0f, [this] { T2_(); });
}

void ChallengeController::T2_() { enableOn<Camera>(ChaseCameraView); }

void ChallengeController::T2() {
    // Runs first, so that speeds changed here through overrideTopSpeeds still reach the cars in
    // the loop below.
    atRelease();
    MapCamera->setActive(true);
    Control->setActive(true);
    showFirst(positions_, member_.positionsAtRelease);
    playerCar().setEnabled(true);
    if (member_.positionTracking) enableOn<PositionManager>(Car);
    clock_->setActive(true);
    // speeds_ and AICars go by the same index, so both need at least topSpeeds entries.
    for (int i = 0; i < member_.topSpeeds; ++i)
        AICars[static_cast<std::size_t>(i)]->get<VehicleController>()->setTopSpeed(
            speeds_[static_cast<std::size_t>(i)]);
    // The nitro pedal counts as pressed from here until T3 lets go of it.
    if (member_.nitroAtRelease) NOS->get<PedalButton>()->pressed = true;
    CameraShift();
    if (member_.driven > 0) invoke("AICar", 0.0f, [this] { AICar(); });
}

void ChallengeController::CameraShift() {
    Car->get<Rigidbody>()->setKinematic(false);
    Start321->setActive(false);
    playerCar().canControl = true;
    enableOn<Camera>(ChaseCameraView);
    ChaseCameraObject->setActive(true);
}

// Sets the first `driven` opponents moving. They may already be visible, since carsAtEntry is a
// separate count, but their controller and driver are enabled only here.
void ChallengeController::AICar() {
    for (int i = 0; i < member_.driven; ++i) {
        GameObject* car = AICars[static_cast<std::size_t>(i)];
        enableOn<VehicleController>(car);
        enableOn<AIDriver>(car);
        if (member_.positionTracking) enableOn<PositionManager>(car);
    }
}

// Only reads the level's boost flag and does not clear it. The pedal is let go at the end whether
// or not the flag was set.
void ChallengeController::T3() {
    if (runtime().state<ChallengeBoostFlags>().*member_.carBoost) {
        enableOn<CarSpeed>(carSpeed_);
        for (GameObject* effect : NOS_Effect)
            effect->setActive(false);
        CameraSpeedEffect->setActive(false);
        if (member_.boostEnablesNitro) enableOn<NOS_Boost>(NOS_Script);
    }
    NOS->get<PedalButton>()->pressed = false;
}

// Unlike T3, this does not ask for the level's boost flag, and it passes the boost on through a
// flag in the runtime's state.
void ChallengeController::Boost_ON() {
    enableOn<CarSpeed>(carSpeed_);
    runtime().state<Press_Gas_BrakeFlags>().BoostEffect = true;
}

// Changes the stored speeds only; T2 is what hands them to the cars, so a call after T2 does not
// reach them. The count is capped by topSpeeds: 5 opponents with topSpeeds 3 change three entries.
void ChallengeController::overrideTopSpeeds(float kmh, int opponents) {
    const int count = std::min(opponents, member_.topSpeeds);
    for (int i = 0; i < count; ++i)
        speeds_[static_cast<std::size_t>(i)] = kmh;
}

// The callback may be called late, so it tests its ref to the controller first and does nothing
// once that is empty.
std::function<void(float)> ChallengeController::speedOverrideTarget(int opponents) {
    return [self = ref<ChallengeController>(), opponents](float kmh) {
        if (self) self->overrideTopSpeeds(kmh, opponents);
    };
}

// A null name means that this kind of level has no such field, so its absence is not reported.
void ChallengeController::need(std::vector<std::string>& missing, const char* name, const void* reference) {
    if (name && !reference) missing.emplace_back(name);
}

// Collects everything that is missing before it throws, so one message lists all the gaps in a
// level.
void ChallengeController::requireReferences() const {
    std::vector<std::string> missing;
    const auto require = [&](const char* name, const void* reference) { need(missing, name, reference); };
    const auto needFirst = [&](const char* name, const auto& list, std::size_t count) {
        // A list that is too short and a null entry are reported alike, by index: two cars where
        // three are needed give "AICars[2]".
        for (std::size_t i = 0; i < count; ++i)
            if (i >= list.size() || !list[i])
                missing.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    };
    const ChallengeFieldNames& names = member_.names;
    require("Car", Car);
    require("CameraSpeedEffect", CameraSpeedEffect);
    // Using the list's own size demands no length, only that no entry is null, because T3 walks
    // the whole list.
    needFirst("NOS_Effect", NOS_Effect, NOS_Effect.size());
    require("NOS", NOS);
    if (member_.boostEnablesNitro) require("NOS_Script", NOS_Script);
    require("Start321", Start321);
    require("ChaseCameraObject", ChaseCameraObject);
    require("ChaseCameraView", ChaseCameraView);
    require("ChaseCameraPosition", ChaseCameraPosition);
    require("MapCamera", MapCamera);
    require("Control", Control);
    require("Arrows", Arrows);
    require("Level_Description_Pause", Level_Description_Pause);
    require(names.title, titleText_);
    require(names.carSpeed, carSpeed_);
    require(names.startCam, startCam_);
    require(names.clock, clock_);
    require(names.panel, panel_);
    const auto count = [](int n) { return static_cast<std::size_t>(n); };
    // enter, T2 and AICar each index this list up to a count of their own, so the largest one has
    // to be covered: 3, 2 and 4 demand four cars.
    needFirst("AICars", AICars, count(std::max({member_.carsAtEntry, member_.topSpeeds, member_.driven})));
    needFirst("PlayerWith_Opponent", PlayerWith_Opponent, count(member_.shownAtEntry));
    // enter activates the whole list and T2 its first positionsAtRelease entries, so the check
    // covers whichever is longer.
    if (names.positions)
        needFirst(names.positions, positions_,
                  std::max(count(member_.positionsAtRelease), positions_.size()));
    if (member_.board) {
        needFirst("OpponentNames", OpponentNames, member_.board->rows());
        // The first time of the first variant speaks for the whole board: when it is empty,
        // ShowTime is not required. Both front() calls need a board with at least one variant and
        // one row.
        if (!member_.board->variants.front().front().time.empty())
            needFirst("ShowTime", ShowTime, member_.board->rows());
    }
    needOn<VehicleController>(missing, "Car", Car, "vehicle controller");
    needOn<Rigidbody>(missing, "Car", Car, "body");
    if (member_.positionTracking) needOn<PositionManager>(missing, "Car", Car, "PositionManager");
    needOn<Camera>(missing, "ChaseCameraView", ChaseCameraView, "camera");
    needOn<PedalButton>(missing, "NOS", NOS, "pedal button");
    if (member_.boostEnablesNitro) needOn<NOS_Boost>(missing, "NOS_Script", NOS_Script, "NOS_Boost");
    needOn<CarSpeed>(missing, names.carSpeed, carSpeed_, "CarSpeed");
    // Bounded by the list's size as well, because cars missing from a short list are already
    // reported above and must not be indexed here.
    for (int i = 0; i < member_.driven && i < static_cast<int>(AICars.size()); ++i) {
        const std::string car = "AICars[" + std::to_string(i) + "]";
        needOn<VehicleController>(missing, car.c_str(), AICars[static_cast<std::size_t>(i)],
                                  "vehicle controller");
        needOn<AIDriver>(missing, car.c_str(), AICars[static_cast<std::size_t>(i)], "AI driver");
        if (member_.positionTracking)
            needOn<PositionManager>(missing, car.c_str(), AICars[static_cast<std::size_t>(i)],
                                    "PositionManager");
    }
    listOwnReferences(missing);
    if (missing.empty()) return;
    std::string message = gameObject().path() + ": the level controller misses";
    for (const std::string& name : missing)
        message += " " + name;
    throw std::runtime_error(message);
}

} // namespace drovix
