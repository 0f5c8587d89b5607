/*
 * Refreshes the race HUD late in each frame from the car's speed, its place and its route
 * progress, after start has enabled the racers' position calculators.
 */
#include "race/RaceDashboard.hpp"

#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "race/PositionManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace drovix {

void RaceDashboard::start() {
    for (PositionManager* racer : Racers)
        if (racer) racer->setEnabled(true);
}

void RaceDashboard::lateUpdate() {
    // Reversing reads as a positive speed.
    const float kmh = std::abs(Car->currentSpeed());
    Speed->text = std::to_string(static_cast<int>(std::lround(kmh)));
    SpeedArc->setFillAmount(kmh / kArcTopKmh);
    // At place 0 both texts keep what they last showed.
    if (Place && Place->position > 0) {
        Position->text = std::to_string(Place->position);
        Contestants->text = "/" + std::to_string(Place->total_Contestants);
    }
    // Clamped at both ends: 500 m into a 3000 m lap reads 2.5.
    const float left = std::max(0.0f, RaceLength - std::max(0.0f, Progress->progress()));
    char line[32];
    std::snprintf(line, sizeof line, "%.1f KM TO GO", left / 1000.0f);
    ToGo->text = line;
}

} // namespace drovix
