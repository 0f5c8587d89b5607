#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"

#include <array>
#include <string>

namespace drovix {

// Twelve paint slots per car; slots 1 and 2 are free, the others bought with coins once per car.
inline constexpr int kPaintSlots = 12;
inline constexpr int kFirstLockedSlot = 3;

// The paint of every car in the garage and in races: entry 0 is the stock colour of a car never
// painted, entries 1..12 the slots.
extern const std::array<Vec4, kPaintSlots + 1> kPaintPalette;

// Coins for slot 3..12; 0 for the free slots.
int paintSlotPrice(int slot);
// "Car3_L1": the chosen slot of car 3. "U_Car3_L7": 1 once slot 7 of car 3 is bought.
std::string paintKey(int car);
std::string paintUnlockKey(int car, int slot);
// The palette entry of car 1..5 from its saved slot; anything out of 1..12 is the stock colour.
int savedPaintSlot(const Store& store, int car);

// Colours car N's body from its saved slot at start.
class CarPaint : public Component {
  public:
    MaterialHandle carBody;
    int car = 1;

    void start() override;
    void probe(nlohmann::json& out) const override; // the car and the palette entry it wears

  private:
    int i = 0;
};

} // namespace drovix
