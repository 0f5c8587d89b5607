#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace drovix {

class Scene;
class Transform;

class RouteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The closed loop of waypoints that opponents drive and the race positions count: the children of its
// object, in order, waypoint 0 following the last. Waypoints stay where the scene put them.
class WaypointRoute : public Component {
  public:
    static constexpr int kMinimumPoints = 2;

    // Metres either side of the line a car may use without touching what counts against it (a fence
    // that counts hits); 0 when the whole road is free to use, barriers and all.
    float clearance = 0.0f;

    // Makes the route's object with one child per point ("Waypoint0", ...). Throws RouteError for fewer
    // than two points.
    static WaypointRoute& build(Scene& scene, const std::string& name, const std::vector<Vec3>& points,
                                GameObject* parent = nullptr);

    void awake() override; // throws RouteError when the object has fewer than two waypoints

    int count() const { return static_cast<int>(points().size()); }
    Transform& waypoint(int index) const;
    Vec3 position(int index) const { return points()[wrap(index)]; }

    // The loop as a polyline through the waypoints, measured from waypoint 0.
    float length() const;
    float distanceAt(int index) const; // along the loop to waypoint `index`
    Vec3 pointAt(float distance) const;
    Vec3 directionAt(float distance) const;
    // Signed curvature (1/m, positive turning right) around the point, from its waypoints' neighbours.
    float curvatureAt(float distance) const;

    struct Projection {
        int segment = 0;    // from waypoint `segment` to the next
        float distance = 0; // along the loop
        float offset = 0;   // sideways from the line, positive to the right
        Vec3 point{0.0f};
    };
    // Signed curvature of the circle through three points seen from above, positive turning right.
    static float curvature(const Vec3& a, const Vec3& b, const Vec3& c);

    // The nearest point of the loop; with a hint (the last segment) only segments near it are searched.
    Projection project(const Vec3& p, int hintSegment = -1) const;

  private:
    const std::vector<Vec3>& points() const;
    int wrap(int index) const;
    float wrapDistance(float distance) const;
    int segmentAt(float distance) const;
    Projection onSegment(int segment, const Vec3& p) const;

    struct Segment {
        Vec3 from, along, right; // right: unit, or zero for a vertical segment
        float span2, span;       // squared length and length
    };

    mutable std::vector<Vec3> points_;
    mutable std::vector<float> distances_; // cumulative, one more than the points
    mutable std::vector<float> curvatures_;
    mutable std::vector<Segment> segments_;
};

} // namespace drovix
