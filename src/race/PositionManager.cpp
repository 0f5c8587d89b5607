/*
 * Works out a car's place in the race from its progress along a waypoint route. Each lateUpdate,
 * Navigation advances the waypoint and lap counters, then PositionCalulator adjusts the place
 * against opponents at the same waypoint. refresh() is the full recount: it collects the cars,
 * checks the materials and ranks from scratch, at the start, when an opponent is gone and before a
 * knockout. opponentLogicBool runs parallel to opponetVehicles and remembers which opponents are
 * counted as ahead.
 */
#include "race/PositionManager.hpp"

#include "challenges/TimeTOEliminateFlags.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "race/currentwaypoint.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace drovix {

namespace {

std::string describe(const PositionManager& p, const std::string& fault) {
    return "PositionManager on \"" + p.gameObject().path() + "\" " + fault;
}

} // namespace

void PositionManager::start() {
    runtime().state<PositionManagerFlags>().Challenge4 = false;
    // A route assigned beforehand is kept; the scene's route is only the fallback.
    if (!waypoints_Container) waypoints_Container = currentwaypoint::sceneRoute(*this);
    if (calculatePosition) {
        requireReferences();
        refresh();
    }
}

void PositionManager::lateUpdate() {
    // Navigation goes first so that the comparison uses this car's progress of the current frame.
    Navigation();
    if (calculatePosition) PositionCalulator();
}

void PositionManager::GetOpponents() {
    initialArray.clear();
    for (PositionManager* found : scene().findObjectsOfType<PositionManager>(true))
        if (found->gameObject().activeInHierarchy()) initialArray.push_back(found->ref<PositionManager>());
    // Alone in the race, nobody is left to compare with.
    opponetVehicles.assign(initialArray.empty() ? 0 : initialArray.size() - 1, nullptr);
    for (const Ref<PositionManager>& other : initialArray) {
        // The car itself is in the collected list and must not take one of the opponent slots.
        if (&other->gameObject() == &gameObject()) continue;
        const auto slot = std::find_if(opponetVehicles.begin(), opponetVehicles.end(),
                                       [](const Ref<PositionManager>& r) { return !r; });
        if (slot != opponetVehicles.end()) *slot = other;
    }
    initialArray.clear();
    total_Contestants = static_cast<int>(opponetVehicles.size()) + 1;
}

// Lap decides first, then waypoint, then the shorter distance to that waypoint: lap 1 at waypoint
// 0 beats lap 0 at waypoint 9. If all three are equal, neither car is ahead of the other.
bool PositionManager::isAheadOf(const PositionManager& other) const {
    if (lap_No != other.lap_No) return lap_No > other.lap_No;
    if (current_Waypoint != other.current_Waypoint) return current_Waypoint > other.current_Waypoint;
    return currentDistance < other.currentDistance;
}

void PositionManager::InitializeStartingPosition() {
    // Counting starts from last place and gains one for each car behind: with 4 contestants and 2
    // of them behind, the place is 4 - 2 = 2.
    position = total_Contestants;
    opponentLogicBool.assign(opponetVehicles.size(), false);
    for (std::size_t i = 0; i < opponetVehicles.size(); ++i) {
        const PositionManager* other = opponetVehicles[i].get();
        // A slot left empty (a destroyed car) is nobody ahead.
        const bool behind = !other || isAheadOf(*other);
        opponentLogicBool[i] = !behind;
        if (behind) --position;
    }
    showPlace(position);
}

void PositionManager::Navigation() {
    const WaypointRoute* route = waypoints_Container.get();
    if (!route) return;
    currentDistance = currentwaypoint::distanceTo(transform(), *route, current_Waypoint);
    // The frame after a waypoint change, the distance jumps to that of the next waypoint. If 9
    // became 60, the check below would take it for driving backwards, so `temp` is first set to
    // 60.
    if (changingWayPoint) {
        changingWayPoint = false;
        temp = currentDistance;
    }
    if (currentDistance < static_cast<float>(nextWaypoint_PassRadius)) {
        ++current_Waypoint;
        changingWayPoint = true;
        ++totalWaypoint_Passed;
        // On a route of 5 waypoints, passing waypoint 4 makes the counter 5, which wraps to 0 and
        // adds a lap.
        if (current_Waypoint >= route->count()) {
            current_Waypoint = 0;
            ++lap_No;
        }
    }
    if (checkBackMoving) {
        // An unchanged distance keeps the last verdict, so a car that stops while backing still
        // counts as backing.
        if (currentDistance > temp)
            BackMoving = true;
        else if (currentDistance < temp)
            BackMoving = false;
        temp = currentDistance;
    }
}

void PositionManager::PositionCalulator() {
    for (std::size_t i = 0; i < opponetVehicles.size(); ++i) {
        const PositionManager* other = opponetVehicles[i].get();
        if (!other) {
            // The recount replaces both vectors this loop walks, so the loop must end here.
            refresh();
            return;
        }
        // Distances compare only when both cars head for the same waypoint on the same lap;
        // otherwise the place stays as it was.
        if (other->current_Waypoint != current_Waypoint || other->lap_No != lap_No) continue;
        if (currentDistance < other->currentDistance) {
            // The flag makes each overtaking count once. In place 3, at 12 against an opponent's
            // 15 who was flagged ahead, the car moves to 2 and clears the flag; the next frame
            // changes nothing.
            if (opponentLogicBool[i] && position >= 2) {
                --position;
                showPlace(position);
                opponentLogicBool[i] = false;
            }
        } else if (currentDistance != other->currentDistance) {
            if (!opponentLogicBool[i] && position < total_Contestants) {
                ++position;
                showPlace(position);
                opponentLogicBool[i] = true;
            }
        }
    }
}

void PositionManager::Check() {
    if (runtime().state<PositionManagerFlags>().Challenge4) Knockout();
}

bool PositionManager::Knockout() {
    // A car that computes no place is never the last one.
    if (!calculatePosition) return false;
    // Judged from scratch: the running places only change between cars at the same waypoint.
    refresh();
    // The first place is exempt, so a car alone in the race is not knocked out.
    if (position == 1 || position != total_Contestants) return false;
    // The player's car is not destroyed; only the shared flag is raised.
    if (gameObject().tag() == "Player")
        runtime().state<TimeTOEliminateFlags>().Check_Update = true;
    else
        scene().destroy(gameObject());
    return true;
}

void PositionManager::showPlace(int place) {
    // Places count from 1 and materials from 0, so place 1 shows entry 0; `at` throws for a place
    // without a material.
    positonDisplay_Object->material = positions_Material.at(static_cast<std::size_t>(place - 1));
}

// The order matters: GetOpponents sets total_Contestants, the check then makes sure each place has
// a material, and only after that is a place shown.
void PositionManager::refresh() {
    GetOpponents();
    if (calculatePosition && positions_Material.size() < static_cast<std::size_t>(total_Contestants))
        throw std::logic_error(describe(*this, "has " + std::to_string(positions_Material.size()) +
                                                   " positions_Material for " +
                                                   std::to_string(total_Contestants) + " cars"));
    InitializeStartingPosition();
}

void PositionManager::requireReferences() const {
    if (!positonDisplay_Object) throw std::logic_error(describe(*this, "has no positonDisplay_Object"));
    if (positions_Material.empty()) throw std::logic_error(describe(*this, "has no positions_Material"));
}

void PositionManager::probe(nlohmann::json& out) const {
    out["place"] = position; // "position" is the object's place in the world
    out["total_Contestants"] = total_Contestants;
}

} // namespace drovix
