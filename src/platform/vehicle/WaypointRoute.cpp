/*
 * Turns a route object's children into a closed polyline that can be asked about by waypoint
 * index, by distance along the loop or by world position. The first query makes points() build the
 * positions, cumulative distances, curvatures and segments together, and the others read those
 * tables after passing through it. Indices and distances wrap around the loop, while project()
 * goes the other way, from a position to a segment and distance.
 */
#include "platform/vehicle/WaypointRoute.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {

std::string tooShort(const std::string& name, std::size_t count) {
    return "waypoint route \"" + name + "\" has " + std::to_string(count) + " point" +
           (count == 1 ? "" : "s") + "; a closed route needs at least " +
           std::to_string(WaypointRoute::kMinimumPoints);
}

} // namespace

// Four times the triangle's area over the product of its sides is one over the circle's radius;
// cross is twice that area, hence the factor 2. Going (0, 0), (0, -10), (10, -10) in x and z,
// cross is 100 and sides about 1414, so the result is 0.14, a right turn of 7 m radius. Coinciding
// points give 0.
float WaypointRoute::curvature(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec2 p(a.x, a.z), q(b.x, b.z), r(c.x, c.z);
    const float cross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
    const float sides = glm::distance(p, q) * glm::distance(q, r) * glm::distance(r, p);
    // With x to the right and -z ahead, a positive cross product turns right.
    return sides < 1e-6f ? 0.0f : 2.0f * cross / sides;
}

WaypointRoute& WaypointRoute::build(Scene& scene, const std::string& name, const std::vector<Vec3>& points,
                                    GameObject* parent) {
    if (points.size() < kMinimumPoints) throw RouteError(tooShort(name, points.size()));
    GameObject& root = scene.create(name, parent);
    // The children come before the component, because awake() throws when it counts fewer than
    // two.
    for (std::size_t i = 0; i < points.size(); ++i)
        scene.create("Waypoint" + std::to_string(i), &root).transform().setPosition(points[i]);
    return root.add<WaypointRoute>();
}

void WaypointRoute::awake() {
    const std::size_t n = gameObject().children().size();
    if (n < kMinimumPoints) throw RouteError(tooShort(gameObject().name(), n));
}

Transform& WaypointRoute::waypoint(int index) const {
    return gameObject().children()[static_cast<std::size_t>(wrap(index))]->transform();
}

const std::vector<Vec3>& WaypointRoute::points() const {
    // Once filled, the tables are kept: moving or adding a waypoint afterwards does not change
    // them.
    if (!points_.empty()) return points_;
    for (const auto& child : gameObject().children())
        points_.push_back(child->transform().position());
    const std::size_t n = points_.size();
    // A square loop with 100 m sides gives 0, 100, 200, 300, 400; the last entry includes the
    // closing segment and is the loop's length.
    distances_.assign(n + 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        distances_[i + 1] = distances_[i] + glm::distance(points_[i], points_[(i + 1) % n]);
    curvatures_.assign(n, 0.0f);
    if (n >= 3)
        for (std::size_t i = 0; i < n; ++i)
            curvatures_[i] = curvature(points_[(i + n - 1) % n], points_[i], points_[(i + 1) % n]);
    segments_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Segment& s = segments_.emplace_back();
        s.from = points_[i];
        s.along = points_[(i + 1) % n] - s.from;
        s.span2 = glm::dot(s.along, s.along);
        s.span = std::sqrt(s.span2);
        Vec3 right = glm::cross(s.along, kUp);
        right.y = 0.0f;
        const float l = glm::length(right);
        s.right = l > 1e-6f ? right / l : Vec3(0.0f);
    }
    return points_;
}

int WaypointRoute::wrap(int index) const {
    const int n = static_cast<int>(points().size());
    // The second modulo brings negative indices into range: -1 of 5 becomes 4.
    return n == 0 ? 0 : ((index % n) + n) % n;
}

float WaypointRoute::length() const {
    points();
    return distances_.back();
}

float WaypointRoute::distanceAt(int index) const {
    points();
    return distances_[static_cast<std::size_t>(wrap(index))];
}

float WaypointRoute::wrapDistance(float distance) const {
    const float total = length();
    if (total <= 0.0f) return 0.0f;
    // fmod keeps the sign, so -10 on a 400 m loop stays -10 and is then lifted to 390.
    const float d = std::fmod(distance, total);
    return d < 0.0f ? d + total : d;
}

int WaypointRoute::segmentAt(float distance) const {
    points();
    // The first entry beyond the distance ends the segment: 250 in 0, 100, 200, 300, 400 gives
    // segment 2. The clamp keeps a distance equal to the full length on the last segment.
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    return std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, count() - 1);
}

Vec3 WaypointRoute::pointAt(float distance) const {
    const float d = wrapDistance(distance);
    const int i = segmentAt(d);
    const float span = distances_[static_cast<std::size_t>(i) + 1] - distances_[static_cast<std::size_t>(i)];
    const float t = span > 0.0f ? (d - distances_[static_cast<std::size_t>(i)]) / span : 0.0f;
    return glm::mix(position(i), position(i + 1), t);
}

Vec3 WaypointRoute::directionAt(float distance) const {
    // A chord from 4 m behind to 4 m ahead smooths the turn at a waypoint; kForward stands in when
    // its ends coincide seen from above.
    Vec3 d = pointAt(distance + 4.0f) - pointAt(distance - 4.0f);
    d.y = 0.0f;
    const float l = glm::length(d);
    return l > 1e-6f ? d / l : kForward;
}

float WaypointRoute::curvatureAt(float distance) const {
    const float d = wrapDistance(distance);
    const int i = segmentAt(d);
    const float span = distances_[static_cast<std::size_t>(i) + 1] - distances_[static_cast<std::size_t>(i)];
    const float t = span > 0.0f ? (d - distances_[static_cast<std::size_t>(i)]) / span : 0.0f;
    return glm::mix(curvatures_[static_cast<std::size_t>(i)],
                    curvatures_[static_cast<std::size_t>(wrap(i + 1))], t);
}

WaypointRoute::Projection WaypointRoute::onSegment(int segment, const Vec3& p) const {
    const Segment& s = segments_[static_cast<std::size_t>(segment)];
    const float t = s.span2 > 0.0f ? std::clamp(glm::dot(p - s.from, s.along) / s.span2, 0.0f, 1.0f) : 0.0f;
    Projection out;
    out.segment = segment;
    out.point = s.from + s.along * t;
    out.distance = distances_[static_cast<std::size_t>(segment)] + t * s.span;
    out.offset = glm::dot(p - out.point, s.right);
    return out;
}

WaypointRoute::Projection WaypointRoute::project(const Vec3& p, int hintSegment) const {
    const int n = count();
    Projection best;
    float bestDistance = -1.0f;
    const auto consider = [&](int segment) {
        const Projection candidate = onSegment(wrap(segment), p);
        const float d = glm::distance(candidate.point, p);
        if (bestDistance < 0.0f || d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    };
    constexpr float kNearEnough = 30.0f;
    // The nearest of four segments around the hint wins if it is within 30 m, even when another
    // stretch of the loop lies closer; otherwise the whole loop is searched.
    if (hintSegment >= 0 && n > 12) {
        for (int s = hintSegment - 1; s <= hintSegment + 2; ++s)
            consider(s);
        if (bestDistance < kNearEnough) return best;
        bestDistance = -1.0f;
    }
    for (int s = 0; s < n; ++s)
        consider(s);
    return best;
}

} // namespace drovix
