/*
 * Checks built cars against their model data and against the cameras that should draw them. The
 * first test puts one car of each model on a flat road, lets the physics settle and compares the
 * drawn parts with the model and the simulated wheels. The second loads a whole scene and works
 * out from layers and culling masks which camera draws what, without rendering a picture. Both get
 * drawn parts through look, so a missing part ends the test with a message.
 */
#include "scenes/CarBuilder.hpp"
#include "app/Session.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/Wheel.hpp"
#include "scenes/CarModels.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace drovix::test {
namespace {

// Finds a drawn child by name; the parent may also be a wheel, as for "Tyre". It throws rather
// than returning null because it hands out a reference, and gtest reports the exception as a
// failure of the test.
const MeshRenderer& look(const GameObject& car, const char* part) {
    const GameObject* o = car.child(part);
    if (!o || !o->get<MeshRenderer>()) throw std::runtime_error(car.name() + " draws no " + part);
    return *o->get<MeshRenderer>();
}

// Every model settled on a flat road: its body and trim ride with the car, its wheels are the physics
// wheels, drawn where the body's wheel arches are and touching the road.
TEST(CarBuilder, EveryModelStandsOnItsPhysicsWheels) {
    RuntimeFixture f;
    const Vec4 paint(0.2f, 0.6f, 0.9f, 1.0f);
    std::vector<GameObject*> cars;
    f.build([&](Scene& s) {
        GameObject& ground = s.create("Ground");
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
        // This order turns both triangles upwards: 0, 2, 1 has the edges (200, 0, 200) and (200,
        // 0, 0), whose cross product points along +y.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        ground.add<MeshCollider>().mesh = mesh;
        for (int m = 0; m < kCarModelCount; ++m) {
            CarBuilder builder;
            builder.model = m;
            builder.paint = paint;
            // Cars stand 8 apart along x (0, 8, 16 and so on), so they settle without touching.
            // The pointers are kept in model order, which lets the loop below index them by m.
            cars.push_back(&builder.build(s, "Car" + std::to_string(m), "Enemy", {m * 8.0f, 0, 0}, 30.0f));
        }
    });
    // 60 steps of 0.02 s give the suspension 1.2 s to come to rest.
    f.frames(60, 0.02f);

    const char* wheelNames[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (int m = 0; m < kCarModelCount; ++m) {
        const CarModel& model = carModel(m);
        const GameObject& car = *cars[static_cast<std::size_t>(m)];
        SCOPED_TRACE(model.name);
        EXPECT_NEAR(car.transform().position().y, 0.72f, 0.02f) << "the centre of mass rides at 0.72 m";
        const MeshRenderer& body = look(car, "Body");
        EXPECT_EQ(body.mesh, model.body);
        EXPECT_EQ(body.material->color, paint);
        EXPECT_EQ(look(car, "Trim").mesh, model.trim);

        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(wheelNames[i]);
            const GameObject& wheelObject = *car.child(wheelNames[i]);
            const Wheel& wheel = *wheelObject.get<Wheel>();
            ASSERT_TRUE(wheel.grounded());
            const MeshRenderer& tyre = look(wheelObject, "Tyre");
            EXPECT_EQ(tyre.mesh, model.wheel);
            EXPECT_NE(tyre.material, body.material) << "the rims have their own colour";
            EXPECT_FLOAT_EQ(model.wheelRadius, wheel.radius);

            const Vec3 centre = tyre.transform().position();
            // The model's wheel position is local to the body, so it goes through the body's
            // transform before it is compared with the tyre's place in the world.
            const Vec3 arch = body.transform().transformPoint(model.wheelPositions[i]);
            EXPECT_LT(glm::distance(centre, arch), 0.03f) << "under its wheel arch";
            // The road is at y = 0, so the centre's height less the radius is the gap under the
            // tyre. A radius of 0.35 would allow centres from 0.32 to 0.38.
            EXPECT_NEAR(centre.y - model.wheelRadius, 0.0f, 0.03f) << "on the road, neither above nor in it";
            // The tyre's local +x is its rim side. Wheels on opposite sides must therefore be
            // turned opposite ways; with the same turn, one side's dot product would be negative.
            const Vec3 outwards = centre - car.transform().position();
            EXPECT_GT(glm::dot(tyre.transform().transformDirection({1, 0, 0}), outwards), 0.0f)
                << "the rim faces outwards";
        }
    }
}

// Five different models on the grid. The chase camera draws each car's model and not its arrow; the
// minimap draws the arrow, in the car's paint, and not the model.
TEST(CarBuilder, TheProvingGroundGridDrivesFiveModelsMappedAsArrows) {
    SessionOptions options;
    options.firstScene = "Proving Ground";
    Session session(options);
    Scene& scene = session.runtime().scene();
    const Camera& chase = *scene.find("Main Camera")->get<Camera>();
    const Camera& map = *scene.find("MinimapCamera")->get<Camera>();
    // Starts at the parent, so the car itself does not count as under itself, while deeper parts
    // such as a tyre below its wheel do.
    const auto under = [](const GameObject& o, const GameObject& car) {
        for (const GameObject* p = o.parent(); p; p = p->parent())
            if (p == &car) return true;
        return false;
    };
    // Bit n of the mask stands for layer n: a mask of 8 (binary 1000) shows layer 3 and hides
    // layer 2.
    const auto sees = [](const Camera& camera, const GameObject& o) {
        return ((camera.cullingMask >> o.layer()) & 1u) != 0;
    };
    std::set<MeshHandle> bodies;
    for (const char* name : {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"}) {
        SCOPED_TRACE(name);
        const GameObject& car = *scene.find(name);
        bodies.insert(look(car, "Body").mesh);
        // Walks the whole scene once per car and skips what is not drawn or belongs elsewhere. The
        // two sees checks are opposites, so each part must show in exactly one of the two cameras.
        scene.forEachActive([&](GameObject& o) {
            if (!o.get<MeshRenderer>() || !under(o, car)) return;
            const bool arrow = o.name() == "MapMarker";
            EXPECT_EQ(sees(chase, o), !arrow) << o.name();
            EXPECT_EQ(sees(map, o), arrow) << o.name();
            if (arrow) {
                // The same material object as the body's, not just an equal colour.
                EXPECT_EQ(o.get<MeshRenderer>()->material, look(car, "Body").material);
            }
        });
    }
    std::set<MeshHandle> models;
    for (int m = 0; m < kCarModelCount; ++m)
        models.insert(carModel(m).body);
    // Sets ignore which car has which model, but a model left out, or a mesh that is no model's
    // body, makes them differ.
    EXPECT_EQ(bodies, models);
}

} // namespace
} // namespace drovix::test
