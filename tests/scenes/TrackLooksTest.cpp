// What the track and the land around it draw, against what the cars drive on.
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/Scenery.hpp"
#include "scenes/TrackBuilder.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace drovix::test {
namespace {

// Two 300 m straights joined by two half circles of 80 m radius.
std::vector<Vec3> stadium() {
    std::vector<Vec3> points;
    for (float z = 150; z >= -150; z -= 50)
        points.push_back({0, 0, z});
    for (int i = 1; i < 8; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 8;
        points.push_back({80 - 80 * std::cos(a), 0, -150 - 80 * std::sin(a)});
    }
    for (float z = -150; z <= 150; z += 50)
        points.push_back({160, 0, z});
    for (int i = 1; i < 8; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 8;
        points.push_back({80 + 80 * std::cos(a), 0, 150 + 80 * std::sin(a)});
    }
    return points;
}

float area(const Mesh& mesh) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        sum += glm::length(glm::cross(b - a, c - a)) * 0.5f;
    }
    return sum;
}

// The height of the mesh's surface straight above or below (x, z), if it covers that point.
std::optional<float> heightAt(const Mesh& mesh, float x, float z) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(det) < 1e-9f) continue;
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        return u * a.y + v * b.y + (1 - u - v) * c.y;
    }
    return std::nullopt;
}

struct Drawn {
    float drawnArea = 0, solidArea = 0;
    std::size_t drawnTriangles = 0, solidTriangles = 0;
    std::size_t barrierTriangles = 0;
};

Drawn buildStadium(RuntimeFixture& f) {
    Drawn d;
    f.build([&](Scene& s) { TrackBuilder(stadium()).build(s); });
    for (const MeshRenderer* r : f.runtime.scene().findObjectsOfType<MeshRenderer>()) {
        const GameObject& o = r->gameObject();
        if (o.tag() == "Road") {
            d.drawnArea += area(*r->mesh);
            d.drawnTriangles += r->mesh->indices.size() / 3;
            const Mesh& solid = *o.get<MeshCollider>()->mesh;
            d.solidArea += area(solid);
            d.solidTriangles += solid.indices.size() / 3;
        } else if (o.layer() == TrackBuilder::kBarrierLayer) {
            d.barrierTriangles += r->mesh->indices.size() / 3;
        }
    }
    return d;
}

// The drawn road covers the surface the wheels roll on, without gaps or overlaps, and draws its straights
// as long quads rather than a cross-section every few metres.
TEST(TrackLooks, TheDrawnRoadCoversTheDrivenRoadWithLongQuadsOnStraights) {
    RuntimeFixture f;
    const Drawn d = buildStadium(f);
    ASSERT_GT(d.solidArea, 0.0f);
    EXPECT_NEAR(d.drawnArea / d.solidArea, 1.0f, 0.005f);
    // Each cross-section of the solid road is two triangles; the drawn one is three quads a section in
    // the bends only.
    EXPECT_LT(d.drawnTriangles, d.solidTriangles * 3 * 2 / 3) << "the straights are merged";
    EXPECT_GT(d.barrierTriangles, 0u);
}

// Beside the road the drawn land stays below it, even where its quads reach across the road from
// raised corners; the trees stand on the lowest corner of the quad under them, so none floats.
TEST(TrackLooks, TheLandStaysBelowTheRoadAndUnderTheTrees) {
    const TrackBuilder track(stadium());
    const Land land{{80, 0, 0}, 1400.0f, track.centreline(), track.options().roadWidth * 0.5f + 12.0f};
    RuntimeFixture f;
    f.build([&](Scene& s) { addTerrain(s, s.create("Root"), land); });
    const MeshRenderer* terrain = f.runtime.scene().findObjectOfType<MeshRenderer>();
    ASSERT_NE(terrain, nullptr);
    const Mesh& mesh = *terrain->mesh;

    const float apron = track.options().roadWidth * 0.5f + track.options().wallThickness;
    const auto& middle = track.centreline();
    const auto& sides = pathSides(middle);
    float highestUnderRoad = -1e9f;
    for (std::size_t j = 0; j < middle.size(); j += 3)
        for (const float across : {-apron, -4.0f, 0.0f, 4.0f, apron}) {
            const Vec3 p = middle[j] + sides[j] * across;
            const auto h = heightAt(mesh, p.x, p.z);
            ASSERT_TRUE(h.has_value()) << "the land covers the track";
            highestUnderRoad = std::max(highestUnderRoad, *h);
        }
    EXPECT_LT(highestUnderRoad, 0.0f) << "metres above the road surface at its highest";

    int raised = 0;
    for (float x = -350; x <= 510; x += 37)
        for (float z = -440; z <= 440; z += 41) {
            const auto h = heightAt(mesh, x, z);
            ASSERT_TRUE(h.has_value());
            if (*h > 1.0f) ++raised;
            EXPECT_LE(land.lowestCorner(x, z), *h + 1e-3f) << "at " << x << ", " << z;
        }
    EXPECT_GT(raised, 50) << "there are hills away from the road";
}

} // namespace
} // namespace drovix::test
