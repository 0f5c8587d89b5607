/*
 * Tracks which waypoint a car is heading for and publishes that waypoint's position and rotations.
 * The distance helper and the route lookup are static, so they can be used without an instance.
 */
#include "race/currentwaypoint.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

namespace drovix {

float currentwaypoint::distanceTo(const Transform& car, const WaypointRoute& route, int index) {
    Vec3 target = route.waypoint(index).position();
    // Levelled to the car, so a height difference does not count as distance.
    target.y = car.position().y;
    return glm::length(car.inverseTransformPoint(target));
}

Ref<WaypointRoute> currentwaypoint::sceneRoute(const Component& finder) {
    auto* route = finder.scene().findObjectOfType<WaypointRoute>();
    return route ? route->ref<WaypointRoute>() : Ref<WaypointRoute>();
}

void currentwaypoint::start() {
    if (!waypoints_Container) waypoints_Container = sceneRoute(*this);
}

void currentwaypoint::lateUpdate() {
    const WaypointRoute* route = waypoints_Container.get();
    if (!route) return;
    currentDistance = distanceTo(transform(), *route, current_Waypoint);
    // The index moves only inside the radius, by one per frame at most; with 10 waypoints, passing
    // 9 leads back to 0.
    if (currentDistance < static_cast<float>(nextWaypoint_PassRadius) && ++current_Waypoint >= route->count())
        current_Waypoint = 0;
    // Read after the step, so it may already be the next waypoint while `currentDistance` still
    // belongs to the one just passed.
    const Transform& headedFor = route->waypoint(current_Waypoint);
    CurrentWayPointPosition = headedFor.position();
    CurrentWayPointRotation = headedFor.rotation();
    rot = headedFor.localRotation();
}

} // namespace drovix
