/*
 * Holds the paint colours, their prices and the store keys under which each car's choice and
 * purchases are kept; CarPaint reads the choice back at start and colours the body.
 */
#include "garage/Paint.hpp"

#include <nlohmann/json.hpp>

#include "platform/store/Store.hpp"

namespace drovix {

// Indexed by slot without an offset, as entry 0 is the stock colour, here the same as slot 1.
const std::array<Vec4, kPaintSlots + 1> kPaintPalette = {{
    {0.85f, 0.10f, 0.08f, 1}, // stock
    {0.85f, 0.10f, 0.08f, 1}, // racing red
    {0.92f, 0.92f, 0.94f, 1}, // white
    {0.08f, 0.09f, 0.11f, 1}, // black
    {0.10f, 0.32f, 0.85f, 1}, // blue
    {0.98f, 0.78f, 0.10f, 1}, // yellow
    {0.12f, 0.62f, 0.25f, 1}, // green
    {0.98f, 0.45f, 0.05f, 1}, // orange
    {0.55f, 0.18f, 0.75f, 1}, // purple
    {0.62f, 0.64f, 0.68f, 1}, // silver
    {0.05f, 0.75f, 0.80f, 1}, // cyan
    {0.95f, 0.35f, 0.62f, 1}, // pink
    {0.55f, 0.42f, 0.22f, 1}, // bronze
}};

int paintSlotPrice(int slot) {
    if (slot < kFirstLockedSlot || slot > kPaintSlots) return 0;
    if (slot <= 6) return 500;
    return slot <= 9 ? 800 : 1000;
}

std::string paintKey(int car) { return "Car" + std::to_string(car) + "_L1"; }

std::string paintUnlockKey(int car, int slot) {
    return "U_Car" + std::to_string(car) + "_L" + std::to_string(slot);
}

// The result is always a valid palette index: a stored 13 or -1 comes back as 0.
int savedPaintSlot(const Store& store, int car) {
    const int slot = store.getInt(paintKey(car));
    return slot >= 1 && slot <= kPaintSlots ? slot : 0;
}

void CarPaint::start() {
    // Kept for probe(), which goes on reporting this entry even if another slot is saved later.
    i = savedPaintSlot(store(), car);
    carBody->color = kPaintPalette[static_cast<std::size_t>(i)];
}

void CarPaint::probe(nlohmann::json& out) const {
    out["car"] = car;
    out["paint"] = i;
}

} // namespace drovix
