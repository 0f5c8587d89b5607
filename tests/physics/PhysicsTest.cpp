/*
 * Builds small scenes through a runtime fixture, advances them one physics step per frame and
 * checks where bodies end up, which contact events are sent and what rays hit. The setup goes into
 * the build callback, which hands out object pointers that the test reads or moves between calls
 * to frames. ContactLog writes events from several objects into one list, so their order and their
 * mirroring on both sides can be compared. The ray tests query the world directly and through
 * batches, whose answers must agree. A moved object is given a step before rays are expected to
 * find it in its new place.
 */
#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drovix::test {
namespace {

using Log = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every contact event it hears.
class ContactLog : public Component, public CollisionListener {
  public:
    // Objects that share a log write into it in the order in which they hear the events, which
    // some tests rely on.
    explicit ContactLog(Log& log) : log_(log) {}
    void onTriggerEnter(GameObject& o) override { note("trigger-enter", o); }
    void onTriggerStay(GameObject& o) override { note("trigger-stay", o); }
    void onTriggerExit(GameObject& o) override { note("trigger-exit", o); }
    void onCollisionEnter(GameObject& o) override { note("collision-enter", o); }
    void onCollisionExit(GameObject& o) override { note("collision-exit", o); }

  private:
    void note(const char* what, GameObject& other) {
        log_.push_back(gameObject().name() + " " + what + " " + other.name());
    }
    Log& log_;
};

constexpr float kStep = 0.02f; // one frame, one physics step

// No Rigidbody is added, which is what makes the collider static. The position is the centre and
// the size is the full edge length: a ground 1 m thick at y = -0.5 has its top at y = 0.
GameObject& staticBox(Scene& s, const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

GameObject& dynamicBox(Scene& s, const std::string& name, Vec3 at, float mass = 1.0f) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    o.add<Rigidbody>().setMass(mass);
    // The collider keeps its default size, a 1 m cube, so a box at rest on y = 0 has its centre at
    // 0.5.
    o.add<BoxCollider>();
    return o;
}

// Works on its own copy, so the caller's log stays whole. The text is searched for anywhere in an
// entry, object names included.
Log without(Log log, const std::string& kind) {
    std::erase_if(log, [&](const std::string& s) { return s.find(kind) != std::string::npos; });
    return log;
}

TEST(Physics, DynamicBodyFallsRestsAndWritesItsTransform) {
    RuntimeFixture f;
    Log log;
    GameObject* box = nullptr;
    f.build([&](Scene& s) {
        staticBox(s, "Ground", {0, -0.5f, 0}, {20, 1, 20}).add<ContactLog>(log);
        box = &dynamicBox(s, "Box", {0, 3, 0});
        box->add<ContactLog>(log);
    });
    // Two seconds in all. The 2.5 m fall takes about 0.7 seconds under Earth gravity, and the rest
    // is time to settle.
    f.frames(100, kStep);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(box->get<Rigidbody>()->velocity()), 0.0f, 0.05f);
    // Resting on the ground adds nothing further: a lasting collision is reported once to each
    // side, with the ground hearing it first.
    EXPECT_EQ(log, (Log{"Ground collision-enter Box", "Box collision-enter Ground"}));

    // Moving a dynamic body's object teleports the body; leaving the ground ends the contact.
    box->transform().setPosition({0, 10, 0});
    f.frames(1, kStep);
    // Gravity has acted for one step since the teleport, so the height is only bounded, not
    // matched exactly.
    EXPECT_GT(box->transform().position().y, 9.9f);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "Ground collision-exit Box");
    EXPECT_EQ(log[3], "Box collision-exit Ground");
}

TEST(Physics, NoStepRunsAtTimeScaleZero) {
    RuntimeFixture f;
    GameObject* box = nullptr;
    f.build([&](Scene& s) { box = &dynamicBox(s, "Box", {0, 3, 0}); });
    f.runtime.setTimeScale(0.0f);
    f.frames(30, kStep);
    // Exact equality is meant: without a step nothing may touch the height, not even by rounding.
    EXPECT_EQ(box->transform().position().y, 3.0f);
}

TEST(Physics, TriggerReportsEnterStayExitAndDoesNotBlock) {
    RuntimeFixture f;
    Log log;
    GameObject* box = nullptr;
    f.build([&](Scene& s) {
        staticBox(s, "Zone", {0, 0, 0}, {2, 2, 2}, true).add<ContactLog>(log);
        box = &dynamicBox(s, "Box", {-5, 0, 0});
        box->get<Rigidbody>()->setUseGravity(false);
        box->get<Rigidbody>()->setVelocity({10, 0, 0});
        box->add<ContactLog>(log);
    });
    f.frames(100, kStep);
    // 100 steps of 0.02 s at 10 m/s cover 20 m, from -5 to 15. The tight tolerance shows that the
    // zone did not slow the box at all.
    EXPECT_NEAR(box->transform().position().x, 15.0f, 1e-3f);
    // 3 m of overlap at 10 m/s: enter, a dozen or so stays, exit, mirrored on both objects.
    const Log onZone = [&] {
        Log out;
        for (const auto& l : log)
            if (l.starts_with("Zone")) out.push_back(l);
        return out;
    }();
    ASSERT_GE(onZone.size(), 10u);
    EXPECT_EQ(onZone.front(), "Zone trigger-enter Box");
    EXPECT_EQ(onZone.back(), "Zone trigger-exit Box");
    // Taking out the enter and exit entries must remove exactly two, so everything between the
    // first and the last entry is a stay.
    EXPECT_EQ(without(without(onZone, "enter"), "exit").size(), onZone.size() - 2);
    EXPECT_EQ(log.size(), 2 * onZone.size());
}

// Leaving the world ends contacts silently, whichever side leaves; coming back enters again.
TEST(Physics, DisabledColliderOrInactiveObjectEndsContactsWithoutEvents) {
    // One pass takes out the moving side and the other the static side, as contacts are kept for
    // the pair and either one may leave.
    for (const bool deactivateObject : {false, true}) {
        SCOPED_TRACE(deactivateObject ? "object deactivated" : "collider disabled");
        RuntimeFixture f;
        Log log;
        GameObject* zone = nullptr;
        GameObject* box = nullptr;
        f.build([&](Scene& s) {
            zone = &staticBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
            zone->add<ContactLog>(log);
            box = &dynamicBox(s, "Box", {0, 0, 0});
            box->get<Rigidbody>()->setUseGravity(false);
            box->add<ContactLog>(log);
        });
        f.frames(3, kStep);
        ASSERT_EQ(log.front(), "Zone trigger-enter Box");
        log.clear();
        if (deactivateObject) {
            box->setActive(false);
        } else {
            zone->get<BoxCollider>()->setEnabled(false);
        }
        f.frames(3, kStep);
        // Not even an exit is sent. A listener that counts enters against exits has to allow for
        // an object that vanishes while inside.
        EXPECT_EQ(log, Log{});
        if (deactivateObject) {
            box->setActive(true);
        } else {
            zone->get<BoxCollider>()->setEnabled(true);
        }
        f.frames(1, kStep);
        // Which of the two objects hears first is not part of this check, so the entries are
        // sorted.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (Log{"Box trigger-enter Zone", "Zone trigger-enter Box"}));
    }
}

TEST(Physics, HandlerThatDisablesTheOtherColliderStopsItsEvents) {
    struct Eater : Component, CollisionListener {
        // Zone was created first and hears the contact first. Disabling the other collider inside
        // the handler must also cancel Box's own enter event, which is still due in the same step,
        // so Box's log stays empty.
        void onTriggerEnter(GameObject& other) override { other.get<BoxCollider>()->setEnabled(false); }
    };
    RuntimeFixture f;
    Log log;
    f.build([&](Scene& s) {
        GameObject& zone = staticBox(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
        zone.add<Eater>();
        GameObject& box = dynamicBox(s, "Box", {0, 0, 0});
        box.get<Rigidbody>()->setUseGravity(false);
        box.add<ContactLog>(log);
    });
    f.frames(5, kStep);
    EXPECT_EQ(log, Log{});
}

TEST(Physics, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    RuntimeFixture f;
    GameObject* pusher = nullptr;
    GameObject* box = nullptr;
    f.build([&](Scene& s) {
        staticBox(s, "Ground", {0, -0.5f, 0}, {100, 1, 100});
        pusher = &s.create("Pusher");
        pusher->transform().setPosition({-3, 1, 0});
        // A kinematic body is placed by its object's transform, and neither gravity nor the box it
        // meets moves it.
        pusher->add<Rigidbody>().setKinematic(true);
        pusher->add<BoxCollider>().size = {1, 2, 4};
        box = &dynamicBox(s, "Box", {0, 0.5f, 0});
    });
    // Lets the box settle on the ground before the pusher starts.
    f.frames(10, kStep);
    for (int i = 0; i < 100; ++i) {
        // 0.05 m per step is 2.5 m/s. After 100 steps the pusher has gone from -3 to 2.
        pusher->transform().setPosition(pusher->transform().position() + Vec3(0.05f, 0, 0));
        f.frames(1, kStep);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);
    // The pusher's front face ends at 2 + 0.5 = 2.5. The box started at 0, so it can only be past
    // 2.4 by having been pushed ahead.
    EXPECT_GT(box->transform().position().x, 2.4f);
}

TEST(Physics, AccelerationAndVelocityChangeIgnoreMassForceAndImpulseDoNot) {
    struct Thruster : Component {
        ForceMode mode;
        explicit Thruster(ForceMode m) : mode(m) {}
        // fixedUpdate runs once per physics step, so the number of pushes equals the number of
        // steps.
        void fixedUpdate() override { gameObject().get<Rigidbody>()->addForce({0, 0, 2}, mode); }
    };
    // After 50 steps of one push each: the speed reached by 1 kg and by 4 kg.
    const struct {
        ForceMode mode;
        float light, heavy;
    } cases[] = {
        {ForceMode::Acceleration, 2.0f, 2.0f},
        {ForceMode::Force, 2.0f, 0.5f},
        {ForceMode::VelocityChange, 100.0f, 100.0f},
        {ForceMode::Impulse, 100.0f, 25.0f},
    };
    // Acceleration gives 2 * 0.02 s * 50 = 2 m/s whatever the mass; Force divides that by the
    // mass, so 4 kg reaches 0.5. VelocityChange leaves out the time step and gives 2 * 50 = 100,
    // and Impulse divides that by the mass, so 4 kg reaches 25.
    for (const auto& c : cases) {
        RuntimeFixture f;
        GameObject* light = nullptr;
        GameObject* heavy = nullptr;
        f.build([&](Scene& s) {
            light = &dynamicBox(s, "Light", {0, 0, 0}, 1.0f);
            heavy = &dynamicBox(s, "Heavy", {10, 0, 0}, 4.0f);
            for (GameObject* o : {light, heavy}) {
                o->get<Rigidbody>()->setUseGravity(false);
                o->add<Thruster>(c.mode);
            }
        });
        f.frames(1, kStep); // the first frame starts the thrusters
        f.frames(50, kStep);
        EXPECT_NEAR(light->get<Rigidbody>()->velocity().z, c.light, c.light * 1e-3f)
            << static_cast<int>(c.mode);
        EXPECT_NEAR(heavy->get<Rigidbody>()->velocity().z, c.heavy, c.heavy * 1e-3f)
            << static_cast<int>(c.mode);
    }
}

TEST(Physics, BadForcesAndVelocitiesAreRefusedAndTheBodyStaysFinite) {
    RuntimeFixture f;
    GameObject* box = nullptr;
    f.build([&](Scene& s) { box = &dynamicBox(s, "Box", {0, 0, 0}); });
    auto& rb = *box->get<Rigidbody>();
    rb.setUseGravity(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rb.addForce({nan, 0, 0});
    rb.addForce({0, inf, 0}, ForceMode::Acceleration);
    // This push and the spin below are finite but far too large, and they are refused just like
    // NaN and infinity.
    rb.addForce({0, 0, 1e9f}, ForceMode::Impulse);
    rb.setVelocity({0, nan, 0});
    rb.setAngularVelocity({1e7f, 0, 0});
    rb.setMass(nan);
    f.frames(5, kStep);
    // One warning for each of the six refused calls. Refusal leaves the old value in place, so
    // with gravity off the body has not moved at all and its mass is still 1.
    EXPECT_EQ(f.countEvents("warning"), 6);
    EXPECT_EQ(box->transform().position(), Vec3(0.0f));
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    EXPECT_EQ(rb.mass(), 1.0f);
}

TEST(Physics, MeshAndCompoundCollidersCarryBodies) {
    RuntimeFixture f;
    GameObject* onMesh = nullptr;
    GameObject* compound = nullptr;
    f.build([&](Scene& s) {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        // Both triangles are wound so that their normals point up, towards the falling box.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        s.create("Ground").add<MeshCollider>().mesh = mesh;
        onMesh = &dynamicBox(s, "Box", {-5, 2, 0});
        // An L of two boxes whose lowest part is 1.5 m below the origin.
        compound = &s.create("Compound");
        compound->transform().setPosition({5, 4, 0});
        compound->add<Rigidbody>();
        // Each entry is a centre and a size. The first box reaches down to -1 - 0.5 and the second
        // to 0 - 1.5, both -1.5, so the shape stands level with its origin 1.5 m above the ground.
        compound->add<CompoundCollider>().boxes = {{{0, -1, 0}, {1, 1, 1}}, {{1, 0, 0}, {1, 3, 1}}};
    });
    f.frames(150, kStep);
    EXPECT_NEAR(onMesh->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(compound->transform().position().y, 1.5f, 0.05f);
}

TEST(Physics, RaycastsSeeOnlyMaskedLayersAndSolidCollidersUnlessAsked) {
    RuntimeFixture f;
    f.build([&](Scene& s) {
        // Rays start at the origin and look along -z, so each box is met 1 m before its centre:
        // Zone at 2, Near at 5 and Far at 11. Zone keeps the default layer 0.
        staticBox(s, "Zone", {0, 0, -3}, {2, 2, 2}, true);
        staticBox(s, "Near", {0, 0, -6}, {2, 2, 2}).setLayer(3);
        GameObject& far = staticBox(s, "Far", {0, 0, -12}, {2, 2, 2});
        far.setLayer(5);
        far.setTag("Wall");
    });
    f.frames(1, kStep);
    PhysicsWorld& world = PhysicsWorld::of(f.runtime.scene());
    const struct {
        unsigned mask;
        PhysicsWorld::Triggers triggers;
        const char* hit; // nullptr: nothing within range
        float distance;
    } cases[] = {
        {PhysicsWorld::kAllLayers, PhysicsWorld::Triggers::Ignore, "Near", 5.0f},
        {PhysicsWorld::kAllLayers, PhysicsWorld::Triggers::Hit, "Zone", 2.0f},
        {1u << 5, PhysicsWorld::Triggers::Ignore, "Far", 11.0f},
        {1u << 5 | 1u << 0, PhysicsWorld::Triggers::Hit, "Zone", 2.0f},
        {1u << 4, PhysicsWorld::Triggers::Hit, nullptr, 0.0f},
    };
    // A collider must pass both the layer mask and the trigger choice, and the nearest that does
    // wins. With layer 5 alone the ray goes through Zone and Near and finds Far at 11; layer 4
    // holds nothing, so there is no hit.
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool any = world.raycast({0, 0, 0}, {0, 0, -1}, 50.0f, hit, c.mask, c.triggers);
        ASSERT_EQ(any, c.hit != nullptr) << c.mask;
        if (!any) continue;
        EXPECT_EQ(hit.object().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, -c.distance, 1e-3f);
        // The normal points back towards the start of the ray.
        EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
    }
    RaycastHit hit;
    // Zone lies within the 3.5 m but is a trigger, and Near is too far at 5 m. A miss shows that
    // triggers are ignored by default.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 3.5f, hit));
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, -1}, 50.0f, hit, 1u << 5));
    EXPECT_EQ(hit.object().tag(), "Wall");
}

// Rays cast through a batch find what the world's own raycast finds, hints or not.
TEST(Physics, RayBatchesAgreeWithTheWorld) {
    RuntimeFixture f;
    f.build([&](Scene& s) {
        auto mesh = std::make_shared<Mesh>();
        // Eleven rows of two points, 10 m apart, with heights alternating between 0 and 0.2. The
        // slopes give neighbouring strips different normals, so a hit on the wrong strip would be
        // noticed.
        for (int i = 0; i <= 10; ++i) {
            const float z = -10.0f * static_cast<float>(i), y = 0.2f * static_cast<float>(i % 2);
            mesh->positions.push_back({-10, y, z});
            mesh->positions.push_back({10, y, z});
        }
        // Two triangles per strip, from row i with points 2i and 2i + 1 to the next row with 2i +
        // 2 and 2i + 3.
        for (std::uint32_t i = 0; i < 10; ++i)
            mesh->indices.insert(mesh->indices.end(),
                                 {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
        s.create("Ground").add<MeshCollider>().mesh = mesh;
        staticBox(s, "Wall", {0, 1, -60}, {20, 2, 4}).setLayer(8);
    });
    f.frames(1, kStep);
    PhysicsWorld& world = PhysicsWorld::of(f.runtime.scene());
    // Carried from one batch to the next, so it is often out of date when a ray reaches a new
    // strip. It may speed up the search but must not change the answer.
    RayBatch::Hint hint;
    // Starts lie 1 m apart from z = -0.5 to -94.5. Those from -58.5 to -61.5 begin inside the
    // wall, where the batch must still agree with the world.
    for (int i = 0; i < 95; ++i) {
        const Vec3 from(0.5f, 1.0f, -0.5f - static_cast<float>(i));
        // The batch's box has to contain the whole ray: 1.5 m down from y = 1 ends at -0.5, and
        // the box reaches down to -1.
        const RayBatch batch(world, from - Vec3(1, 2, 3), from + Vec3(1, 0, 3), nullptr);
        RaycastHit expected, got;
        const bool any = world.raycast(from, {0, -1, 0}, 1.5f, expected);
        ASSERT_EQ(batch.raycast(from, {0, -1, 0}, 1.5f, got, PhysicsWorld::kAllLayers, &hint), any) << i;
        if (!any) continue;
        EXPECT_EQ(&got.object(), &expected.object());
        EXPECT_NEAR(got.distance, expected.distance, 1e-4f) << i;
        EXPECT_NEAR(glm::dot(got.normal, expected.normal), 1.0f, 1e-4f) << i;
    }
    const Vec3 from(0, 1, -56);
    const RayBatch ahead(world, from - Vec3(0, 0, 4), from, nullptr);
    RaycastHit wall;
    ASSERT_TRUE(ahead.raycast(from, {0, 0, -1}, 4.0f, wall, 1u << 8));
    EXPECT_NEAR(wall.distance, 2.0f, 1e-3f);
    EXPECT_FALSE(ahead.raycast(from, {0, 0, -1}, 4.0f, wall, 1u << 0)) << "the wall's layer is masked out";
}

// A batch kept between steps sees colliders that arrive, move or leave, and moving bodies on its layers.
TEST(Physics, KeptRayBatchesSeeWhatChanged) {
    RuntimeFixture f;
    GameObject* step = nullptr;
    GameObject* block = nullptr;
    f.build([&](Scene& s) {
        staticBox(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        step = &staticBox(s, "Step", {0, 0.5f, 0}, {2, 1, 2});
        // Starts outside the world, so that its later arrival is new to the cache.
        step->setActive(false);
        block = &dynamicBox(s, "Block", {10, 0.5f, 0});
        block->setLayer(3);
    });
    f.frames(1, kStep);
    PhysicsWorld& world = PhysicsWorld::of(f.runtime.scene());
    RayBatch::Cache cache;
    const auto down = [&](Vec3 from, unsigned mask) {
        // Every call makes a new batch over the same cache, so only the cache can carry an
        // outdated collider from one call to the next.
        const RayBatch batch(world, from - Vec3(1, 3, 1), from + Vec3(1, 0, 1), nullptr, mask, cache);
        RaycastHit hit;
        return batch.raycast(from, {0, -1, 0}, 3.0f, hit, mask) ? hit.object().name()
                                                                : std::string("nothing");
    };
    EXPECT_EQ(down({0, 2, 0}, 1u << 0), "Ground");
    step->setActive(true);
    // No step has run since the activation, so the arrival must show at once. The move that
    // follows is given one step first.
    EXPECT_EQ(down({0, 2, 0}, 1u << 0), "Step");
    step->transform().setPosition({5, 0.5f, 0});
    f.frames(1, kStep);
    EXPECT_EQ(down({0, 2, 0}, 1u << 0), "Ground");
    EXPECT_EQ(down({5, 2, 0}, 1u << 0), "Step") << "the batch's box moved";
    // Block is on layer 3, which the earlier mask left out. Adding the layer must bring in this
    // moving body although the cache was filled without it: first Block is 10 m away, then right
    // under the ray.
    const unsigned both = 1u << 0 | 1u << 3;
    EXPECT_EQ(down({0, 2, 0}, both), "Ground");
    block->transform().setPosition({0, 0.5f, 0});
    f.frames(1, kStep);
    EXPECT_EQ(down({0, 2, 0}, both), "Block");
}

// Fast bodies sweep between steps: one shot at a thin wall stops at it, one in the open flies on.
TEST(Physics, FastBodiesDoNotPassThroughThinWalls) {
    RuntimeFixture f;
    GameObject* shot = nullptr;
    GameObject* free = nullptr;
    f.build([&](Scene& s) {
        // At 150 m/s a body moves 3 m per step, from z = -18 straight to -21. A 1 m box at either
        // place does not touch this 0.2 m wall, so checking positions only at the steps would miss
        // it.
        staticBox(s, "Wall", {0, 0, -20}, {10, 10, 0.2f});
        // Both bodies get the same setup and differ only in x. The wall ends at x = 5, so the one
        // at 50 shows that the sweep does not hold back a body with nothing in its way.
        for (GameObject** o : {&shot, &free}) {
            *o = &s.create(o == &shot ? "Shot" : "Free");
            (*o)->transform().setPosition({o == &shot ? 0.0f : 50.0f, 0, 0});
            auto& body = (*o)->add<Rigidbody>();
            body.setUseGravity(false);
            // Smaller than the box's half width of 0.5, so the swept shape stays inside the
            // collider.
            body.ccdRadius = 0.4f;
            (*o)->add<BoxCollider>();
        }
    });
    shot->get<Rigidbody>()->setVelocity({0, 0, -150});
    free->get<Rigidbody>()->setVelocity({0, 0, -150});
    // 25 steps of 3 m make 75 m, which takes the free body past -70, while the other must still be
    // in front of the wall at -20.
    f.frames(25, kStep);
    EXPECT_GT(shot->transform().position().z, -20.0f);
    EXPECT_LT(free->transform().position().z, -70.0f);
}

} // namespace
} // namespace drovix::test
