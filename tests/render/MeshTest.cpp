/*
 * Builds small meshes and walks their index lists three at a time, checking that the winding of a
 * triangle agrees with the normal stored at its first corner. Closed shapes go through one shared
 * helper, while strips and walls have their own loops because they have no inside to face away
 * from. The path helpers and the car models are checked by value: spacing, sizes, wheel places and
 * index ranges.
 */
#include "platform/render/MeshBuilder.hpp"
#include "scenes/CarModels.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace drovix::test {
namespace {

// Every triangle winds counter-clockwise around its stored normal (back faces are culled) and, for a
// closed convex shape, faces away from the shape's centre.
void expectOutwardFaces(const Mesh& m, const Vec3& centre, const std::string& what) {
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.positions.size(), m.normals.size());
    ASSERT_EQ(m.positions.size(), m.colors.size());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec3 n = m.normals[m.indices[t]];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // The cross product is twice the triangle's area long, so a triangle squashed to a line
        // gives 0 and fails this too.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << what << " triangle " << t / 3;
        EXPECT_GT(glm::dot((a + b + c) / 3.0f - centre, n), 0.0f)
            << what << " triangle " << t / 3 << " faces in";
    }
}

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    const Vec4 white(1.0f);
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        Vec3 centre;
        std::size_t triangles;
    };
    // The counts follow from the sides: a 12-sided cylinder has 12 x 2 side triangles and two caps
    // of 10, making 44; a 6-sided cone has 6 plus a base of 4, making 10. A centre need only lie
    // inside its shape.
    const Case cases[] = {
        {"box",
         [&](MeshBuilder& b) {
             b.box({1, 2, 3}, {2, 1, 4}, white);
         },
         {1, 2, 3},
         12},
        {"cylinder",
         [&](MeshBuilder& b) {
             b.cylinder({0, 1, 0}, 0.5f, 0.3f, 12, white);
         },
         {0, 1, 0},
         44},
        {"cone",
         [&](MeshBuilder& b) {
             b.cone({0, 0, 0}, 1.0f, 3.0f, 6, white);
         },
         {0, 0.75f, 0},
         10},
        {"prism, clockwise profile",
         [&](MeshBuilder& b) {
             // The profile's first number runs along Z and its second along Y, which is why the
             // centre is at z 1 and y 0.5; both prisms list the same four corners in opposite
             // order.
             b.prism({{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 1, 0, white);
         },
         {0, 0.5f, 1},
         12},
        {"prism, anticlockwise profile",
         [&](MeshBuilder& b) {
             b.prism({{2, 0}, {2, 1}, {0, 1}, {0, 0}}, 1, 0, white);
         },
         {0, 0.5f, 1},
         12},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        EXPECT_EQ(b.mesh().triangleCount(), c.triangles) << c.name;
        expectOutwardFaces(b.mesh(), c.centre, c.name);
    }
}

TEST(MeshBuilder, StripsFaceUpWhicheverWayThePathRuns) {
    const std::vector<Vec3> north{{0, 0, 0}, {0, 0, -10}, {0, 0, -20}, {5, 0, -30}};
    const std::vector<Vec3> south(north.rbegin(), north.rend());
    for (const auto* path : {&north, &south}) {
        MeshBuilder b;
        b.strip(*path, -3, 3, 0.1f, Vec4(1.0f));
        EXPECT_EQ(b.mesh().triangleCount(), 2 * (path->size() - 1));
        for (std::size_t t = 0; t < b.mesh().indices.size(); t += 3) {
            const auto& p = b.mesh().positions;
            const auto& i = b.mesh().indices;
            EXPECT_GT(glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]).y, 0.0f);
        }
    }
    // The right-hand side of travel towards -Z is +X.
    EXPECT_NEAR(pathSides(north)[0].x, 1.0f, 1e-5f);
}

// A fence on the kerb is seen from the road on either side of it: wherever the sun stands (50 degrees up, as
// over the tracks), each face, front by its winding, gets a good share of the sunlight, not the ambient
// alone.
TEST(MeshBuilder, AWallIsLitOnBothFacesWhereverTheSunStands) {
    MeshBuilder builder;
    builder.wall({{0, 0, 0}, {0, 0, -10}, {4, 0, -20}}, 2.0f, 0.0f, 1.0f, Vec4(1.0f));
    const Mesh& m = builder.mesh();
    // Two stretches of path, two faces each, two triangles a face.
    ASSERT_EQ(m.triangleCount(), 8u);
    const float elevation = glm::radians(50.0f);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec3 n = m.normals[m.indices[t]];
        // The wall stands upright, so a normal pointing straight up would give 0 here; it has to
        // lean towards its own face.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "triangle " << t / 3;
        for (int step = 0; step < 12; ++step) {
            const float azimuth = glm::radians(30.0f * static_cast<float>(step));
            const Vec3 toSun(std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                             std::cos(elevation) * std::cos(azimuth));
            // A normal leaning t degrees from straight up gets sin(50 - t) at worst, with the sun
            // behind the face, so 0.4 holds up to a lean of about 26 degrees; a level normal would
            // get a negative value.
            EXPECT_GT(glm::dot(n, toSun), 0.4f) << "triangle " << t / 3 << ", sun at " << 30 * step;
        }
    }
}

TEST(MeshBuilder, ResamplesAPathEvenly) {
    const auto points = resamplePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 7}}, 4.0f);
    // The path is 17 long: 12 along it is 2 past the corner at 10, and the end is kept although it
    // is 1 after the point at 16.
    ASSERT_EQ(points.size(), 6u); // 0, 4, 8, (10,0,2), (10,0,6), end
    EXPECT_NEAR(glm::distance(points[3], Vec3(10, 0, 2)), 0.0f, 1e-4f) << "spacing measured along the path";
    EXPECT_EQ(points.back(), Vec3(10, 0, 7));
}

TEST(CarModels, FiveDistinctPaintableCars) {
    for (int i = 0; i < kCarModelCount; ++i) {
        const CarModel& car = carModel(i);
        SCOPED_TRACE(car.name);
        for (const MeshHandle& mesh : {car.body, car.trim, car.wheel}) {
            ASSERT_TRUE(mesh);
            ASSERT_FALSE(mesh->indices.empty());
            for (const std::uint32_t index : mesh->indices)
                ASSERT_LT(index, mesh->vertexCount());
        }
        for (const Vec4& c : car.body->colors)
            EXPECT_EQ(c, Vec4(1.0f)) << "the body takes the paint colour";
        for (const Vec3& w : car.wheelPositions) {
            EXPECT_FLOAT_EQ(w.y, car.wheelRadius) << "wheels stand on the ground";
            EXPECT_GT(std::abs(w.x), car.size.x * 0.3f);
        }
        EXPECT_LT(car.wheelPositions[0].z, 0.0f) << "front wheels towards -Z";
        // Each pair is compared once, as car 3 with 0, 1 and 2; one axis differing by more than
        // 0.1 is enough.
        for (int j = 0; j < i; ++j) {
            const CarModel& other = carModel(j);
            const Vec3 d = glm::abs(car.size - other.size);
            EXPECT_GT(std::max({d.x, d.y, d.z}), 0.1f) << "same size as " << other.name;
        }
    }
    EXPECT_THROW(carModel(kCarModelCount), std::out_of_range);
}

} // namespace
} // namespace drovix::test
