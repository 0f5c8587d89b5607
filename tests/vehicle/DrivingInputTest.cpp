/*
 * Checks how on-screen pedals and a steering wheel become the DriverInput that the car's
 * controller reports. Dashboard adds the widgets to the CarFixture scene, links them to a
 * MobileButtons set and hands that set to the controller. Tests then either push pointer events
 * through the UI and run frames, or set a pedal's flag directly and read input() straight away.
 */
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/SteeringSettings.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

#include <map>

namespace drovix::test {
namespace {

// The RectTransform gives the widget the area that touch() later aims at.
GameObject& onScreen(Scene& s, GameObject& canvas, const std::string& name, Rect at) {
    GameObject& o = s.create(name, &canvas);
    o.add<RectTransform>().place(at.x, at.y, at.w, at.h);
    o.add<Image>();
    return o;
}

// A base class rather than members of Dashboard, and listed ahead of CarFixture: CarFixture's
// constructor runs the callback that fills these, so they must already be constructed. As members
// of Dashboard they would be initialised afterwards, which would be too late.
struct DashboardParts {
    MobileButtons* set = nullptr;
    std::map<std::string, PedalButton*> pedals;
    SteeringWheel* wheel = nullptr;
    std::vector<std::string> calls;
};

// The player's car with a button set: a pedal per input (two brakes, for the slot) and a steering wheel.
struct Dashboard : DashboardParts, CarFixture {
    Dashboard()
        : CarFixture([this](Scene& s) {
              GameObject& canvas = s.create("Canvas");
              canvas.add<Canvas>();
              canvas.add<RectTransform>().fill();
              set = &canvas.add<MobileButtons>();
              float x = 0;
              // Buttons are 100 wide at a pitch of 110, so they do not overlap; the last ends at
              // 760, clear of the wheel at 900. Brake2 gets a pedal but no slot below.
              for (const char* name : {"Gas", "Brake", "Brake2", "Handbrake", "Nitro", "Left", "Right"}) {
                  GameObject& o = onScreen(s, canvas, name, {x, 600, 100, 100});
                  x += 110;
                  auto& button = o.add<Button>();
                  button.onPointerDown = [this, name] { calls.push_back(std::string(name) + ".In"); };
                  pedals[name] = &o.add<PedalButton>();
              }
              set->gasButton = pedals["Gas"]->ref<PedalButton>();
              set->brakeButton = pedals["Brake"]->ref<PedalButton>();
              set->handbrakeButton = pedals["Handbrake"]->ref<PedalButton>();
              set->nitroButton = pedals["Nitro"]->ref<PedalButton>();
              set->leftButton = pedals["Left"]->ref<PedalButton>();
              set->rightButton = pedals["Right"]->ref<PedalButton>();
              GameObject& w = onScreen(s, canvas, "SteeringWheel", {900, 500, 300, 300});
              auto& slider = w.add<Slider>();
              // Lets the slider go below zero, so that its middle means straight ahead and left is
              // negative.
              slider.minValue = -1.0f;
              wheel = &w.add<SteeringWheel>();
              set->steeringWheel = wheel->ref<SteeringWheel>();
          }) {
        // Has to wait until the base constructor is done, as `controller` is looked up only after
        // the scene is built.
        controller->buttons = set->ref<MobileButtons>();
    }
    UiSystem& ui() { return *runtime.system<UiSystem>(); }
    // Aims at the centre of the named object and runs one frame, so the event has been handled by
    // the time the caller checks. A Down leaves the finger on the pedal until a matching Up.
    void touch(const std::string& name, PointerEvent::Kind kind, int finger = 0) {
        ui().push({kind, finger, scene().find(name)->get<RectTransform>()->rect().centre()});
        frames(1, kStep);
    }
    Scene& scene() { return runtime.scene(); }
};

TEST(Pedals, AFingerHoldsAPedalAfterTheButtonsOwnHandlerAndTheGameCanSetIt) {
    Dashboard d;
    d.touch("Gas", PointerEvent::Kind::Down);
    EXPECT_TRUE(d.pedals["Gas"]->pressed);
    EXPECT_EQ(d.calls, std::vector<std::string>{"Gas.In"});
    EXPECT_EQ(d.controller->input().gas, 1.0f);
    d.touch("Gas", PointerEvent::Kind::Up);
    EXPECT_FALSE(d.pedals["Gas"]->pressed);
    EXPECT_EQ(d.controller->input().gas, 0.0f);

    // No frame runs between setting the flag and reading input(), so the pedals are looked at when
    // input() is called.
    d.pedals["Nitro"]->pressed = true;
    EXPECT_TRUE(d.controller->input().nitro);
    // Disabling masks the pedal while `pressed` stays true, which is why the flag is still set
    // after it is enabled again.
    d.pedals["Nitro"]->setEnabled(false);
    EXPECT_FALSE(d.controller->input().nitro) << "a disabled pedal does not count";
    d.touch("Nitro", PointerEvent::Kind::Down);
    d.pedals["Nitro"]->setEnabled(true);
    EXPECT_TRUE(d.pedals["Nitro"]->pressed) << "the flag was left as the game set it";
}

// The Brake2 row expects all zeros because a pedal outside the set's slots must have no effect,
// even when pressed.
TEST(Pedals, EachSlotOfTheButtonSetDrivesItsInput) {
    Dashboard d;
    const struct {
        const char* pedal;
        float gas, brake, steer;
        bool handbrake, nitro;
    } cases[] = {
        {"Gas", 1, 0, 0, false, false},      {"Brake", 0, 1, 0, false, false},
        {"Handbrake", 0, 0, 0, true, false}, {"Nitro", 0, 0, 0, false, true},
        {"Left", 0, 0, -1, false, false},    {"Right", 0, 0, 1, false, false},
        {"Brake2", 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pedal);
        d.pedals[c.pedal]->pressed = true;
        const DriverInput in = d.controller->input();
        EXPECT_EQ(in.gas, c.gas);
        EXPECT_EQ(in.brake, c.brake);
        EXPECT_EQ(in.steer, c.steer);
        EXPECT_EQ(in.handbrake, c.handbrake);
        EXPECT_EQ(in.nitro, c.nitro);
        // Released before the next row, so that each row sees its own pedal alone.
        d.pedals[c.pedal]->pressed = false;
    }
    // The scheme chooser moves the brake slot to another button.
    d.set->brakeButton = d.pedals["Brake2"]->ref<PedalButton>();
    // Stays pressed through both checks: the brake reads 0 until Brake2 goes down, which shows
    // that the old button has lost its link.
    d.pedals["Brake"]->pressed = true;
    EXPECT_EQ(d.controller->input().brake, 0.0f);
    d.pedals["Brake2"]->pressed = true;
    EXPECT_EQ(d.controller->input().brake, 1.0f);
}

TEST(Pedals, TheSteeringWheelSteersOnlyWhenTheSettingsSaySo) {
    Dashboard d;
    auto& settings = d.runtime.state<SteeringSettings>();
    // Turned before the setting is switched on, so the first check proves that a turned wheel is
    // ignored by default.
    d.wheel->gameObject().get<Slider>()->setValue(0.5f);
    EXPECT_EQ(d.controller->input().steer, 0.0f);
    settings.steeringWheelSteering = true;
    EXPECT_FLOAT_EQ(d.controller->input().steer, 0.5f);
    // Wheel 0.5 plus pedal 1 makes 1.5, which is limited to 1.
    d.pedals["Right"]->pressed = true;
    EXPECT_FLOAT_EQ(d.controller->input().steer, 1.0f) << "the pedals add to it, within full lock";
    d.pedals["Right"]->pressed = false;
    settings.accelerometerSteering = true;
    EXPECT_FLOAT_EQ(d.controller->input().steer, 0.5f) << "no tilt without a device";
}

TEST(SteeringWheel, ADragTurnsItAndItSpringsBackOnceLetGo) {
    Dashboard d;
    const Rect r = d.wheel->gameObject().get<RectTransform>()->rect();
    d.ui().push({PointerEvent::Kind::Down, 0, {r.x + r.w * 0.5f, r.centre().y}});
    // On a range of -1 to 1, a point 0.9 of the way across is -1 + 0.9 * 2 = 0.8; at 135 degrees
    // for full lock that is a wheel angle of 108.
    d.ui().push({PointerEvent::Kind::Move, 0, {r.x + r.w * 0.9f, r.centre().y}});
    d.frames(10, CarFixture::kStep);
    EXPECT_NEAR(d.wheel->value(), 0.8f, 1e-4f) << "held, it stays turned";
    EXPECT_NEAR(d.wheel->wheelAngle(), 0.8f * 135.0f, 1e-3f);
    d.ui().push({PointerEvent::Kind::Up, 0, {r.x + r.w * 0.9f, r.centre().y}});
    // Five steps are 0.1 s, short enough to catch the wheel on its way back. The later check asks
    // for exactly 0, so the return must end at the centre and not merely approach it.
    d.frames(5, CarFixture::kStep);
    EXPECT_LT(d.wheel->value(), 0.8f);
    EXPECT_GT(d.wheel->value(), 0.0f);
    d.seconds(0.5f);
    EXPECT_EQ(d.wheel->value(), 0.0f);
}

} // namespace
} // namespace drovix::test
