#pragma once

#include "platform/core/Math.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace drovix {

class GameObject;
class Scene;
class WaypointRoute;

// Builds a closed track through control points (a smooth loop, driven in their order): the road
// (tagged "Road"), a border barrier along both edges (tagged "border"), walls instead of the border on
// the outside of tight corners (tagged "Wall"), and the waypoint route along the middle of the road
// from the start line. Every surface has its triangles as a mesh for the renderer and the physics.
class TrackBuilder {
  public:
    // The layer of the borders and walls; cars keep their wheels off it, so they never ride up a barrier.
    static constexpr int kBarrierLayer = 8;

    struct Options {
        float roadWidth = 16.0f;       // between the barriers
        float sampleSpacing = 4.0f;    // metres between cross-sections of the road
        float waypointSpacing = 20.0f; // metres between waypoints
        float borderHeight = 1.5f;
        float borderThickness = 1.5f;
        float wallHeight = 2.6f;
        float wallThickness = 3.0f;
        float wallRadius = 100.0f;    // corners tighter than this get a wall on their outside
        float barrierLength = 120.0f; // longest single barrier object
        bool grass = true;            // a grass plane under the track; off where the scene lays its own land
    };

    // Throws std::invalid_argument with fewer than three control points.
    explicit TrackBuilder(const std::vector<Vec3>& controlPoints);
    TrackBuilder(const std::vector<Vec3>& controlPoints, const Options& options);

    // Makes the track under a root object named `name` and returns the root; its route is "Waypoints".
    GameObject& build(Scene& scene, const std::string& name = "Track") const;

    const Options& options() const { return options_; }
    float length() const { return spacing_ * static_cast<float>(centre_.size()); }
    const std::vector<Vec3>& centreline() const { return centre_; }
    // Signed curvature at each cross-section (1/m, positive turning right).
    const std::vector<float>& curvature() const { return curvature_; }

    struct Pose {
        Vec3 position;
        float yaw; // degrees about +Y, 0 facing -Z
    };
    // A place on the road `distance` metres after the start line (negative: before it), `offset`
    // metres right of the middle, facing along the road.
    Pose poseAt(float distance, float offset) const;

  private:
    Vec3 pointAt(float distance) const;
    Vec3 directionAt(float distance) const;

    Options options_;
    std::vector<Vec3> centre_;
    std::vector<Vec3> right_;
    std::vector<float> curvature_;
    float spacing_ = 0.0f;
};

} // namespace drovix
