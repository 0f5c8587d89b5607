/*
 * Adds up the signed distance the car moves along the route at each physics step, and derives laps
 * from that total. The first projection, while segment_ is still -1, sets the starting value.
 */
#include "platform/vehicle/RouteTracker.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace drovix {

void RouteTracker::start() {
    if (!route)
        if (auto* found = scene().findObjectOfType<WaypointRoute>()) route = found->ref<WaypointRoute>();
    track();
}

void RouteTracker::fixedUpdate() { track(); }

void RouteTracker::track() {
    const WaypointRoute* r = route.get();
    if (!r) return;
    const float length = r->length();
    const auto at = r->project(transform().position(), segment_);
    if (segment_ < 0) {
        // On the grid the car stands behind waypoint 0, at the end of the loop.
        progress_ = at.distance > length * 0.5f ? at.distance - length : at.distance;
    } else {
        // Takes the shorter way round the loop, so crossing waypoint 0 stays a small move: on a
        // 1000 m route, 990 to 10 gives -980, which becomes +20.
        float delta = at.distance - along_;
        if (delta > length * 0.5f) delta -= length;
        if (delta < -length * 0.5f) delta += length;
        progress_ += delta;
    }
    segment_ = at.segment;
    along_ = at.distance;
    offset_ = at.offset;
    waypoint_ = (at.segment + 1) % r->count();
}

int RouteTracker::lapsCompleted() const {
    const WaypointRoute* r = route.get();
    // Behind the line progress is negative and would floor to -1; returning 0 keeps lap() at 1.
    if (!r || progress_ <= 0.0f) return 0;
    return static_cast<int>(std::floor(progress_ / r->length()));
}

void RouteTracker::probe(nlohmann::json& out) const {
    out["lap"] = lap();
    out["waypoint"] = waypoint_;
}

} // namespace drovix
