/*
 * Checks the smaller race components one by one: object placement, camera, sky and scenery
 * switches, trigger volumes, the point trail with its arrow, timed displays, sharing and the
 * on-screen marker. Each test builds a level through a fixture, sets the component's references
 * inside the build callback, then runs frames and reads back scene objects, saved values or
 * recorded events. Start-up work is expected within the first frame or two, so the tests run those
 * before they act. Volume and PointChain add a car that is moved into trigger zones, while Marker
 * adds a tagged camera and target.
 */
#include "race/CameraSwitches.hpp"
#include "race/DisplayAnimations.hpp"
#include "race/PointCollection.hpp"
#include "race/PoseSetters.hpp"
#include "race/SceneTriggers.hpp"
#include "race/ShareNetwork.hpp"
#include "race/anchorpositionFollow.hpp"

#include "RaceFixture.hpp"
#include "levels/ButtonsCode.hpp"
#include "platform/core/Animation.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Widgets.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Far enough out to be clear of the test volume and of all three points, so a car parked here
// touches no trigger.
constexpr Vec3 kAway{0, 0, 40};
constexpr Vec3 kVolume{0, 0, 0};

// Compares by distance, so the tolerance covers the whole vector and not each axis; on failure it
// prints the first argument, the measured one.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f) << a.x << " " << a.y << " " << a.z;
}

// Runs one setter type for a single frame and checks the local pose it gives its object. The
// caller states through turns whether a rotation is expected, so the expectation does not depend
// on the type's base class.
template <class Setter> void expectPlaces(bool turns) {
    SCOPED_TRACE(typeid(Setter).name());
    RaceFixture f;
    GameObject* placed = nullptr;
    f.level([&](Scene& s) {
        GameObject& parent = s.create("Parent");
        // The offset parent tells local from world placement: a setter that wrote the world
        // position (1, 2, 3) would leave the object at local (-99, 2, 3).
        parent.transform().setPosition({100, 0, 0});
        placed = &s.create("Object", &parent);
        // A starting yaw of 45 shows whether the rotation was touched: a setter that does not turn
        // its object must leave it.
        placed->transform().setLocalEulerAngles({0, 45, 0});
        auto& setter = s.create("Setter").add<Setter>();
        setter.Object = &placed->transform();
        setter.Position_X = 1;
        setter.Position_Y = 2;
        setter.Position_Z = 3;
        // Setters not derived from PoseSetter need not have rotation fields; if constexpr drops
        // this block for them, so the template still compiles.
        if constexpr (std::is_base_of_v<PoseSetter, Setter>) {
            setter.Rotation_X = 10;
            setter.Rotation_Y = 20;
            setter.Rotation_Z = 30;
        }
    });
    f.frames(1);
    expectNear(placed->transform().localPosition(), {1, 2, 3});
    expectNear(placed->transform().localEulerAngles(), turns ? Vec3(10, 20, 30) : Vec3(0, 45, 0));
}

TEST(PoseSetters, PlaceTheirObjectInItsParentAtStart) {
    expectPlaces<MainCameraPosition>(true);
    expectPlaces<VantorPosition>(true);
    expectPlaces<CheckPosition>(true);
    expectPlaces<LoosePoint>(true);
    expectPlaces<Check_CounterPosition>(false);
}

TEST(ChangeCamera, TwoPressesGoToTheFiveCamerasAndBackToTheChaseView) {
    RaceFixture f;
    ChangeCamera* change = nullptr;
    f.level([&](Scene& s) {
        change = &s.create("CameraButton").add<ChangeCamera>();
        change->ChaseCameraView = f.object("ChaseCameraView");
        change->ChaseCameraView->add<Camera>();
        for (auto& camera : change->Camera)
            camera = f.object("Camera", false);
    });
    f.frames(1);
    // The flag lives in the runtime's shared state and not in the component, so the test sets it
    // to the chase view itself before the first press.
    f.runtime.state<ButtonsCodeFlags>().CheckCam = true;
    // Flag, chase camera, the other cameras and the press count must agree after each press. The
    // chase view is switched through its Camera component, the others through their objects. The
    // count goes to 1 and then back to 0, so it acts as a toggle and does not add up.
    const auto expectView = [&](bool chase) {
        EXPECT_EQ(f.runtime.state<ButtonsCodeFlags>().CheckCam, chase);
        EXPECT_EQ(change->ChaseCameraView->get<Camera>()->enabled(), chase);
        for (GameObject* camera : change->Camera)
            EXPECT_EQ(camera->activeSelf(), !chase);
        EXPECT_EQ(change->count, chase ? 0 : 1);
    };
    change->C_Camera();
    expectView(false);
    change->C_Camera();
    expectView(true);
}

TEST(ChangeSkyBox, SetsTheSkyAndTheFarClipAndTurnsWithGameTime) {
    RaceFixture f;
    ChangeSkyBox* sky = nullptr;
    auto material = std::make_shared<Material>("Evening", Vec4(0.9f, 0.6f, 0.4f, 1));
    f.level([&](Scene& s) {
        sky = &s.create("Sky").add<ChangeSkyBox>();
        sky->Camera = f.object("Camera");
        sky->Camera->add<Camera>();
        sky->FarValue = 420;
        sky->Skybox_Changer = material;
    });
    f.frames(1);
    EXPECT_EQ(f.scene->extensions().get<RenderSettings>().skybox, material);
    EXPECT_EQ(sky->Camera->get<Camera>()->farClip, 420.0f);
    // These 99 frames make 1.98 s, or 5.94 degrees at 3 a second; the first frame adds its own
    // share, and the sum stays within 0.1 of 6. The check against the game clock is the strict
    // one.
    f.frames(99, 0.02f);
    EXPECT_NEAR(material->getFloat("_Rotation"), f.runtime.time().time() * 3.0, 1e-3);
    const float turned = material->getFloat("_Rotation");
    EXPECT_NEAR(turned, 6.0f, 0.1f) << "3 degrees a second";
    // With the time scale at zero frames still run but game time stands still, so the angle can be
    // compared for exact equality.
    f.runtime.setTimeScale(0.0f);
    f.frames(50, 0.02f);
    EXPECT_EQ(material->getFloat("_Rotation"), turned) << "paused, the sky stands still";
}

TEST(LevelSwitches, EnvironmentAndTrackChoiceAtStart) {
    RaceFixture f;
    CheckEnvironment* environment = nullptr;
    Check_Track* track = nullptr;
    f.level([&](Scene& s) {
        environment = &s.create("Environment").add<CheckEnvironment>();
        environment->City1 = f.object("City1", false);
        environment->Mountain = f.object("Mountain", false);
        track = &s.create("Tracks").add<Check_Track>();
        track->Track_T = f.object("Track_T", false);
        track->Next_T = f.object("Next_T", false);
        track->Track_F = f.object("Track_F");
        track->Next_F = f.object("Next_F");
    });
    // The two components work at different moments: the track choice is complete after the first
    // frame, while the scenery is still off then and appears in the second. Merging the two frame
    // calls would lose that difference.
    f.frames(1);
    EXPECT_FALSE(environment->City1->activeSelf()) << "the scenery comes at the next frame";
    EXPECT_TRUE(track->Track_T->activeSelf() && track->Next_T->activeSelf());
    EXPECT_FALSE(track->Track_F->activeSelf() || track->Next_F->activeSelf());
    f.frames(1);
    EXPECT_TRUE(environment->City1->activeSelf() && environment->Mountain->activeSelf());
}

// A volume with one of the player's triggers and a car to drive through it.
struct Volume : RaceFixture {
    // Owned by the scene, like the volume; both are null until place() has run.
    GameObject* car = nullptr;
    GameObject* volume = nullptr;

    // Puts a T on the volume and lets wire fill in its references before any frame runs, so they
    // are set by the time the component starts. The car begins outside, which makes the later move
    // a real entry. The returned reference belongs to the scene and must not outlive the fixture.
    template <class T> T& place(const char* tag, const std::function<void(T&)>& wire) {
        T* trigger = nullptr;
        level([&](Scene& s) {
            volume = &triggerZone(s, "Volume", kVolume, {20, 4, 2});
            trigger = &volume->add<T>();
            wire(*trigger);
            car = &floatingCar(s, tag, kAway);
        });
        frames(1, kPhysicsFrame);
        return *trigger;
    }
};

// One matching tag and three that must be ignored; the lower-case one shows that the comparison
// respects case.
const char* const kTags[] = {"Player", "player", "Enemy", "Untagged"};

TEST(PlayerEnter, TheCameraSeesFarInsideAndTheCityComesInOnLeaving) {
    for (const char* tag : kTags) {
        SCOPED_TRACE(tag);
        const bool player = std::string(tag) == "Player";
        Volume v;
        auto& enter = v.place<PlayerEnter>(tag, [&](PlayerEnter& e) {
            e.Cam_Far = v.object("Cam_Far");
            // 500 differs from both values the trigger sets, so an ignored car is easy to tell.
            // Leaving sets 250 and does not restore the 500 from before the entry.
            e.Cam_Far->add<Camera>().farClip = 500;
            e.City1 = v.object("City1", false);
            e.City2 = v.object("City2", false);
        });
        v.moveTo(*v.car, kVolume);
        EXPECT_EQ(enter.Cam_Far->get<Camera>()->farClip, player ? 1000.0f : 500.0f);
        EXPECT_FALSE(enter.City1->activeSelf());
        // The cities are still off while the car is inside, so it is the exit and not the entry
        // that must turn them on.
        v.moveTo(*v.car, kAway);
        EXPECT_EQ(enter.Cam_Far->get<Camera>()->farClip, player ? 250.0f : 500.0f);
        EXPECT_EQ(enter.City1->activeSelf(), player);
        EXPECT_EQ(enter.City2->activeSelf(), player);
    }
}

TEST(ObjectDeactivatorAndSavedKeyTrigger, OnlyThePlayersCarSwitchesAndWrites) {
    for (const char* tag : kTags) {
        SCOPED_TRACE(tag);
        const bool player = std::string(tag) == "Player";
        Volume v;
        auto& off =
            v.place<ObjectDeactivator>(tag, [&](ObjectDeactivator& d) { d.Target = v.object("Target"); });
        // Sits on the same volume as the deactivator, so a single entry drives both. It is added
        // after the first frame has run but before the car moves.
        v.volume->add<SavedKeyTrigger>().Key = "Lock3";
        v.moveTo(*v.car, kVolume);
        EXPECT_EQ(off.Target->activeSelf(), !player);
        // Both checks are needed: getInt gives 0 for a missing key, so has() is what shows that
        // nothing was written for the other tags.
        EXPECT_EQ(v.store.has("Lock3"), player);
        EXPECT_EQ(v.store.getInt("Lock3"), player ? 1 : 0);
    }
}

// Three points in a row under the collection, and an arrow at the origin.
struct PointChain : RaceFixture {
    PointCollection* collection = nullptr;
    GameObject* arrow = nullptr;
    GameObject* car = nullptr;
    // World positions, in the order of the trail. The root stays at the origin, so they hold as
    // local positions too.
    const Vec3 at[3] = {{0, 0, -20}, {30, 0, -40}, {-30, 0, -60}};

    PointChain() {
        level([this](Scene& s) {
            GameObject& root = s.create("Points");
            collection = &root.add<PointCollection>();
            for (int i = 0; i < 3; ++i) {
                GameObject& point = triggerZone(s, "Point" + std::to_string(i), at[i], {4, 4, 4});
                point.setParent(&root);
                point.add<PointCollission>();
                // The order of this list is the order in which the points are shown, so it must
                // follow the array above.
                collection->Points.push_back(&point);
            }
            arrow = &s.create("Arrow");
            arrow->add<ArrowRotation>();
            car = &floatingCar(s, "Player", kAway);
        });
        frames(1, kPhysicsFrame);
    }
    // Hands out a reference into the runtime state, so each call sees the present target; it tests
    // false once there is none.
    Ref<GameObject>& target() { return runtime.state<PointCollectionFlags>().ArrowTarget; }
    // The arrow stands at the origin, so the direction to a point is its position scaled to length
    // 1: (30, 0, -40) has length 50 and gives (0.6, 0, -0.8).
    void expectArrowAt(int point) { expectNear(arrow->transform().forward(), glm::normalize(at[point])); }
};

TEST(PointCollection, PointsShowOneAtATimeAndTheArrowFollowsThemToTheLast) {
    PointChain c;
    EXPECT_EQ(c.runtime.state<PointCollectionFlags>().Index, 0);
    EXPECT_EQ(c.target().get(), c.collection->Points[0]);
    EXPECT_TRUE(c.collection->Points[0]->activeSelf());
    EXPECT_FALSE(c.collection->Points[1]->activeSelf() || c.collection->Points[2]->activeSelf());
    c.expectArrowAt(0);

    c.moveTo(*c.car, c.at[0]);
    // One more frame after the move lets the arrow turn to the target that the entry has just
    // changed.
    c.frames(1, kPhysicsFrame);
    EXPECT_EQ(c.target().get(), c.collection->Points[1]);
    EXPECT_FALSE(c.collection->Points[0]->activeSelf());
    EXPECT_TRUE(c.collection->Points[1]->activeSelf());
    c.expectArrowAt(1);

    c.moveTo(*c.car, c.at[1]);
    c.moveTo(*c.car, c.at[2]);
    c.frames(1, kPhysicsFrame);
    // Reaching the last point does not push the index past the end of the list: it stays at 2, and
    // the arrow still faces that point.
    EXPECT_EQ(c.runtime.state<PointCollectionFlags>().Index, 2);
    c.expectArrowAt(2);

    // The car has to leave first, since a new entry needs it to be outside; after this second
    // arrival the target is empty.
    c.moveTo(*c.car, kAway);
    c.moveTo(*c.car, c.at[2]);
    EXPECT_FALSE(c.target());
    EXPECT_TRUE(c.collection->Points[2]->activeSelf()) << "the last point is left as it is";
    // Turned by hand to a heading that faces none of the points. An arrow that still had a target
    // would swing back within the three frames.
    c.arrow->transform().setLocalEulerAngles({0, 10, 0});
    c.frames(3, kPhysicsFrame);
    EXPECT_NEAR(c.arrow->transform().localEulerAngles().y, 10.0f, 1e-3f)
        << "no target: the arrow stops turning";
}

TEST(DisplayAnimations, OneObjectGivesWayToTheOtherOnTime) {
    RaceFixture f;
    ActiveAnim* anim = nullptr;
    Dots* dots = nullptr;
    f.level([&](Scene& s) {
        anim = &s.create("Anim").add<ActiveAnim>();
        anim->Car1 = f.object("Car1", false);
        anim->Car2 = f.object("Car2", false);
        anim->Time = 0.5f;
        dots = &s.create("Dots").add<Dots>();
        dots->Dot1 = f.object("Dot1", false);
        dots->Dot2 = f.object("Dot2", false);
    });
    // The waits add up and bracket each change: at 0.16 s Dot1 shows, at 0.26 s Dot2 has replaced
    // it. Car2 is still off at 0.46 s and on at 0.56 s, either side of the 0.5 s set in Time.
    f.seconds(0.16f);
    EXPECT_TRUE(anim->Car1->activeSelf());
    EXPECT_TRUE(dots->Dot1->activeSelf());
    EXPECT_FALSE(dots->Dot2->activeSelf());
    f.seconds(0.1f);
    EXPECT_FALSE(dots->Dot1->activeSelf());
    EXPECT_TRUE(dots->Dot2->activeSelf());
    f.seconds(0.2f);
    EXPECT_FALSE(anim->Car2->activeSelf());
    f.seconds(0.1f);
    EXPECT_TRUE(anim->Car2->activeSelf());
    EXPECT_FALSE(anim->Car1->activeSelf());
    f.seconds(2.0f);
    EXPECT_TRUE(dots->Dot2->activeSelf() && !dots->Dot1->activeSelf()) << "Dot2 stays";
}

TEST(GasAnim, PlaysThePressAndReleaseClips) {
    RaceFixture f;
    GasAnim* gas = nullptr;
    f.level([&](Scene& s) {
        GameObject& button = s.create("Gas");
        auto& animation = button.add<Animation>();
        // The clips are empty because the test looks at the name of the current clip and not at
        // any motion. Pressing plays GasAnim2 and releasing plays GasAnim, which is easy to swap
        // by mistake.
        animation.clips["GasAnim"] = {};
        animation.clips["GasAnim2"] = {};
        gas = &button.add<GasAnim>();
    });
    f.frames(1);
    gas->In();
    EXPECT_EQ(gas->gameObject().get<Animation>()->currentClip(), "GasAnim2");
    gas->Out();
    EXPECT_EQ(gas->gameObject().get<Animation>()->currentClip(), "GasAnim");
}

TEST(ShareNetwork, SharesTheLinkOnlineAndShowsTheNoInternetPanelOffline) {
    // A saved Sound of 0 means the click is heard and 1 means it is muted. The offline case still
    // expects a click, so the sound does not depend on the network.
    const struct {
        Reachability network;
        int sound;
        bool shared;
        int clicks;
    } kCases[] = {{Reachability::Local, 0, true, 1},
                  {Reachability::Carrier, 1, true, 0},
                  {Reachability::None, 0, false, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(toString(c.network));
        RaceFixture f;
        // Network and sound setting are in place before the level is built, so the button finds
        // them whether it reads them at start or on the press.
        f.network().set(c.network);
        f.store.setInt("Sound", c.sound);
        ShareNetwork* share = nullptr;
        f.level([&](Scene& s) {
            GameObject& button = s.create("shareText");
            button.add<AudioSource>();
            share = &button.add<ShareNetwork>();
            share->InternetAvaliability = f.object("InternetAvaliability", false);
            share->link = "Race me in Drovix";
        });
        f.frames(1);
        share->shareText();
        EXPECT_EQ(f.countEvents("share"), c.shared ? 1 : 0);
        // The text is read from the last event, so it is checked just for the cases that share; it
        // also shows that the click is recorded before the share.
        if (c.shared) {
            EXPECT_EQ(f.events.back()["text"], "Race me in Drovix");
        }
        EXPECT_EQ(share->InternetAvaliability->activeSelf(), !c.shared);
        EXPECT_EQ(f.countEvents("sound"), c.clicks);
    }
}

} // namespace
} // namespace drovix::test

namespace drovix::test {
namespace {

// A marker in the middle of the canvas following an object seen by the main camera.
struct Marker : RaceFixture {
    anchorpositionFollow* marker = nullptr;
    GameObject* followed = nullptr;
    GameObject* camera = nullptr;

    // The object's position decides whether it appears low or high on the screen, and delay is the
    // easing rate: a larger value moves the marker faster.
    Marker(Vec3 at, float delay) {
        level([&](Scene& s) {
            camera = &s.create("Main Camera");
            camera->setTag("MainCamera");
            camera->add<Camera>();
            followed = &s.create("Followed");
            followed->setTag("fol");
            followed->transform().setPosition(at);
            GameObject& ui = s.create("Marker");
            ui.add<RectTransform>().centreOn({0.5f, 0.5f}, 40, 40);
            marker = &ui.add<anchorpositionFollow>();
            marker->xDeviation = 0.1f;
            marker->Delay = delay;
        });
    }
    // Projects with the canvas size in place of the window size, so the result can be compared
    // directly with shown(); Vec2 drops the depth.
    Vec2 seen() const {
        return Vec2(camera->get<Camera>()->worldToScreenPoint(followed->transform().position(),
                                                              {kCanvasWidth, kCanvasHeight}));
    }
    // Canvas units, y up.
    Vec2 shown() const {
        // The rectangle's y runs down from the top, so it is flipped: a centre a quarter of the
        // way down comes out at three quarters of the height.
        const Vec2 c = marker->gameObject().get<RectTransform>()->rect().centre();
        return {c.x, kCanvasHeight - c.y};
    }
};

TEST(anchorpositionFollow, TrailsTheObjectWithAJitterWhileItIsLowOnTheScreen) {
    // A rate of 1000 over a 0.02 s frame gives 20, far beyond a full step, so the marker is
    // expected at its goal in each frame with just the jitter left over.
    Marker m({0, -2, -10}, 1000.0f);
    m.frames(1, kPhysicsFrame);
    // The test does not set Player; the component must have found the followed object itself
    // during the first frame.
    EXPECT_EQ(m.marker->Player.get(), m.followed);
    const Vec2 wanted = m.seen() + Vec2(0.1f * kCanvasWidth, 0);
    EXPECT_LT(m.seen().y, 0.5f * kCanvasHeight);
    for (int i = 0; i < 20; ++i) {
        const Vec2 off = m.shown() - wanted;
        // The limits are not symmetric: the offset may reach -20.5 but no more than 19.5 on either
        // axis.
        EXPECT_TRUE(off.x >= -20.5f && off.x <= 19.5f && off.y >= -20.5f && off.y <= 19.5f)
            << off.x << " " << off.y;
        m.frames(1, kPhysicsFrame);
    }
}

TEST(anchorpositionFollow, EasesTowardsTheObjectAtItsRate) {
    Marker m({0, -2, -10}, 5.0f);
    m.frames(1, kPhysicsFrame);
    const Vec2 centre(kCanvasWidth / 2, kCanvasHeight / 2);
    // The jitter shrinks with the step: 20 units on both axes become 2 each, about 2.83 along the
    // diagonal, which fits the tolerance of 3.
    const Vec2 wanted = m.seen() + Vec2(0.1f * kCanvasWidth, 0);
    // One frame of 0.02 s at 5 a second goes a tenth of the way, give or take the jitter.
    EXPECT_NEAR(glm::distance(m.shown(), centre + (wanted - centre) * 0.1f), 0.0f, 3.0f);
}

TEST(anchorpositionFollow, StaysWhereItIsWhileTheObjectIsHighOnTheScreen) {
    Marker m({0, 5, -10}, 1000.0f);
    m.frames(1, kPhysicsFrame);
    // Confirms the premise of the test, that the object really is high on the screen; without it a
    // marker that stood still for another reason would pass.
    EXPECT_GT(m.seen().y, 0.6f * kCanvasHeight);
    m.frames(10, kPhysicsFrame);
    EXPECT_EQ(m.shown(), Vec2(kCanvasWidth / 2, kCanvasHeight / 2));
}

} // namespace
} // namespace drovix::test
