/*
 * Builds flat-shaded triangle meshes from simple solids, bands along a path and height fields. The
 * shapes all end in polygon(), which works out one normal, gives the face its own vertices and
 * appends to the shared mesh, so calls can be chained in any order. The order of the corners
 * decides which way a face looks, and each shape takes care to list them counter-clockwise from
 * outside. Paths get their sideways directions from pathSides(), and resamplePath() spaces points
 * evenly along one.
 */
#include "platform/render/MeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace drovix {

namespace {
constexpr float kTau = 6.28318530718f;

// A path counts as closed when its last point repeats the first to within a millesimal unit; two
// points can never form a loop.
bool closedPath(const std::vector<Vec3>& path) {
    return path.size() > 2 && glm::distance(path.front(), path.back()) < 1e-3f;
}
} // namespace

// Corners run counter-clockwise seen from the front. They are not shared with neighbouring faces,
// so edges stay hard. The triangles fan out from the first corner, which fills the outline
// properly when it is convex.
MeshBuilder& MeshBuilder::polygon(std::span<const Vec3> corners, const Vec4& color) {
    if (corners.size() < 3) return *this;
    // Summing the fan's cross products gives a normal as long as twice the area: a 2 by 2 square
    // adds 4 and 4 to make 8. Corners slightly out of plane get an averaged direction.
    Vec3 n(0.0f);
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        n += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    const float length = glm::length(n);
    // A face with no area has no direction to normalise, so it is dropped before anything is
    // appended.
    if (length < 1e-12f) return *this;
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const Vec3& p : corners) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n / length);
        mesh_.colors.push_back(color);
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
    return *this;
}

MeshBuilder& MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color) {
    return polygon(std::array{a, b, c}, color);
}

// Counter-clockwise seen from the front.
MeshBuilder& MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                               const Vec4& color) {
    return polygon(std::array{a, b, c, d}, color);
}

MeshBuilder& MeshBuilder::box(const Vec3& c, const Vec3& size, const Vec4& color) {
    const Vec3 h = size * 0.5f;
    // Maps -1 and 1 on each axis to the box's corners. A size of zero on one axis leaves only the
    // two faces across it, as polygon() drops the rest.
    const auto p = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
    quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);     // +Z
    quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color); // -Z
    quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);     // +X
    quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color); // -X
    quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color);     // +Y
    quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color); // -Y
    return *this;
}

MeshBuilder& MeshBuilder::prism(const std::vector<Vec2>& profile, float width, float x, const Vec4& color) {
    if (profile.size() < 3) return *this;
    // Clockwise in (z, y) faces the +X cap outwards.
    std::vector<Vec2> p = profile;
    // Twice the signed area, positive for a counter-clockwise profile: (0,0), (1,0), (0,1) gives 1
    // and is reversed. Callers may thus list the outline either way round.
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area > 0) std::reverse(p.begin(), p.end());
    const float half = width * 0.5f;
    // A profile point's x becomes depth along Z and its y the height; the width extends along X.
    const auto at = [&](const Vec2& q, float side) { return Vec3(x + side * half, q.y, q.x); };
    std::vector<Vec3> right, left;
    for (std::size_t i = 0; i < p.size(); ++i) {
        right.push_back(at(p[i], 1));
        // The left cap is walked backwards so that it faces -X. The caps fan from different
        // corners, so a convex profile suits both.
        left.push_back(at(p[p.size() - 1 - i], -1));
    }
    polygon(right, color).polygon(left, color);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        quad(at(a, -1), at(b, -1), at(b, 1), at(a, 1), color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& c, float radius, float width, int segments,
                                   const Vec4& color) {
    const float half = width * 0.5f;
    // The axis lies along X, as for a wheel. Index `segments` comes round to the first point,
    // which closes the side without a special case.
    const auto rim = [&](int i, float side) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return c + Vec3(side * half, std::sin(a) * radius, std::cos(a) * radius);
    };
    for (int i = 0; i < segments; ++i)
        quad(rim(i, 1), rim(i + 1, 1), rim(i + 1, -1), rim(i, -1), color);
    return disc(c + Vec3(half, 0, 0), radius, segments, 1, color)
        .disc(c - Vec3(half, 0, 0), radius, segments, -1, color);
}

MeshBuilder& MeshBuilder::disc(const Vec3& c, float radius, int segments, float facing, const Vec4& color) {
    // Seen from +X, decreasing angles run counter-clockwise.
    std::vector<Vec3> corners;
    for (int i = 0; i < segments; ++i) {
        // Only the sign of `facing` counts: it picks the direction round the rim and with it the
        // side the disc shows. Fewer than three segments add nothing.
        const float a = kTau * static_cast<float>(facing >= 0 ? -i : i) / static_cast<float>(segments);
        corners.push_back(c + Vec3(0, std::sin(a) * radius, std::cos(a) * radius));
    }
    return polygon(corners, color);
}

MeshBuilder& MeshBuilder::cone(const Vec3& base, float radius, float height, int segments,
                               const Vec4& color) {
    const Vec3 tip = base + Vec3(0, height, 0);
    const auto rim = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return base + Vec3(std::cos(a) * radius, 0, -std::sin(a) * radius);
    };
    std::vector<Vec3> underside;
    for (int i = 0; i < segments; ++i) {
        triangle(rim(i), rim(i + 1), tip, color);
        // Walks the rim in reverse, from `segments` down to 1, so that the base faces downwards.
        underside.push_back(rim(segments - i));
    }
    return polygon(underside, color);
}

// Gives each point a level unit vector across the direction of travel: with +Y up, heading along
// -Z gives +X. Points inside the path use both neighbours, which blends the directions at a bend;
// the ends of an open path use their only neighbour.
std::vector<Vec3> pathSides(const std::vector<Vec3>& path) {
    const bool closed = closedPath(path);
    const std::size_t n = path.size();
    std::vector<Vec3> sides(n, Vec3(1, 0, 0));
    for (std::size_t i = 0; i < n; ++i) {
        // On a closed path the first and last points coincide, so the neighbours across the seam
        // are n - 2 and 1. Both ends then get matching sides and the bands meet.
        Vec3 prev = path[i], next = path[i];
        if (i > 0)
            prev = path[i - 1];
        else if (closed)
            prev = path[n - 2];
        if (i + 1 < n)
            next = path[i + 1];
        else if (closed)
            next = path[1];
        Vec3 tangent = next - prev;
        tangent.y = 0;
        // Without level movement, as between repeated or stacked points, the side stays at the
        // default +X instead of dividing by zero.
        if (glm::length(tangent) < 1e-6f) continue;
        sides[i] = glm::normalize(glm::cross(glm::normalize(tangent), kUp));
    }
    return sides;
}

// `from` and `to` are signed distances along the side vectors; the band faces up when `from` is
// the smaller. `lift` raises it above the path.
MeshBuilder& MeshBuilder::strip(const std::vector<Vec3>& path, float from, float to, float lift,
                                const Vec4& color) {
    const std::vector<Vec3> sides = pathSides(path);
    const Vec3 up(0, lift, 0);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 a = path[i] + sides[i] * from + up, b = path[i] + sides[i] * to + up;
        const Vec3 c = path[i + 1] + sides[i + 1] * to + up, d = path[i + 1] + sides[i + 1] * from + up;
        quad(a, b, c, d, color);
    }
    return *this;
}

MeshBuilder& MeshBuilder::wall(const std::vector<Vec3>& path, float offset, float bottom, float top,
                               const Vec4& color) {
    // A band this thin is one painted sheet. Level normals would leave the face turned from the sun in the
    // ambient light alone, a duller colour than its twin across the road; leaning them to the sky lights
    // both faces, the sunny one still the brighter.
    constexpr float kLean = 2.5f; // up for each unit out of the face
    // Marks where this wall's normals begin, so the leaning below leaves earlier shapes untouched.
    const std::size_t first = mesh_.normals.size();
    const std::vector<Vec3> sides = pathSides(path);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 p0 = path[i] + sides[i] * offset, p1 = path[i + 1] + sides[i + 1] * offset;
        const Vec3 a = p0 + Vec3(0, bottom, 0), b = p1 + Vec3(0, bottom, 0);
        const Vec3 c = p1 + Vec3(0, top, 0), d = p0 + Vec3(0, top, 0);
        quad(a, b, c, d, color);
        // The same corners in the opposite order make the back, so the wall shows from both sides.
        quad(b, a, d, c, color);
    }
    // A level normal (1, 0, 0) becomes (1, 2.5, 0) and, scaled to length one, about (0.37, 0.93,
    // 0).
    for (std::size_t i = first; i < mesh_.normals.size(); ++i)
        mesh_.normals[i] = glm::normalize(mesh_.normals[i] + kUp * kLean);
    return *this;
}

MeshBuilder& MeshBuilder::terrain(const Vec3& centre, float size, int cells,
                                  const std::function<float(float, float)>& height,
                                  const std::function<Vec4(float, float, float)>& color) {
    const float step = size / static_cast<float>(cells);
    // Grid corners are centred on `centre`: with size 100 and 10 cells, x runs from -50 to 50
    // about it in steps of 10. Neighbouring cells ask for the same x and z, so their edges meet as
    // long as `height` gives repeatable results.
    const auto at = [&](int i, int j) {
        const float x = centre.x - size * 0.5f + step * static_cast<float>(i);
        const float z = centre.z - size * 0.5f + step * static_cast<float>(j);
        return Vec3(x, centre.y + height(x, z), z);
    };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const Vec3 a = at(i, j + 1), b = at(i + 1, j + 1), c = at(i + 1, j), d = at(i, j);
            const Vec3 mid = (a + c) * 0.5f;
            // One colour per cell, chosen at the middle of its a-c diagonal. The callback receives
            // x, z and the height relative to `centre`, not the world height.
            quad(a, b, c, d, color(mid.x, mid.z, mid.y - centre.y));
        }
    return *this;
}

} // namespace drovix

namespace drovix {

// Measures spacing along the path, across its corners. An empty path or a spacing of zero or less
// comes back unchanged, which also keeps the loop below from running forever.
std::vector<Vec3> resamplePath(const std::vector<Vec3>& path, float spacing) {
    std::vector<Vec3> out;
    if (path.empty() || spacing <= 0) return path;
    out.push_back(path.front());
    // Distance walked since the last point put out. With spacing 4 and segments of 10 and 5, the
    // first gives points at 4 and 8 and carries 2, so the next point lies 2 into the second
    // segment and 3 is carried on.
    float carried = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 a = path[i], b = path[i + 1];
        const float length = glm::distance(a, b);
        float at = spacing - carried;
        while (at <= length) {
            out.push_back(a + (b - a) * (at / length));
            at += spacing;
        }
        carried = length - (at - spacing);
    }
    // The end is always kept, so the last gap may be shorter than the spacing; the test avoids
    // doubling a point that already landed there.
    if (glm::distance(out.back(), path.back()) > 1e-3f) out.push_back(path.back());
    return out;
}

} // namespace drovix
