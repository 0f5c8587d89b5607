/*
 * Turns slider positions into bands 1..10, and bands into body height and wheel camber. In the
 * garage, GarageCarModification stores both position and band and previews the band on the model;
 * ModificationShop sells the tuning and records which car it applies to. In a race, the two check
 * components read that record at start and apply the saved bands only if it names their own car.
 */
#include "garage/Tuning.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/Wheel.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace drovix {

int tuningBand(float x) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 as well.
    if (!(x >= 0.0f)) return 0;
    // Without this step 0.05 would round down to band 0, which callers take as nothing to apply.
    if (x < 0.2f) return 1;
    if (x >= 1.0f) return 10;
    // 0.57 gives 5.7 and so band 5; band 10 is reached only at the very end of the slider.
    return static_cast<int>(std::floor(x * 10.0f)); // 0.2 .. 0.3 is band 2
}

int savedTuningBand(const Store& store, int car, const std::string& kind) {
    const int band = store.getInt("Car" + std::to_string(car) + "_" + kind);
    return band >= 1 && band <= 10 ? band : 0;
}

TunedLooks tunedLooks(GameObject& car) {
    TunedLooks looks;
    looks.body = {car.child("Body"), car.child("Trim")};
    // The resting places are taken once, so this must run before the body is raised. raise() adds
    // to them and not to the current position, so repeated previews do not pile up.
    for (std::size_t i = 0; i < looks.body.size(); ++i) looks.bodyPlace[i] = looks.body[i]->transform().localPosition();
    // Left wheels come first, because lean() picks the sign from the index.
    looks.wheels = {car.child("Wheel_FL"), car.child("Wheel_RL"), car.child("Wheel_FR"), car.child("Wheel_RR")};
    return looks;
}

void TunedLooks::raise(int band) const {
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i]->transform().setLocalPosition(bodyPlace[i] + Vec3{0, tuningHeight(band), 0});
}

void TunedLooks::lean(int band) const {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // Mirrors the two sides: band 2 turns the left wheels by -3 degrees and the right ones by
        // +3.
        const float side = i < 2 ? -1.0f : 1.0f;
        wheels[i]->transform().setLocalEulerAngles({0, 0.01f, side * tuningCamber(band)});
    }
}

namespace {
std::string key(int car, const char* kind) { return "Car" + std::to_string(car) + "_" + kind; }
// A saved slider position off the slider's 0..1 is no position: the slider starts at 0.
float savedPosition(const Store& store, const std::string& key) {
    const float x = store.getFloat(key);
    return x >= 0.0f && x <= 1.0f ? x : 0.0f;
}
} // namespace

void GarageCarModification::start() {
    slider->setValue(savedPosition(store(), key(car, "Suspension_Check")));
    slider2->setValue(savedPosition(store(), key(car, "Camber_Check")));
    // Makes the first update() put the saved height on the model without the slider being touched.
    Check_Suspention = true;
}

void GarageCarModification::update() {
    // The raw positions are written every frame, so the sliders come back where they were left;
    // the bands are written only after a change.
    store().setFloat(key(car, "Suspension_Check"), slider->value());
    store().setFloat(key(car, "Camber_Check"), slider2->value());
    if (Check_Suspention) {
        if (const int v = tuningBand(slider->value())) {
            store().setInt(key(car, "Suspension"), v);
            looks.raise(v);
        }
        Check_Suspention = false;
    }
    if (Check_Chamber) {
        if (const int v = tuningBand(slider2->value())) {
            store().setInt(key(car, "Camber"), v);
            looks.lean(v);
        }
        Check_Chamber = false;
    }
}

// The slider callbacks only raise a flag. update() does the work, so several changes within one
// frame cost one store write and one preview.
void GarageCarModification::OnhSliderChanged() {
    Check_Text->text = "Apply";
    Check_Suspention = true;
}

void GarageCarModification::OnhSliderChanged2() {
    Check_Chamber = true;
    Check_Text->text = "Apply";
}

void ModificationShop::update() {
    // One pass over the saved purchases is enough, since ApplyLockedCar() swaps the buttons itself
    // for a car bought later.
    if (CheckOnce) return;
    CheckOnce = true;
    for (int car = 1; car <= 5; ++car) {
        if (store().getInt(key(car, "Mod")) != 1) continue;
        ApplyLocked[static_cast<std::size_t>(car - 1)]->setActive(false);
        ApplyUnLocked[static_cast<std::size_t>(car - 1)]->setActive(true);
    }
}

void ModificationShop::ApplyLockedCar(int car) {
    if (store().getInt(key(car, "Mod")) == 1) return; // a second press in the same frame
    if (store().getInt("Coins") < kTuningPrice) {
        FreeCash->setActive(true);
        return;
    }
    // Buying also applies: the car is paid for, marked as bought and then chosen for the races
    // through UnLocked_Mod().
    store().addInt("Coins", -kTuningPrice);
    store().setInt(key(car, "Mod"), 1);
    UnLocked_Mod(car);
    ApplyLocked[static_cast<std::size_t>(car - 1)]->setActive(false);
    ApplyUnLocked[static_cast<std::size_t>(car - 1)]->setActive(true);
}

// One car number is kept for each kind of tuning, so applying car 3 after car 2 replaces it. Car
// 2's bands stay saved but have no effect in races until it is applied again.
void ModificationShop::UnLocked_Mod(int car) {
    Check_Text->text = "Done";
    store().setInt("Car_Chk_Sus", car);
    store().setInt("Car_Chk_Cam", car);
}

void CheckCar1Suspension::start() {
    // For a car not chosen, band_ stays 0 and probe() reports no height.
    if (store().getInt("Car_Chk_Sus") != car) return;
    band_ = savedTuningBand(store(), car, "Suspension");
    if (band_ != 0) CarSuspensionBody.raise(band_);
}

void CheckCar1Suspension::probe(nlohmann::json& out) const {
    out["height"] = std::round(tuningHeight(band_) * 1000.0) / 1000.0;
}

void CheckCarCamber::start() {
    if (store().getInt("Car_Chk_Cam") != car) return;
    // The sign is negative on all four wheels, unlike the mirrored angles of the garage model:
    // band 4 sets -6 degrees.
    if (const int v = savedTuningBand(store(), car, "Camber"))
        for (GameObject* wheel : CamberValue) wheel->get<Wheel>()->camberAngle = -tuningCamber(v);
}

void CheckCarCamber::probe(nlohmann::json& out) const {
    out["camber"] = std::round(CamberValue[0]->get<Wheel>()->camberAngle * 1000.0) / 1000.0;
}

} // namespace drovix
