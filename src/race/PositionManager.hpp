#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"

#include <vector>

namespace drovix {

class MeshRenderer;
class WaypointRoute;

// Shared by every position calculator, kept across scene loads: true in the elimination levels.
struct PositionManagerFlags {
    bool Challenge4 = false;
};

// A car's place in the race. Each car carries one; it counts its own waypoints and laps along the
// route and compares itself with every other calculator, showing its place on its sign by material.
class PositionManager : public Component {
  public:
    bool calculatePosition = true;
    std::vector<MaterialHandle> positions_Material; // element P-1 is the sign for place P
    MeshRenderer* positonDisplay_Object = nullptr;
    int position = 0; // 1 = leading
    int total_Contestants = 0;
    std::vector<Ref<PositionManager>> opponetVehicles;
    std::vector<bool> opponentLogicBool; // true: that opponent is ahead
    std::vector<Ref<PositionManager>> initialArray;
    Ref<WaypointRoute> waypoints_Container; // the scene's first active route when not set
    int current_Waypoint = 0;
    int lap_No = 1;
    int totalWaypoint_Passed = 0;
    int nextWaypoint_PassRadius = 40;
    float currentDistance = 0.0f;
    bool checkBackMoving = false;
    bool BackMoving = false;
    float temp = 0.0f;
    bool changingWayPoint = false;

    void start() override;
    void lateUpdate() override;
    void probe(nlohmann::json& out) const override;

    void GetOpponents();
    void InitializeStartingPosition();
    void Navigation();
    void PositionCalulator();
    // In the elimination levels, at each stage of the elimination clock: knocks this car out when it
    // is last. The clock asks, not a timer of the tracker's own, so the stage and the knockout agree.
    void Check();
    bool Knockout();

    // Whether this car is ahead of `other`, judged from scratch: lap, then waypoint, then distance.
    bool isAheadOf(const PositionManager& other) const;
    // Throws a clear error naming the car when its sign or the sign's materials are missing; the level
    // builder calls it, and start does too.
    void requireReferences() const;

  private:
    void showPlace(int place);
    void refresh();
};

} // namespace drovix
