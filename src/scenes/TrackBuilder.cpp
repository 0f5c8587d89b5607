/*
 * Turns a closed loop of control points into a road with kerbs, markings, barriers and waypoints.
 * The constructor runs a spline through the points and resamples it into evenly spaced
 * cross-sections, each with a centre, a level right-hand direction and a signed curvature. The
 * position queries and build read only these, and build changes none of them. Section numbers wrap
 * round the loop, so a strip may run past the last section back to the first. What is drawn is
 * thinned out along straights, while the colliders keep every section.
 */
#include "scenes/TrackBuilder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace drovix {

namespace {

constexpr int kSubdivisions = 32; // spline points per control point before resampling
constexpr float kKerbWidth = 1.2f;
constexpr std::size_t kRoadPiece = 25;  // cross-sections per road object
constexpr float kBarrierDepth = 5.0f;   // metres the barriers' colliders reach back from the road
constexpr float kKerbRadius = 400.0f;   // bends tighter than this have striped kerbs, straights white edges
constexpr float kDrawnTolerance = 0.1f; // metres a drawn edge may cut across a bend
constexpr Vec4 kAsphalt{0.23f, 0.24f, 0.26f, 1.0f};
constexpr Vec4 kKerbRed{0.78f, 0.12f, 0.10f, 1.0f};
constexpr Vec4 kKerbWhite{0.92f, 0.92f, 0.90f, 1.0f};
constexpr Vec4 kBorderColor{0.72f, 0.72f, 0.74f, 1.0f};
constexpr Vec4 kWallColor{0.16f, 0.30f, 0.62f, 1.0f};
constexpr Vec4 kMarking{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Vec4 kGrass{0.30f, 0.50f, 0.24f, 1.0f};

// A point of the centripetal Catmull-Rom spline between p1 and p2 (no loops or cusps).
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    // Knots are spaced by the square root of the distance between points: 9 m apart gives a step
    // of 3, 100 m a step of 10. The floor keeps coincident points from giving a zero step, which
    // the divisions below could not take.
    const auto next = [](float k, const Vec3& a, const Vec3& b) {
        return k + std::sqrt(std::max(glm::distance(a, b), 1e-4f));
    };
    const float t0 = 0.0f, t1 = next(t0, p0, p1), t2 = next(t1, p1, p2), t3 = next(t2, p2, p3);
    // Only the stretch between the second and third knots is used, so t = 0 gives p1 and t = 1
    // gives p2; p0 and p3 just shape the bend. The blends below go from four points to three, two
    // and one.
    const float u = glm::mix(t1, t2, t);
    const Vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
    const Vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    const Vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    const Vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    const Vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

// A quad wound so that it faces `outwards`.
void face(MeshBuilder& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outwards,
          const Vec4& color) {
    // Only the sign matters, so `outwards` need not be of unit length. Reversing the corners flips
    // the side the quad faces.
    if (glm::dot(glm::cross(b - a, c - a), outwards) >= 0.0f) {
        mesh.quad(a, b, c, d, color);
    } else {
        mesh.quad(d, c, b, a, color);
    }
}

// A drawn surface; with `solid` its triangles are a collider too.
GameObject& surface(Scene& scene, GameObject& parent, const std::string& name, const std::string& tag,
                    MeshBuilder& mesh, MeshBuilder* solid = nullptr) {
    GameObject& o = scene.create(name, &parent);
    o.setTag(tag);
    o.add<MeshRenderer>(mesh.share(), std::make_shared<Material>(name, Vec4(1.0f)), true);
    // The collider's mesh is separate from the drawn one and is itself never drawn, so the drawn
    // one can be coarser.
    if (solid) {
        auto& collider = o.add<MeshCollider>();
        collider.mesh = solid->share();
        collider.friction = 0.8f;
        collider.stationary = true;
    }
    return o;
}

} // namespace

TrackBuilder::TrackBuilder(const std::vector<Vec3>& controlPoints) : TrackBuilder(controlPoints, Options{}) {}

TrackBuilder::TrackBuilder(const std::vector<Vec3>& controlPoints, const Options& options)
    : options_(options) {
    const std::size_t n = controlPoints.size();
    if (n < 3)
        throw std::invalid_argument("a closed track needs at least 3 control points, not " +
                                    std::to_string(n));
    // Each span gives 32 points and leaves out its end, which the next span supplies as its start.
    // No point is doubled, even where the loop closes.
    std::vector<Vec3> dense;
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < kSubdivisions; ++k)
            dense.push_back(catmullRom(controlPoints[(i + n - 1) % n], controlPoints[i],
                                       controlPoints[(i + 1) % n], controlPoints[(i + 2) % n],
                                       static_cast<float>(k) / kSubdivisions));
    // One entry more than there are points: the last includes the closing stretch back to the
    // first point, and so is the length of the lap.
    std::vector<float> along(dense.size() + 1, 0.0f);
    for (std::size_t i = 0; i < dense.size(); ++i)
        along[i + 1] = along[i] + glm::distance(dense[i], dense[(i + 1) % dense.size()]);
    const float total = along.back();
    // The spacing is adjusted to fit a whole number of times: 1000 m at 3 m gives 333 sections of
    // about 3.003 m, with no odd gap at the start line. At least 8 sections are kept, as the
    // wrapped look-back of four in build must not go below zero.
    const int count = std::max(8, static_cast<int>(std::round(total / options_.sampleSpacing)));
    spacing_ = total / static_cast<float>(count);
    std::size_t at = 0;
    for (int j = 0; j < count; ++j) {
        const float s = spacing_ * static_cast<float>(j);
        // s only grows, so the search carries on from where it stopped. s also stays below the
        // total, which ends the loop before `along` runs out.
        while (along[at + 1] < s)
            ++at;
        const float t = (s - along[at]) / std::max(along[at + 1] - along[at], 1e-6f);
        centre_.push_back(glm::mix(dense[at], dense[(at + 1) % dense.size()], t));
    }
    const std::size_t m = centre_.size();
    for (std::size_t j = 0; j < m; ++j) {
        // The direction is taken from the neighbours on both sides and flattened, so right_ stays
        // level on slopes and the road does not bank.
        Vec3 tangent = centre_[(j + 1) % m] - centre_[(j + m - 1) % m];
        tangent.y = 0.0f;
        right_.push_back(glm::normalize(glm::cross(glm::normalize(tangent), kUp)));
        // Sampled two sections away on each side, which evens out small kinks from the resampling.
        curvature_.push_back(
            WaypointRoute::curvature(centre_[(j + m - 2) % m], centre_[j], centre_[(j + 2) % m]));
    }
}

Vec3 TrackBuilder::pointAt(float distance) const {
    const float total = length();
    // fmod keeps the sign of its input: on a 1000 m lap, -10 becomes 990 after the correction.
    // Rounding can still land d exactly on the total, and the modulo on j then takes it to section
    // 0.
    float d = std::fmod(distance, total);
    if (d < 0.0f) d += total;
    const float x = d / spacing_;
    const auto j = static_cast<std::size_t>(x) % centre_.size();
    return glm::mix(centre_[j], centre_[(j + 1) % centre_.size()], x - std::floor(x));
}

Vec3 TrackBuilder::directionAt(float distance) const {
    // The chord reaches one spacing each way, so the heading turns gradually across a section.
    // Distances below zero or past the lap are wrapped by pointAt.
    Vec3 d = pointAt(distance + spacing_) - pointAt(distance - spacing_);
    d.y = 0.0f;
    return glm::normalize(d);
}

TrackBuilder::Pose TrackBuilder::poseAt(float distance, float offset) const {
    const Vec3 d = directionAt(distance);
    const Vec3 right = glm::cross(d, kUp);
    // Yaw is 0 when heading along -z and -90 degrees along +x. A positive offset lies to the right
    // of travel.
    return {pointAt(distance) + right * offset, glm::degrees(std::atan2(-d.x, -d.z))};
}

GameObject& TrackBuilder::build(Scene& scene, const std::string& name) const {
    GameObject& root = scene.create(name);
    const std::size_t m = centre_.size();
    const float half = options_.roadWidth * 0.5f;
    // The road runs on under the thicker of the two barrier kinds, so no gap shows where border
    // and wall meet.
    const float apron = half + std::max(options_.borderThickness, options_.wallThickness);
    const auto edge = [&](std::size_t j, float offset, float lift = 0.0f) {
        return centre_[j % m] + right_[j % m] * offset + kUp * lift;
    };

    // The largest curvature within four cross-sections of j.
    const auto bend = [&](std::size_t j) {
        float k = 0.0f;
        for (std::size_t d = 0; d <= 8; ++d) {
            // Looks from j - 4 to j + 4; m is added first because the index is unsigned. The sign
            // is kept, since the walls need the direction of the bend. Kerbs and walls therefore
            // begin up to four sections before the bend itself.
            const float c = curvature_[(j + m + d - 4) % m];
            if (std::abs(c) > std::abs(k)) k = c;
        }
        return k;
    };
    const auto kerbed = [&](std::size_t j) { return std::abs(bend(j)) > 1.0f / kKerbRadius; };
    // The cross-sections from `first` to `last` that a drawn strip between the two offsets keeps: every
    // one where it bends, and along straights only those a straight edge cannot skip, so that a straight
    // is drawn as a few long quads. `keep` names sections that must stay (where a colour changes).
    const auto drawnSections = [&](std::size_t first, std::size_t last, std::array<float, 2> offsets,
                                   const auto& keep) {
        // Tests whether one straight quad from a to b leaves every section between within 0.1 m of
        // it, on both edges, since the outer edge of a bend strays differently from the inner one.
        const auto skippable = [&](std::size_t a, std::size_t b) {
            for (std::size_t i = a + 1; i < b; ++i)
                for (const float o : offsets) {
                    const Vec3 p = edge(a, o), q = edge(b, o), x = edge(i, o);
                    const float t = glm::clamp(glm::dot(x - p, q - p) / glm::dot(q - p, q - p), 0.0f, 1.0f);
                    if (glm::distance(x, p + (q - p) * t) > kDrawnTolerance) return false;
                }
            return true;
        };
        std::vector<std::size_t> kept{first};
        // Stretches each quad as far as it will go. When b cannot be reached from the last kept
        // section, or b - 1 must stay, b - 1 is kept and the next quad starts there. The first and
        // last sections are always kept, so neighbouring pieces share an edge.
        for (std::size_t b = first + 2; b <= last; ++b)
            if (keep(b - 1) || !skippable(kept.back(), b)) kept.push_back(b - 1);
        kept.push_back(last);
        return kept;
    };

    // The road: asphalt between kerbs, striped in the bends, reaching under the barriers, in pieces so
    // that a wheel's ray searches only the triangles near it.
    for (std::size_t first = 0, piece = 0; first < m; first += kRoadPiece, ++piece) {
        const std::size_t last = std::min(first + kRoadPiece, m);
        MeshBuilder road, solid;
        // The collider gets one quad for every section across the full width, so wheels follow the
        // resampled road and not the thinned drawing.
        for (std::size_t j = first; j < last; ++j)
            face(solid, edge(j, -apron), edge(j, apron), edge(j + 1, apron), edge(j + 1, -apron), kUp,
                 kAsphalt);
        const auto kept = drawnSections(first, last, {-apron, apron}, [&](std::size_t j) {
            // Keeps sections where a kerb starts or ends and every even one within it, as stripes
            // change colour on even sections. Without this a long quad would swallow stripes.
            return kerbed(j) != kerbed(j - 1) || (kerbed(j) && j % 2 == 0);
        });
        for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
            const std::size_t j = kept[i], k = kept[i + 1];
            // Halving j pairs the sections: 0 and 1 are white, 2 and 3 red, 4 and 5 white. A piece
            // starting at the odd section 25 goes on with the colour of 24.
            const Vec4 kerb = kerbed(j) && (j / 2) % 2 ? kKerbRed : kKerbWhite;
            // Four offsets give three strips. The outer two run from 1.2 m inside the road's edge
            // to the apron under the barrier and take the kerb colour.
            const float cuts[] = {-apron, -half + kKerbWidth, half - kKerbWidth, apron};
            for (int c = 0; c < 3; ++c)
                face(road, edge(j, cuts[c]), edge(j, cuts[c + 1]), edge(k, cuts[c + 1]), edge(k, cuts[c]),
                     kUp, c == 1 ? kAsphalt : kerb);
        }
        surface(scene, root, "Road" + std::to_string(piece), "Road", road, &solid);
    }

    MeshBuilder markings;
    // Dashes cover two sections and skip two. They lie 2 cm above the asphalt so that the two
    // surfaces do not flicker.
    for (std::size_t j = 0; j < m; j += 4)
        face(markings, edge(j, -0.15f, 0.02f), edge(j, 0.15f, 0.02f), edge(j + 2, 0.15f, 0.02f),
             edge(j + 2, -0.15f, 0.02f), kUp, kMarking);
    // The start line: the full road width at section 0, 1.5 m long in the direction of travel.
    face(markings, edge(0, -half, 0.02f), edge(0, half, 0.02f),
         edge(0, half, 0.02f) + directionAt(0.0f) * 1.5f, edge(0, -half, 0.02f) + directionAt(0.0f) * 1.5f,
         kUp, kMarking);
    if (options_.grass) {
        Vec3 low(1e9f), high(-1e9f);
        for (const Vec3& p : centre_) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // The grass is one flat quad 0.3 m below the lowest centre point, so it cannot cover the
        // road however the road climbs. It shares the markings' object, which has no collider.
        const float y = low.y - 0.3f, margin = 300.0f;
        face(markings, {low.x - margin, y, low.z - margin}, {high.x + margin, y, low.z - margin},
             {high.x + margin, y, high.z + margin}, {low.x - margin, y, high.z + margin}, kUp, kGrass);
    }
    surface(scene, root, "Scenery", "Untagged", markings);

    // Barriers: a border on each edge, a wall instead on the outside of tight corners, cut into runs.
    const auto isWall = [&](std::size_t j, float side) {
        const float k = bend(j);
        // Turning right (positive) throws a car to the left (negative side).
        return std::abs(k) > 1.0f / options_.wallRadius && k * side < 0.0f;
    };
    for (const float side : {-1.0f, 1.0f}) {
        std::size_t first = 0;
        // Looks for a section whose kind differs from the one before it and starts there, so that
        // a run across the start line is not cut in two. With a wall from 490 through 10 on a
        // 500-section lap, it starts at 11. If the whole side is of one kind, it starts at 0.
        while (first < m && isWall(first, side) == isWall((first + m - 1) % m, side))
            ++first;
        if (first == m) first = 0;
        // The length is cut down to whole sections, 20 m at 3 m giving 6, but is never below one,
        // or the loop below would not advance.
        const auto maxSegments = static_cast<std::size_t>(std::max(1.0f, options_.barrierLength / spacing_));
        // Borders and walls are numbered apart and afresh for each side, which the letter in the
        // label tells apart: "Wall_L0", "Border_R0".
        int runs[2] = {0, 0};
        for (std::size_t done = 0; done < m;) {
            const std::size_t start = (first + done) % m;
            const bool wall = isWall(start, side);
            std::size_t segments = 1;
            // A run ends at the end of the lap, at its greatest length or where the kind changes,
            // whichever comes first.
            while (done + segments < m && segments < maxSegments &&
                   isWall((start + segments) % m, side) == wall)
                ++segments;
            const float thickness = wall ? options_.wallThickness : options_.borderThickness;
            const float top = wall ? options_.wallHeight : options_.borderHeight;
            MeshBuilder mesh;
            const Vec4 color = wall ? kWallColor : kBorderColor;
            // start + segments may go past m, and `edge` wraps it. A run has a single colour, so
            // no section has to stay for its sake.
            const auto kept = drawnSections(start, start + segments, {side * half, side * (half + thickness)},
                                            [](std::size_t) { return false; });
            for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
                const std::size_t j = kept[i], k = kept[i + 1];
                const Vec3 in0 = edge(j, side * half), in1 = edge(k, side * half);
                const Vec3 out0 = edge(j, side * (half + thickness)),
                           out1 = edge(k, side * (half + thickness));
                // The sides go 0.5 m below the road so that no gap shows under the barrier.
                const Vec3 up = kUp * top, down = kUp * -0.5f;
                const Vec3 toRoad = -right_[j % m] * side;
                face(mesh, in0 + down, in1 + down, in1 + up, in0 + up, toRoad, color);
                face(mesh, in0 + up, in1 + up, out1 + up, out0 + up, kUp,
                     color * Vec4(0.85f, 0.85f, 0.85f, 1.0f));
                face(mesh, out0 + down, out1 + down, out1 + up, out0 + up, -toRoad, color);
            }
            // Caps close both ends of the run, since the next one may differ in height and
            // thickness. `end` is left unwrapped, as both `edge` and directionAt wrap it
            // themselves.
            const std::size_t end = start + segments;
            const Vec3 capIn0 = edge(start, side * half), capOut0 = edge(start, side * (half + thickness));
            const Vec3 capIn1 = edge(end, side * half), capOut1 = edge(end, side * (half + thickness));
            const Vec3 up = kUp * top, down = kUp * -0.5f;
            face(mesh, capIn0 + down, capOut0 + down, capOut0 + up, capIn0 + up,
                 -directionAt(spacing_ * start), color);
            face(mesh, capIn1 + down, capOut1 + down, capOut1 + up, capIn1 + up, directionAt(spacing_ * end),
                 color);
            const std::string label = std::string(wall ? "Wall_" : "Border_") + (side < 0.0f ? "L" : "R") +
                                      std::to_string(runs[wall ? 1 : 0]++);
            GameObject& barrier = surface(scene, root, label, wall ? "Wall" : "border", mesh);
            barrier.setLayer(kBarrierLayer);
            // Boxes rather than the drawn triangles: a car scraping along them meets only their faces. They
            // reach far behind the drawn barrier, so even a car hitting one head-on at full speed is
            // pushed back out on the road's side.
            auto& boxes = barrier.add<CompoundCollider>();
            boxes.friction = 0.3f;
            boxes.stationary = true;
            for (std::size_t s = 0; s < segments; ++s) {
                const std::size_t j = start + s;
                // The centre line of the boxes lies half their depth beyond the road's edge, which
                // puts their inner face on the edge, level with the drawn barrier.
                const Vec3 a = edge(j, side * (half + kBarrierDepth * 0.5f)),
                           b = edge(j + 1, side * (half + kBarrierDepth * 0.5f));
                Vec3 along = b - a;
                along.y = 0.0f;
                const float span = glm::length(along);
                // Centres the box between 0.5 m below the road and the top: for a top of 1 m the
                // middle is 0.25 and the height 1.5, so it spans -0.5 to 1.
                const float middle = (top - 0.5f) * 0.5f;
                CompoundCollider::Box box;
                box.center = (a + b) * 0.5f + kUp * middle;
                // Each box is 0.6 m longer than its section and overlaps its neighbours, so that a
                // bend opens no gaps between them.
                box.size = {kBarrierDepth, top + 0.5f, span + 0.6f};
                // Turns the box's z axis along the edge, which leaves its x axis, the depth,
                // pointing across the road.
                box.rotation = glm::angleAxis(std::atan2(-along.x, -along.z), kUp);
                boxes.boxes.push_back(box);
            }
            done += segments;
        }
    }

    std::vector<Vec3> waypoints;
    const int count = std::max(WaypointRoute::kMinimumPoints,
                               static_cast<int>(std::round(length() / options_.waypointSpacing)));
    // Points are spread evenly over the lap and stop one step short of its end, so the last does
    // not fall on the first.
    for (int i = 0; i < count; ++i)
        waypoints.push_back(pointAt(length() * static_cast<float>(i) / count));
    WaypointRoute::build(scene, "Waypoints", waypoints, &root);
    return root;
}

} // namespace drovix
