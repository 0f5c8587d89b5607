/*
 * Checks how Control turns a steering scheme and a gas mode into saved keys, steering flags,
 * visible buttons, pedal slots and highlights. RaceScreen builds the button screen, and a test
 * fills the store before the first frame, when Control picks up the saved choice. A scheme method
 * changes keys, flags, buttons and slots at once and raises Control_Change; the next frame lights
 * the highlights and clears that flag. The Scheme table holds the expected state for the six
 * methods.
 */
#include "controls/Control.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/SteeringSettings.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace drovix::test {
namespace {

const char* const kButtonNames[] = {"ManualGas",  "ManualBreak", "ManualRightBreak", "SimpleBrake",
                                    "nosbtnleft", "nosbtnright", "nosrightfull",     "leftbrakefull"};
const char* const kHighlightNames[] = {
    "CB0", "CB1", "CB2", "Manual_SteeringBtn", "Manual_TitlBtn", "Manual_ButtonsBtn"};

// The pointers are null and the map is empty until open() has run, so the helpers below need
// open() first.
struct RaceScreen : RuntimeFixture {
    Control* control = nullptr;
    MobileButtons* set = nullptr;
    std::map<std::string, GameObject*> objects;

    // Call this after filling the store and before frames(), so that the first frame meets the
    // values as a save from an earlier race.
    void open() {
        build([this](Scene& s) {
            GameObject& screen = s.create("Controls");
            set = &screen.add<MobileButtons>();
            auto& c = screen.add<Control>();
            const auto object = [&](const std::string& name) {
                return objects[name] = &s.create(name, &screen);
            };
            for (const char* name : kButtonNames)
                object(name)->add<PedalButton>();
            for (std::size_t i = 0; i < c.CB.size(); ++i)
                c.CB[i] = object("CB" + std::to_string(i));
            c.ManualGas = objects["ManualGas"];
            c.ManualBreak = objects["ManualBreak"];
            c.ManualRightBreak = objects["ManualRightBreak"];
            c.SimpleBrake = objects["SimpleBrake"];
            c.nosbtnleft = objects["nosbtnleft"];
            c.nosbtnright = objects["nosbtnright"];
            c.nosrightfull = objects["nosrightfull"];
            c.leftbrakefull = objects["leftbrakefull"];
            c.Manual_SteeringBtn = object("Manual_SteeringBtn");
            c.Manual_TitlBtn = object("Manual_TitlBtn");
            c.Manual_ButtonsBtn = object("Manual_ButtonsBtn");
            c.convertautobtn = object("convertautobtn");
            c.convertmanualbtn = object("convertmanualbtn");
            c.setbtn = set;
            control = &c;
        });
    }

    // operator[] inserts a null pointer for an unknown name, and activeSelf() would then be called
    // through it. A name added to either list therefore needs an object made in open().
    std::set<std::string> shown(const char* const* names, std::size_t count) {
        std::set<std::string> out;
        for (std::size_t i = 0; i < count; ++i)
            if (objects[names[i]]->activeSelf()) out.insert(names[i]);
        return out;
    }
    std::set<std::string> buttons() { return shown(kButtonNames, std::size(kButtonNames)); }
    std::set<std::string> highlights() { return shown(kHighlightNames, std::size(kHighlightNames)); }
    std::string slot(const Ref<PedalButton>& pedal) const { return pedal ? pedal->gameObject().name() : "-"; }
    // Joins the three keys into one string, so Control2 set alone gives "010". A key that was not
    // saved has to read as 0; the "000" check further down relies on it.
    std::string schemeKeys() const {
        return std::to_string(store.getInt("Control1")) + std::to_string(store.getInt("Control2")) +
               std::to_string(store.getInt("Control3"));
    }
};

struct Scheme {
    const char* name;
    void (Control::*operation)();
    const char* keys; // "Control1" .. "Control3"
    // tilt is compared with accelerometerSteering and wheel with steeringWheelSteering. The
    // SetAcceleorometer rows expect both flags to be off.
    bool tilt, wheel;
    std::set<std::string> buttons;
    const char* brake;
    const char* nitro;
    bool manual;
    std::set<std::string> highlights;
};

// Go by the values, not the names: SetTiltManual lights Manual_SteeringBtn, SetSteeringManual
// lights Manual_ButtonsBtn, and SetAcceleorometerManual lights CB2 together with Manual_TitlBtn.
// In the tilt pair the gas mode also moves nitro, from nosrightfull to nosbtnleft.
const Scheme kSchemes[] = {
    {"SetSteeringAuto",
     &Control::SetSteeringAuto,
     "100",
     false,
     true,
     {"SimpleBrake", "nosbtnleft"},
     "SimpleBrake",
     "nosbtnleft",
     false,
     {"CB1"}},
    {"SetSteeringManual",
     &Control::SetSteeringManual,
     "100",
     false,
     true,
     {"ManualGas", "ManualBreak", "nosbtnleft"},
     "ManualBreak",
     "nosbtnleft",
     true,
     {"Manual_ButtonsBtn"}},
    {"SetTiltAuto",
     &Control::SetTiltAuto,
     "010",
     true,
     false,
     {"nosrightfull", "leftbrakefull"},
     "leftbrakefull",
     "nosrightfull",
     false,
     {"CB0"}},
    {"SetTiltManual",
     &Control::SetTiltManual,
     "010",
     true,
     false,
     {"ManualGas", "ManualRightBreak", "nosbtnleft"},
     "ManualRightBreak",
     "nosbtnleft",
     true,
     {"Manual_SteeringBtn"}},
    {"SetAcceleorometerAuto",
     &Control::SetAcceleorometerAuto,
     "001",
     false,
     false,
     {"SimpleBrake", "nosbtnright"},
     "SimpleBrake",
     "nosbtnright",
     false,
     {"CB2"}},
    {"SetAcceleorometerManual",
     &Control::SetAcceleorometerManual,
     "001",
     false,
     false,
     {"ManualGas", "ManualBreak", "nosbtnright"},
     "ManualBreak",
     "nosbtnright",
     true,
     {"CB2", "Manual_TitlBtn"}},
};

// An empty store must end in the same buttons, slots and highlight as the SetTiltManual row.
// Manual gas leaves convertautobtn showing and convertmanualbtn hidden.
TEST(Control, FirstRunStartsInTiltWithManualGas) {
    RaceScreen r;
    r.open();
    r.frames(1);
    EXPECT_EQ(r.store.getInt("Controls"), 1);
    EXPECT_EQ(r.schemeKeys(), "010");
    EXPECT_EQ(r.buttons(), (std::set<std::string>{"ManualGas", "ManualRightBreak", "nosbtnleft"}));
    EXPECT_EQ(r.slot(r.set->brakeButton), "ManualRightBreak");
    EXPECT_EQ(r.slot(r.set->nitroButton), "nosbtnleft");
    EXPECT_TRUE(r.runtime.state<SteeringSettings>().accelerometerSteering);
    EXPECT_TRUE(r.objects["convertautobtn"]->activeSelf());
    EXPECT_FALSE(r.objects["convertmanualbtn"]->activeSelf());
    EXPECT_EQ(r.highlights(), (std::set<std::string>{"Manual_SteeringBtn"}));
    EXPECT_FALSE(r.control->Control_Change);
}

TEST(Control, EachSchemeSetsSteeringButtonsSlotsAndThenItsHighlights) {
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.name);
        RaceScreen r;
        r.store.setInt("Controls", 1); // a scheme was chosen before: start applies nothing itself
        // 0 is manual gas and 1 automatic. The value has to agree with the row, because the frame
        // after the call works from the stored mode and the buttons are compared again then.
        r.store.setInt("Auto_Control", scheme.manual ? 0 : 1);
        r.open();
        r.frames(2);
        r.runtime.setTimeScale(0.0f); // chosen from the pause menu

        (r.control->*scheme.operation)();
        EXPECT_EQ(r.runtime.time().timeScale(), 1.0f);
        EXPECT_TRUE(r.control->Control_Change);
        EXPECT_EQ(r.schemeKeys(), scheme.keys);
        EXPECT_EQ(r.runtime.state<SteeringSettings>().accelerometerSteering, scheme.tilt);
        EXPECT_EQ(r.runtime.state<SteeringSettings>().steeringWheelSteering, scheme.wheel);
        EXPECT_EQ(r.buttons(), scheme.buttons);
        EXPECT_EQ(r.slot(r.set->brakeButton), scheme.brake);
        EXPECT_EQ(r.slot(r.set->nitroButton), scheme.nitro);

        r.frames(1);
        EXPECT_EQ(r.highlights(), scheme.highlights);
        EXPECT_FALSE(r.control->Control_Change);
        EXPECT_EQ(r.buttons(), scheme.buttons);
    }
}

// Control3 with automatic gas must bring back the buttons and highlight of the
// SetAcceleorometerAuto row without any method being called.
TEST(Control, TheSavedSchemeAndGasModeComeBackOnTheFirstFrame) {
    RaceScreen r;
    r.store.setInt("Controls", 1);
    r.store.setInt("Control3", 1);
    r.store.setInt("Auto_Control", 1); // the manual gas button was held when the last race ended
    r.open();
    r.frames(1);
    EXPECT_EQ(r.buttons(), (std::set<std::string>{"SimpleBrake", "nosbtnright"}));
    EXPECT_EQ(r.highlights(), (std::set<std::string>{"CB2"}));
    EXPECT_TRUE(r.objects["convertmanualbtn"]->activeSelf());
    EXPECT_FALSE(r.objects["convertautobtn"]->activeSelf());
}

// Starts from the first-run tilt scheme, so the buttons go from the SetTiltManual set to the
// SetTiltAuto set and back. No frame runs in between, so the change must happen inside the call.
TEST(Control, GasModeSwitchesKeepTheScheme) {
    RaceScreen r;
    r.open();
    r.frames(1);
    r.control->AutoControl();
    EXPECT_EQ(r.store.getInt("Auto_Control"), 1);
    EXPECT_EQ(r.buttons(), (std::set<std::string>{"nosrightfull", "leftbrakefull"}));
    r.control->Manual();
    EXPECT_EQ(r.store.getInt("Auto_Control"), 0);
    EXPECT_EQ(r.buttons(), (std::set<std::string>{"ManualGas", "ManualRightBreak", "nosbtnleft"}));
}

// With Controls at 1 no first-run scheme is applied, and with no Control key set there is none to
// lay out, so the brake slot stays empty.
TEST(Control, AutoControlWithoutASavedSchemeOnlyWritesTheGasMode) {
    RaceScreen r;
    r.store.setInt("Controls", 1);
    r.open();
    r.frames(1);
    const auto before = r.buttons();
    r.control->AutoControl();
    EXPECT_EQ(r.store.getInt("Auto_Control"), 1);
    EXPECT_EQ(r.schemeKeys(), "000");
    EXPECT_EQ(r.buttons(), before);
    EXPECT_FALSE(r.set->brakeButton);
}

// 2 is neither gas mode, so Control_Change must still be raised after three frames.
TEST(Control, AnUnknownGasModeAppliesNothingAndKeepsWaiting) {
    RaceScreen r;
    r.store.setInt("Auto_Control", 2);
    r.store.setInt("Controls", 1);
    r.store.setInt("Control1", 1);
    r.open();
    // Manual gas would turn this button back on, which the check below would catch. Automatic gas
    // would leave both convert buttons just as expected here, so the empty brake slot and the
    // raised flag are what rule that mode out.
    r.objects["convertautobtn"]->setActive(false);
    r.frames(3);
    EXPECT_TRUE(r.control->Control_Change);
    EXPECT_FALSE(r.set->brakeButton);
    EXPECT_FALSE(r.objects["convertautobtn"]->activeSelf());
    EXPECT_TRUE(r.objects["convertmanualbtn"]->activeSelf());
    EXPECT_EQ(r.store.getInt("Controls"), 1);
}

} // namespace
} // namespace drovix::test
