#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <array>
#include <string>

namespace drovix {

class Button;
class Slider;
class Store;
class Text;

inline constexpr int kTuningPrice = 1000;

// The band 1..10 of a slider position (the first band is 0 .. 0.2), 0 below the slider's start.
int tuningBand(float x);
// A body raised by band v stands 0.01 * v above its place; the wheels lean 1.5 * v degrees.
inline float tuningHeight(int band) { return 0.01f * static_cast<float>(band); }
inline float tuningCamber(int band) { return 1.5f * static_cast<float>(band); }
// The saved band of car 1..5 ("Car3_Suspension" for kind "Suspension"), 0 when out of 1..10.
int savedTuningBand(const Store& store, int car, const std::string& kind);

// Raises the parts of a car's body above their places and leans its wheels, the left ones (the first
// two) inwards at the top, the right ones likewise.
struct TunedLooks {
    std::array<GameObject*, 2> body{}; // the painted body and its trim
    std::array<Vec3, 2> bodyPlace{};
    std::array<GameObject*, 4> wheels{}; // left front, left rear, right front, right rear

    void raise(int band) const;
    void lean(int band) const;
};
// The looks a car model put under `car` (its "Body", "Trim" and "Wheel_FL" ..).
TunedLooks tunedLooks(GameObject& car);

// The two sliders of one car's tuning panel: suspension height and camber, previewed on the garage car
// and stored for that car whenever they move.
class GarageCarModification : public Component {
  public:
    int car = 1;
    Text* Check_Text = nullptr;
    Slider* slider = nullptr;  // suspension
    Slider* slider2 = nullptr; // camber
    TunedLooks looks;

    void start() override;
    void update() override;
    void OnhSliderChanged();
    void OnhSliderChanged2();

  private:
    bool Check_Suspention = false;
    bool Check_Chamber = false;
};

// Buys a car's tuning once, and chooses the car whose tuning the races apply.
class ModificationShop : public Component {
  public:
    Text* Check_Text = nullptr;
    std::array<GameObject*, 5> ApplyLocked{};
    std::array<GameObject*, 5> ApplyUnLocked{};
    GameObject* FreeCash = nullptr;

    void update() override;
    void ApplyLockedCar(int car);
    void UnLocked_Mod(int car);

  private:
    bool CheckOnce = false;
};

// On the player's race car: the driven car's own height, when it is the car applied last in the garage.
class CheckCar1Suspension : public Component {
  public:
    int car = 1;
    TunedLooks CarSuspensionBody;

    void start() override;
    void probe(nlohmann::json& out) const override; // how far the body is raised, metres

  private:
    int band_ = 0;
};

// On the player's race car: the driven car's own camber on its wheels, when it is the car applied last.
class CheckCarCamber : public Component {
  public:
    int car = 1;
    std::array<GameObject*, 4> CamberValue{}; // the wheels with the vehicle's wheel component

    void start() override;
    void probe(nlohmann::json& out) const override; // the wheels' camber, degrees
};

} // namespace drovix
