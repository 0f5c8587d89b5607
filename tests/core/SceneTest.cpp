/*
 * Checks the scene as a container: replacing it at the end of a frame, looking objects up by name,
 * path and type, and reading transforms through the parent chain. Loads and destroys are requested
 * first and take effect when a frame ends, so tests run a frame before looking at the result. What
 * belongs to the runtime, such as the time scale, the state blocks and kept objects, outlives a
 * scene, while a new runtime starts afresh. The random test relies on two fixtures starting from
 * the same seed.
 */
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace drovix::test {
namespace {

struct Counter : Component {
    int updates = 0;
    int destroyed = 0;
    void update() override { ++updates; }
};

// A state block of the runtime: state<Flags>() gives the same object on each call to one runtime,
// and a default one in a new runtime.
struct Flags {
    bool seen = false;
};

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
    RuntimeFixture f;
    Counter* survivor = nullptr;
    int built = 0;
    // Registering only stores the builder; it runs when the scene is loaded, which is why built
    // must be exactly 1 later.
    f.runtime.registerScene("Next", [&](Scene& s) {
        ++built;
        s.create("Fresh").add<Counter>();
    });
    f.build([&](Scene& s) {
        GameObject& keep = s.create("Keeper");
        survivor = &keep.add<Counter>();
        s.runtime().keepAcrossLoads(keep);
        s.create("Old").add<Counter>();
    });
    f.frames(3);
    int calls = 0;
    // Due 0.2 s from now, about 12 frames, so it falls after the load and shows that a kept
    // object's pending calls are not dropped.
    survivor->invoke("AfterLoad", 0.2f, [&] { ++calls; });
    const Ref<GameObject> old = f.runtime.scene().find("Old")->ref();
    // Requests the load from inside a frame, so the callback can check that the old scene and its
    // objects are still there after the request.
    survivor->invoke("Load", 0.0f, [&] {
        f.runtime.loadScene("Next");
        EXPECT_EQ(f.runtime.scene().name(), "Test") << "nothing changes until the frame ends";
        EXPECT_TRUE(old);
    });
    f.frames(1);
    EXPECT_EQ(f.runtime.scene().name(), "Next");
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(old);
    ASSERT_NE(f.runtime.scene().find("Keeper"), nullptr);
    EXPECT_NE(f.runtime.scene().find("Fresh"), nullptr);
    f.frames(20);
    // 3 frames before the load, 1 in which it happened and 20 after it make 24, so no update was
    // skipped or doubled.
    EXPECT_EQ(survivor->updates, 24) << "the survivor kept running across the load";
    EXPECT_EQ(calls, 1) << "and kept its delayed calls";
    // One event for the first scene and one for the load.
    EXPECT_EQ(f.countEvents("scene"), 2);
}

TEST(SceneLoad, TimeScaleAndStateBlockOutliveLoadsButNotTheRun) {
    RuntimeFixture f;
    f.runtime.registerScene("Other", [](Scene&) {});
    f.build([](Scene&) {});
    f.runtime.state<Flags>().seen = true;
    f.runtime.setTimeScale(0.25f);
    f.runtime.loadScene("Other");
    // The load was requested outside a frame, and it still waits for the end of this one.
    f.frames(1);
    EXPECT_EQ(f.runtime.scene().name(), "Other");
    EXPECT_TRUE(f.runtime.state<Flags>().seen);
    EXPECT_FLOAT_EQ(f.runtime.time().timeScale(), 0.25f);
    // A second runtime beside the first: its state block must not share the flag set above.
    RuntimeFixture fresh;
    EXPECT_FALSE(fresh.runtime.state<Flags>().seen);
}

TEST(SceneLoad, UnknownSceneIsLoggedAndIgnored) {
    RuntimeFixture f;
    f.build([](Scene&) {});
    f.runtime.loadScene("Nowhere");
    f.frames(1);
    // A failed load leaves the current scene in place and adds one error event.
    EXPECT_EQ(f.runtime.scene().name(), "Test");
    EXPECT_EQ(f.countEvents("error"), 1);
}

TEST(SceneFind, ByNamePathAndTypeSeesActiveObjectsOnly) {
    RuntimeFixture f;
    Scene& s = f.build([](Scene& scene) {
        // Both levels hold the same names below them, so a bare name or a short path is ambiguous
        // and the tests can show which match wins.
        for (const char* level : {"Level3", "Level4"}) {
            GameObject& l = scene.create(level);
            GameObject& pause = scene.create("PausePannel", &l);
            scene.create("Resume", &pause).add<Counter>();
        }
        scene.create("Hidden").setActive(false);
    });
    EXPECT_EQ(s.findAll("Resume").size(), 2u);
    EXPECT_EQ(s.find("Level4/PausePannel/Resume")->parent()->parent()->name(), "Level4");
    // Both levels match this path, and the one made later is returned.
    EXPECT_EQ(s.find("PausePannel/Resume"), s.findAll("Resume").back());
    EXPECT_EQ(s.find("Hidden"), nullptr);
    EXPECT_EQ(s.findAll("Hidden", true).size(), 1u);
    EXPECT_EQ(s.find("Level3/Resume"), nullptr) << "a path names direct children";
    // The selection's button shares the level object's name; a leading "/" anchors at the root.
    GameObject& button = s.create("Level3", &s.create("Selection"));
    f.frames(1);
    const struct {
        const char* name;
        const GameObject* found;
    } anchored[] = {
        {"Level3", &button},
        {"/Level3", s.findAll("Level3").front()},
        {"/Level3/PausePannel/Resume", s.find("Level3/PausePannel/Resume")},
        {"/Selection/Level3", &button},
        {"/PausePannel/Resume", nullptr},
        {"/Resume", nullptr},
        {"/", nullptr},
    };
    // Without a slash the path may begin at any depth; with one, its first name must be a root
    // object, so names that exist only deeper down give null, as does a lone "/".
    for (const auto& a : anchored)
        EXPECT_EQ(s.find(a.name), a.found) << a.name;
    // Makes sure the two Level3 rows above really expect different objects.
    ASSERT_NE(anchored[1].found, &button);
    // Destroying the parent takes the button with it, so that "Level3" means the level again after
    // the next frame.
    s.destroy(*button.parent());
    f.frames(1);
    s.find("Level3")->setActive(false);
    // Hiding Level3 hides the Counter below it, so only the one in Level4 is counted unless
    // inactive objects are asked for.
    EXPECT_EQ(s.findObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(s.findObjectsOfType<Counter>(true).size(), 2u);
    EXPECT_EQ(s.find("Level3"), nullptr);
    // child() finds Resume below PausePannel, so unlike a path in find() it is not limited to
    // direct children.
    EXPECT_EQ(s.findAll("Level3", true).front()->child("Resume")->name(), "Resume");
}

struct Special : Counter {};

TEST(SceneFind, ByTypeSeesComponentsAddedAndForgetsDestroyedOnes) {
    RuntimeFixture f;
    Scene& s = f.build([](Scene& scene) { scene.create("First").add<Counter>(); });
    // These lookups come before the second object exists, so a result list kept from them and not
    // updated would fail the checks below.
    ASSERT_EQ(s.findObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(s.findObjectOfType<Special>(), nullptr);
    GameObject& second = s.create("Second");
    auto& special = second.add<Special>();
    f.frames(1);
    ASSERT_EQ(s.findObjectsOfType<Counter>().size(), 2u) << "a subclass is found as its base";
    EXPECT_EQ(s.findObjectsOfType<Counter>().back(), &special) << "in the order they were made";
    EXPECT_EQ(s.findObjectOfType<Special>(), &special);
    // Removes the older object first, so the list must drop its front entry and keep the subclass
    // instance.
    s.destroy(*s.find("First"));
    f.frames(1);
    ASSERT_EQ(s.findObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(s.findObjectsOfType<Counter>().front(), &special);
    s.destroy(second);
    f.frames(1);
    EXPECT_TRUE(s.findObjectsOfType<Counter>().empty());
    EXPECT_EQ(s.findObjectOfType<Special>(), nullptr);
}

TEST(Random, SeededRangeRepeatsAndStaysInRange) {
    RuntimeFixture a, b;
    for (int i = 0; i < 200; ++i) {
        const int x = a.runtime.randomRange(2, 6);
        // Both runtimes draw the same number of times, so their sequences stay in step. The upper
        // bound is excluded: 2 to 6 gives 2, 3, 4 or 5.
        EXPECT_EQ(x, b.runtime.randomRange(2, 6));
        EXPECT_GE(x, 2);
        EXPECT_LT(x, 6);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.runtime.randomRange(3, 3), 3);
}

TEST(Transform, ParentChildAndLocalFrames) {
    RuntimeFixture f;
    GameObject *parent = nullptr, *child = nullptr;
    f.build([&](Scene& s) {
        parent = &s.create("P");
        child = &s.create("C", parent);
    });
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    child->transform().setLocalPosition({0, 0, -2}); // two units ahead of the parent
    const Vec3 p = child->transform().position();
    // Forward is -z, and a turn of 90 degrees about y points it to -x, so two units ahead of x =
    // 10 is x = 8.
    EXPECT_NEAR(p.x, 8, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    const Vec3 back = parent->transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.z, -2, 1e-4);
    const Vec3 e = child->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);

    // Sets a world position under a moved and turned parent, so the local value has to be worked
    // out through the parent's inverse.
    child->transform().setPosition({0, 5, 0});
    EXPECT_NEAR(child->transform().position().y, 5, 1e-4);
    child->transform().lookAt({0, 5, -10});
    const Vec3 fwd = child->transform().forward();
    EXPECT_NEAR(fwd.z, -1, 1e-4);
    child->transform().lookAt({10, 5, 0});
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-4);
    // Positive y angles turn forward towards -x, so facing +x is 270 degrees, given in the range 0
    // to 360 rather than as -90.
    EXPECT_NEAR(child->transform().eulerAngles().y, 270, 1e-3);

    for (const Vec3 angles : {Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{0, 0, 0}}) {
        parent->transform().setLocalEulerAngles(angles);
        const Vec3 got = parent->transform().localEulerAngles();
        // Different angle triples can mean the same rotation, so the directions they produce are
        // compared, not the numbers.
        EXPECT_LT(glm::length(glm::vec3(quatFromEuler(got) * kForward) - quatFromEuler(angles) * kForward),
                  1e-4f);
    }
}

// World values are kept between reads: every way of moving an object or one of its ancestors, and of
// moving it under another parent, must show in what it and its descendants read next.
TEST(Transform, KeptWorldValuesFollowEveryMoveAbove) {
    RuntimeFixture f;
    GameObject *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
    f.build([&](Scene& s) {
        root = &s.create("Root");
        middle = &s.create("Middle", root);
        leaf = &s.create("Leaf", middle);
        other = &s.create("Other");
    });
    leaf->transform().setLocalPosition({0, 0, -1});
    const auto read = [&] {
        // Everything a reader may keep: the matrix, its inverse and the rotation, at both levels.
        return std::tuple{leaf->transform().position(), leaf->transform().forward(),
                          middle->transform().inverseTransformPoint(Vec3(0)), leaf->transform().localToWorld()};
    };
    const auto near = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; };
    // The rows build on each other: each move starts from the state the previous one left, so
    // their order matters. For example, the root at x = 5 puts the leaf at (5, 0, -1); turning the
    // root by 90 degrees swings it to (4, 0, 0), and doubling the scale then moves it to (3, 0,
    // 0).
    const struct {
        const char* what;
        std::function<void()> move;
        Vec3 position, forward;
    } cases[] = {
        {"root moved", [&] { root->transform().setLocalPosition({5, 0, 0}); }, {5, 0, -1}, {0, 0, -1}},
        {"root turned", [&] { root->transform().setLocalEulerAngles({0, 90, 0}); }, {4, 0, 0}, {-1, 0, 0}},
        {"root scaled", [&] { root->transform().setLocalScale(Vec3(2)); }, {3, 0, 0}, {-1, 0, 0}},
        {"middle placed", [&] { middle->transform().setPosition({0, 1, 0}); }, {-2, 1, 0}, {-1, 0, 0}},
        {"middle turned", [&] { middle->transform().setRotation(Quat(1, 0, 0, 0)); }, {0, 1, -2}, {0, 0, -1}},
        // it keeps its local values, which were relative to the turned and scaled root
        {"under another", [&] { middle->setParent(other); }, {1, 0.5f, -2.5f}, {1, 0, 0}},
        {"other moved", [&] { other->transform().setLocalPosition({0, 0, 10}); }, {1, 0.5f, 7.5f}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this read there would be no kept values to go stale, and the check would prove
        // nothing.
        read(); // keep the values before the move
        c.move();
        const auto [position, forward, origin, matrix] = read();
        EXPECT_TRUE(near(position, c.position)) << position.x << " " << position.y << " " << position.z;
        EXPECT_TRUE(near(forward, c.forward)) << forward.x << " " << forward.y << " " << forward.z;
        EXPECT_TRUE(near(Vec3(matrix[3]), position));
        // The origin was taken into middle's frame with the inverse matrix and is brought back
        // with the forward one. If only one of the two had been refreshed, the result would miss
        // zero.
        EXPECT_TRUE(near(middle->transform().transformPoint(origin), Vec3(0)));
    }
}

} // namespace
} // namespace drovix::test
