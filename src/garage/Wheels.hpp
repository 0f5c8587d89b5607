#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/services/AdNetworks.hpp"

#include <array>
#include <string>

namespace drovix {

class Store;
class Text;

inline constexpr int kWheelSets = 10;

// Wheel set 1..10: set 1 is free, sets 2 and 3 are won with a video each, the others bought with coins.
int wheelSetPrice(int set); // 0 for the free and the video sets
bool wheelSetByVideo(int set);
// The key that unlocks set 2..10 of car 1..5 ("C3_Wheel_2Lock" counts videos, "Car3_W7" is 1 once bought).
std::string wheelUnlockKey(int car, int set);
bool wheelSetOwned(const Store& store, int car, int set);
// The saved set of car 1..5, 1 when out of 1..10.
int savedWheelSet(const Store& store, int car);

// The unit wheel of a set (radius 1 across Y and Z, its width along X): the tyre, and on its outer face
// the rim with the set's spokes. The rim and spokes take the wheel material's colour; `rimColour` is the
// set's.
MeshHandle wheelSetMesh(int set);
Vec4 wheelSetRimColour(int set);

// Puts a car's wheel set on its four tyres and colours its rims: the saved set at start.
class TyreDisplay : public Component {
  public:
    int car = 1;
    std::array<GameObject*, 4> Tyres{}; // the "Tyre" child of each wheel

    void start() override;
    void show(int set);
    void probe(nlohmann::json& out) const override; // the set on the tyres

  private:
    int shown_ = 0;
};
// The display of the wheels a car model put under `car`.
TyreDisplay& addTyreDisplay(GameObject& car, int carNumber);

// The wheel shop of the garage: a set's button equips it, a locked set's lock previews it and opens the
// dialog that plays a video (sets 2, 3) or takes coins (sets 4..10).
class Garage_Car_Wheels : public Component {
  public:
    std::array<TyreDisplay*, 5> displays{};
    std::array<std::array<GameObject*, kWheelSets - 1>, 5> locks{}; // entry k - 2 covers set k
    GameObject* Buy_Wheel = nullptr;
    GameObject* Text_To_Purchase = nullptr;
    GameObject* Watch_RewardedAd = nullptr;
    Text* Cash_Prices = nullptr;
    GameObject* FreeCash = nullptr;
    GameObject* ErrorMessagePannel = nullptr; // a video that could not be shown says so
    std::string WheelName;
    std::string videoID;

    void start() override;
    void update() override;
    void Wheel(int car, int set);
    void WheelLock(int car, int set);
    void Buy_Wheel_Button();
    void Buy_Wheel_No();
    void AdCallbackhanler(ShowResult result);
};

} // namespace drovix
