/*
 * Builds the driving controls and live displays of a race for one car and returns pointers to
 * them; a second function adds the buttons that choose a control scheme. One table lays out the
 * pads, and each gets a PedalButton plus, by its role, a component driven by pointer down and up.
 * Three components on the control root tie them together: MobileButtons refers to the pedals in
 * use, Control to the pads of the schemes, and Press_Gas_Brake to the bars and nitro effects. The
 * lookups by name after the loop need the pads to exist already. The control root and the
 * countdown start switched off.
 */
#include "scenes/RaceHud.hpp"

#include "controls/BrakePress.hpp"
#include "controls/Control.hpp"
#include "controls/LeftPress.hpp"
#include "controls/MyGasInput.hpp"
#include "controls/NOS_Boost.hpp"
#include "controls/SteeringControls.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "race/CountdownDisplay.hpp"
#include "race/RaceDashboard.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/UiKit.hpp"

namespace drovix {

namespace {

constexpr Vec4 kPad{0.14f, 0.17f, 0.26f, 0.35f};     // translucent, so the road shows through
constexpr Vec4 kPadLit{1.0f, 0.48f, 0.10f, 0.55f};   // the pressed look
constexpr Vec4 kNitro{0.18f, 0.90f, 0.84f, 1};
constexpr float kPadRadius = 28;
constexpr Vec4 kChip{0.14f, 0.16f, 0.27f, 0.80f};

// The driving buttons: name, place (kept from the bottom corner under its thumb), icon and caption, the
// keys that hold it, the slot of the button set it fills (the scheme chooser fills the brake and nitro
// slots). Gas is the largest, under the right thumb; brake and handbrake beside it, nitro above it.
enum class Role { Steer, Gas, Brake, Handbrake, Nitro };
// Corners are fractions of the screen with Y growing downwards: (0, 1) is bottom left and (1, 1)
// bottom right.
constexpr Vec2 kLeftThumb{0, 1}, kRightThumb{1, 1};
// Several pads share a place: the three right-hand brakes have one rectangle, and leftbrakefull
// lies exactly where nosbtnleft does, so a scheme should show just one of each group. Names such
// as SimpleBrake and Left are looked up again in buildRaceHud, so renaming a row means changing
// the lookup as well.
const struct {
    const char* name;
    Rect at;
    Vec2 corner;
    const char* sprite;
    const char* caption;
    std::vector<std::string> keys;
    Role role;
} kPads[] = {
    {"Left", {36, 604, 170, 166}, kLeftThumb, "left", "", {"Left", "A"}, Role::Steer},
    {"Right", {222, 604, 170, 166}, kLeftThumb, "right", "", {"Right", "D"}, Role::Steer},
    {"ManualGas", {1080, 520, 170, 250}, kRightThumb, "gas", "GAS", {"Up", "W"}, Role::Gas},
    {"SimpleBrake", {904, 620, 160, 150}, kRightThumb, "brake", "BRAKE", {"Down", "S"}, Role::Brake},
    {"ManualBreak", {904, 620, 160, 150}, kRightThumb, "brake", "BRAKE", {"Down", "S"}, Role::Brake},
    {"ManualRightBreak", {904, 620, 160, 150}, kRightThumb, "brake", "BRAKE", {"Down", "S"}, Role::Brake},
    {"leftbrakefull", {36, 424, 170, 160}, kLeftThumb, "brake", "BRAKE", {"Down", "S"}, Role::Brake},
    {"Handbrake", {776, 650, 112, 120}, kRightThumb, "handbrake", "", {"Space"}, Role::Handbrake},
    {"nosbtnleft", {36, 424, 170, 160}, kLeftThumb, "nitro", "NITRO", {"N", "LeftShift"}, Role::Nitro},
    {"nosbtnright", {1100, 344, 150, 160}, kRightThumb, "nitro", "NITRO", {"N", "LeftShift"}, Role::Nitro},
    {"nosrightfull", {1080, 344, 170, 160}, kRightThumb, "nitro", "NITRO", {"N", "LeftShift"}, Role::Nitro},
};

// A held control looks pressed while a finger or its key holds it.
class PadLook : public Component {
  public:
    // Both pointers must be set before the first update, which follows them without a test.
    PedalButton* pedal = nullptr;
    Image* face = nullptr;
    // The colour is written on every update, so a colour given to the pad's face elsewhere does
    // not last.
    void update() override { face->color = pedal->pressed ? kPadLit : kPad; }
};

// The glow over a held pad: translucent, so its icon shows through.
GameObject& heldLight(UiKit& ui, GameObject& pad, std::string name) {
    // The alpha comes to 0.55 * 0.6 = 0.33.
    GameObject& light = ui.panel(pad, std::move(name), {}, kPadLit * Vec4(1, 1, 1, 0.6f), false);
    light.get<Image>()->cornerRadius = kPadRadius;
    // The glow lies over the pad and would otherwise catch the finger that holds it.
    light.get<Image>()->raycastTarget = false;
    return light;
}

// Scales from one size to another and back, with the position left at zero. pulse(1.0f, 1.06f,
// 0.3f, false) is at 1.06 after 0.15 seconds and at 1 again after 0.3; ending where it began, a
// looping clip has no jump and a single run leaves the size unchanged.
Animation::Clip pulse(float from, float to, float length, bool loop) {
    Animation::Clip clip;
    clip.loop = loop;
    clip.keys = {{0.0f, {0, 0, 0}, Vec3(from)}, {length * 0.5f, {0, 0, 0}, Vec3(to)}, {length, {0, 0, 0}, Vec3(from)}};
    return clip;
}

// Five exhaust flames behind the car, drawn while nitro burns.
std::array<GameObject*, 5> addFlames(Scene& scene, GameObject& car) {
    // Built on the first call and kept, so the five flames, and those of later races, share one
    // mesh.
    static const MeshHandle flame = [] {
        MeshBuilder cone, back;
        cone.cone({0, 0, 0}, 0.16f, 0.9f, 6, kNitro);
        // Its tip points backwards, out of the exhaust.
        back.mesh().append(cone.mesh(), glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), kRight)));
        return back.share();
    }();
    std::array<GameObject*, 5> flames{};
    const float xs[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    // xs needs an entry for each flame, since the loop runs to the size of the array.
    for (std::size_t i = 0; i < flames.size(); ++i) {
        GameObject& f = scene.create("NOS_Effect" + std::to_string(i + 1), &car);
        // Forward is -Z for the car, so +2.25 puts the flames behind it.
        f.transform().setLocalPosition({xs[i], 0.45f, 2.25f});
        f.add<MeshRenderer>(flame, vertexColourMaterial(), false);
        f.setActive(false);
        flames[i] = &f;
    }
    return flames;
}

} // namespace

// The car must already carry its VehicleController and RouteTracker: their pointers are stored
// here without a test. The handlers set below capture components by reference, so those must live
// as long as the buttons do.
RaceHud buildRaceHud(Scene& scene, UiKit& ui, GameObject& canvas, GameObject& car) {
    RaceHud hud{};
    GameObject& controls = scene.create("ControlButtons", &canvas);
    // The root fills the canvas, so that the corners the pads are pinned to are those of the
    // screen.
    controls.add<RectTransform>().fill();
    hud.ControlButtons = &controls;
    auto& buttons = controls.add<MobileButtons>();
    hud.buttons = &buttons;
    auto& scheme = controls.add<Control>();
    scheme.setbtn = &buttons;
    auto& bars = controls.add<Press_Gas_Brake>();
    hud.bars = &bars;

    for (const auto& p : kPads) {
        // No click handler: a pad acts on pointer down and up, and through its pedal, not on a
        // finished click.
        Button& button = ui.iconButton(controls, p.name, p.at, p.sprite, p.caption, nullptr, kPad);
        GameObject& o = button.gameObject();
        // The pad keeps its distance from this corner when the screen's shape differs from the
        // layout's.
        o.get<RectTransform>()->pinTo(p.at, p.corner);
        o.get<Image>()->cornerRadius = kPadRadius;
        auto& pedal = o.add<PedalButton>();
        pedal.keys = p.keys;
        auto& look = o.add<PadLook>();
        look.pedal = &pedal;
        look.face = o.get<Image>();
        switch (p.role) {
        case Role::Steer: {
            const bool left = std::string(p.name) == "Left";
            // LeftPress and RightPress are different types, so both branches are cast to their
            // shared base for the conditional to yield one reference.
            SteeringAssistPress& assist = left ? static_cast<SteeringAssistPress&>(o.add<LeftPress>())
                                               : static_cast<SteeringAssistPress&>(o.add<RightPress>());
            button.onPointerDown = [&assist] { assist.In(); };
            button.onPointerUp = [&assist] { assist.Out(); };
            (left ? buttons.leftButton : buttons.rightButton) = pedal.ref<PedalButton>();
            break;
        }
        case Role::Gas: {
            buttons.gasButton = pedal.ref<PedalButton>();
            // The pressed look (third child) shows while the gas is held.
            heldLight(ui, o, "GasHeld");
            auto& gas = o.add<MyGasInput>();
            // The gas pad is its own indicator, so hiding the indicator hides the whole pad.
            gas.ManualIndicator = &o; // shown in the manual-gas schemes only
            button.onPointerDown = [&gas] { gas.OnInput(); };
            button.onPointerUp = [&gas] { gas.OnOutput(); };
            scheme.ManualGas = &o;
            hud.Gas = &o;
            break;
        }
        // Four pads take this branch but there is one brake slot, so none claims it here; it is
        // filled after the loop. The glow each brake shows is also attached there.
        case Role::Brake: {
            auto& brake = o.add<BrakePress>();
            brake.playercar = car.get<VehicleController>();
            button.onPointerDown = [&brake] { brake.In(); };
            button.onPointerUp = [&brake] { brake.Out(); };
            break;
        }
        case Role::Handbrake:
            buttons.handbrakeButton = pedal.ref<PedalButton>();
            // The handbrake has no component of its own besides the pedal and its look; its
            // presses go straight to the bars.
            button.onPointerDown = [&bars] { bars.In(); };
            button.onPointerUp = [&bars] { bars.Out(); };
            bars.HandBrake = &o;
            hud.HandBrake = &o;
            break;
        case Role::Nitro: {
            // The icon is found by the name iconButton gives it, the pad's name plus "_Icon"; the
            // result is used without a test.
            o.child(std::string(p.name) + "_Icon")->get<Image>()->color = kNitro;
            auto& hint = o.add<NOS_Boost>();
            // The glow reaches 8 units past the pad on each side: for nosbtnleft, 170 by 160, it
            // is 186 by 176.
            hint.Boost_Effect = &ui.panel(o, "Boost_Effect", {-8, -8, p.at.w + 16, p.at.h + 16}, kNitro * Vec4(1, 1, 1, 0.35f));
            hint.Boost_Effect->get<Image>()->raycastTarget = false;
            hint.Boost_Effect->get<Image>()->cornerRadius = 30;
            // Each nitro pad has its own hint, while all three drive the same bars.
            button.onPointerDown = [&bars, &hint] {
                hint.In();
                bars.NOS_IN();
            };
            button.onPointerUp = [&bars, &hint] {
                hint.Out();
                bars.NOS_OUT();
            };
            break;
        }
        }
    }
    // Finds a pad by its name in the table. Several results are followed without a test, so a
    // misspelt name fails here while the screen is being built.
    const auto pad = [&](const char* name) { return controls.child(name); };
    scheme.SimpleBrake = pad("SimpleBrake");
    scheme.ManualBreak = pad("ManualBreak");
    scheme.ManualRightBreak = pad("ManualRightBreak");
    scheme.leftbrakefull = pad("leftbrakefull");
    scheme.nosbtnleft = pad("nosbtnleft");
    scheme.nosbtnright = pad("nosbtnright");
    scheme.nosrightfull = pad("nosrightfull");
    // The brake's handbrake light: shown while the brake is held.
    for (const char* brake : {"SimpleBrake", "ManualBreak", "ManualRightBreak", "leftbrakefull"}) {
        // Despite its name, this field takes the brake's glow, not the handbrake pad.
        pad(brake)->get<BrakePress>()->Handbrake = &heldLight(ui, *pad(brake), std::string(brake) + "_Held");
    }
    // A starting choice, so that both slots refer to a pad before a scheme has been picked.
    buttons.brakeButton = pad("SimpleBrake")->get<PedalButton>()->ref<PedalButton>();
    buttons.nitroButton = pad("nosbtnleft")->get<PedalButton>()->ref<PedalButton>();
    // In hud, NOS is the left nitro pad; in bars, NOS is the fill of the nitro bar, and the pad
    // goes into NOS_Script.
    hud.NOS = pad("nosbtnleft");
    bars.NOS_Script = hud.NOS;
    // Rays of the steering assist: none stand on this screen's buttons, which steer by their pedals.
    for (const char* side : {"Left", "Right"}) {
        auto* assist = pad(side)->get<SteeringAssistPress>();
        GameObject& rays = scene.create(std::string(side) + "_Rays", &car);
        rays.setActive(false);
        // One inactive object per side fills all four fields, so none of them is left unset.
        assist->L_Raycast = assist->R_Raycast = assist->L2_Raycast = assist->R2_Raycast = &rays;
    }

    // The steering wheel of its scheme, under the left thumb.
    Slider& wheel = ui.slider(controls, "SteeringWheel", {36, 520, 250, 250});
    wheel.gameObject().get<RectTransform>()->pinTo({36, 520, 250, 250}, kLeftThumb);
    // With a minimum below zero the slider can report a turn to either side of the centre.
    wheel.minValue = -1;
    wheel.gameObject().get<Image>()->color = kPad;
    // Half of the 250 side, which makes the square a circle.
    wheel.gameObject().get<Image>()->cornerRadius = 125;
    buttons.steeringWheel = wheel.gameObject().add<SteeringWheel>().ref<SteeringWheel>();
    auto& steering = controls.add<SteeringControls>();
    steering.Left = pad("Left");
    steering.Right = pad("Right");
    steering.Wheel = &wheel.gameObject();
    ui.label(wheel.gameObject(), "SteeringWheel_Text", {}, "WHEEL", 40);

    // The race bar over the pedals, the nitro bar beside the nitro button.
    GameObject& racePannel = ui.panel(controls, "RacePannel", {776, 590, 288, 20}, kChip);
    racePannel.get<RectTransform>()->pinTo({776, 590, 288, 20}, kRightThumb);
    racePannel.get<Image>()->cornerRadius = 10;
    auto& raceAnim = racePannel.add<Animation>();
    // One clip swells and the other shrinks; neither loops, and both end at full size.
    raceAnim.clips["RacingBarAnim1"] = pulse(1.0f, 1.06f, 0.3f, false);
    raceAnim.clips["RacingBarAnim2"] = pulse(1.0f, 0.94f, 0.3f, false);
    // The fill leaves a rim of 3 units: 288 by 20 becomes 282 by 14. The nitro bar below does the
    // same, 16 by 160 around 10 by 154.
    GameObject& race = ui.panel(racePannel, "Race", {3, 3, 282, 14}, palette::kGold);
    race.get<Image>()->fillMethod = FillMethod::Horizontal;
    race.get<Image>()->cornerRadius = 7;
    bars.Race = race.get<Image>();
    bars.RacePannel = &racePannel;

    // The bar spans x 1064 to 1080, ending where nosrightfull begins.
    GameObject& nosBar = ui.panel(controls, "NOSBar", {1064, 344, 16, 160}, kChip);
    nosBar.get<RectTransform>()->pinTo({1064, 344, 16, 160}, kRightThumb);
    nosBar.get<Image>()->cornerRadius = 8;
    GameObject& nos = ui.panel(nosBar, "NOS", {3, 3, 10, 154}, kNitro);
    nos.get<Image>()->fillMethod = FillMethod::Vertical;
    nos.get<Image>()->cornerRadius = 5;
    bars.NOS = nos.get<Image>();
    GameObject& lock = ui.label(controls, "NOS_Lock", {1000, 306, 250, 32}, "NITRO LOCKED", 20, kNitro).gameObject();
    lock.get<RectTransform>()->pinTo({1000, 306, 250, 32}, kRightThumb);
    bars.NOS_Lock = &lock;
    bars.NOS_Anim = &nosBar;
    // This clip loops, unlike those of the race bar. NOS_Anim above holds the bar's object, not
    // the Animation.
    nosBar.add<Animation>().clips["Pulse"] = pulse(1.0f, 1.08f, 0.6f, true);
    bars.Nos_LoopSound = &scene.create("Nos_LoopSound", &controls);
    bars.Nos_LoopSound->setActive(false);
    hud.NOS_Effect = addFlames(scene, car);
    // A copy of the pointers: hud and bars refer to the same five flames.
    bars.NOS_Effect = hud.NOS_Effect;
    // A tint of 6 percent over the whole canvas. It hangs on the canvas and not on the controls,
    // so hiding the controls does not hide it, and it lets touches through to the pads.
    GameObject& lines = ui.panel(canvas, "Speed_Particle_Effect", {}, kNitro * Vec4(1, 1, 1, 0.06f), false);
    lines.get<Image>()->raycastTarget = false;
    bars.Speed_Particle_Effect = hud.Speed_Particle_Effect = &lines;

    // Live numbers: the place big top left over the distance left, the speed bottom centre in a gauge
    // whose arc fills with it.
    auto& dash = controls.add<RaceDashboard>();
    dash.Car = car.get<VehicleController>();
    dash.Progress = car.get<RouteTracker>();
    GameObject& place = ui.panel(controls, "PlaceBox", {24, 20, 210, 132}, kChip);
    place.get<Image>()->cornerRadius = 20;
    // Right-aligned up to x 112, while the count beside it is left-aligned from 114, so the two
    // stay together however many digits they have.
    dash.Position = &ui.label(place, "Position", {8, 0, 104, 100}, "", 92, palette::kText, TextAlign::Right);
    dash.Position->bold = true;
    dash.Contestants = &ui.label(place, "Contestants", {114, 34, 90, 56}, "", 40, palette::kGold, TextAlign::Left);
    dash.Contestants->bold = true;
    dash.ToGo = &ui.label(place, "ToGo", {8, 94, 194, 30}, "", 22, palette::kMuted);
    GameObject& speed = ui.panel(controls, "SpeedBox", {530, 620, 220, 160}, kChip);
    speed.get<Image>()->cornerRadius = 80;
    // The arc is 192 square to stay round, and centred in the 220 width. It runs from y 10 to 202
    // in a box 160 high, so its square reaches 42 units below the box.
    GameObject& arc = ui.panel(speed, "SpeedArc", {14, 10, 192, 192}, palette::kGold);
    arc.get<Image>()->sprite = "gauge";
    dash.SpeedArc = arc.get<Image>();
    dash.Speed = &ui.label(speed, "Speed", {0, 40, 220, 76}, "0", 70);
    dash.Speed->bold = true;
    ui.label(speed, "SpeedUnit", {0, 112, 220, 30}, "KM/H", 22, palette::kGold).bold = true;
    hud.dashboard = &dash;

    // The race clock, top centre, from the release.
    GameObject& clock = ui.panel(canvas, "G_Time", {530, 20, 220, 68}, kChip, false);
    clock.get<Image>()->cornerRadius = 34;
    ui.icon(clock, "G_Time_Icon", {18, 14, 40, 40}, "stopwatch", palette::kGold);
    // The clock's panel is a child of the canvas, so it is switched through hud.G_Time apart from
    // the controls.
    hud.DisplayTime = &ui.label(clock, "DisplayTime", {56, 0, 150, 68}, "00:00", 40);
    hud.DisplayTime->bold = true;
    hud.G_Time = &clock;

    // The minimap's frame, a rounded square over the map camera's corner of the screen, whose corners the
    // map takes; with the controls from the release. Only its edge is drawn: the software renderer shades
    // every pixel of a panel, even a clear one.
    GameObject& frame = ui.panel(controls, "MinimapFrame", {1012, 20, 246, 220}, Vec4(1, 1, 1, 0.55f));
    Image& edge = *frame.get<Image>();
    edge.outline = 3;
    edge.cornerRadius = UiKit::kCardRadius;
    // The frame covers the map's whole corner, not just its drawn edge, and would otherwise take
    // every touch there.
    edge.raycastTarget = false;
    hud.MinimapFrame = &frame;

    // The countdown.
    GameObject& start = scene.create("Start321", &canvas);
    start.add<RectTransform>().fill();
    start.setActive(false);
    hud.Start321 = &start;
    // The countdown component stands on the canvas, not on Start321, so it stays active while the
    // digits are switched off.
    auto& countdown = canvas.add<CountdownDisplay>();
    hud.countdown = &countdown;
    countdown.Start321 = &start;
    countdown.Beep = &canvas.add<AudioSource>();
    countdown.Digit = &ui.label(start, "Digit", {440, 110, 400, 300}, "", 160, palette::kGold);
    countdown.Digit->bold = true;
    // A child of the canvas beside Start321, so it can still show once the digits are hidden.
    countdown.Go = &ui.label(canvas, "Go", {340, 110, 600, 300}, "GO!", 160, {0.24f, 0.86f, 0.52f, 1});
    countdown.Go->bold = true;
    countdown.Go->gameObject().setActive(false);
    // Everything under the root is hidden with it, until it is switched on through
    // hud.ControlButtons.
    controls.setActive(false);
    return hud;
}

// Adds two rows of scheme buttons and a toggle to a box, from top down to top + 314. The
// highlights and toggles are handed to scheme as pointers, so a second call for the same scheme
// replaces those of the first. The handlers hold scheme by reference, so it must outlive the box.
void addSchemeChooser(UiKit& ui, GameObject& box, Control& scheme, float top) {
    // Which highlight lights which choice follows the scheme chooser's table: see Control.
    const struct {
        const char* name;
        const char* caption;
        void (Control::*handler)();
        GameObject* Control::*highlight;
        // Index into Control::CB for the automatic-gas choices; -1 marks a choice whose highlight
        // goes into a named field instead.
        int cb;
    } kChoices[] = {
        {"SetSteeringAuto", "WHEEL", &Control::SetSteeringAuto, nullptr, 1},
        {"SetTiltAuto", "TILT", &Control::SetTiltAuto, nullptr, 0},
        {"SetAcceleorometerAuto", "BUTTONS", &Control::SetAcceleorometerAuto, nullptr, 2},
        {"SetSteeringManual", "WHEEL", &Control::SetSteeringManual, &Control::Manual_ButtonsBtn, -1},
        {"SetTiltManual", "TILT", &Control::SetTiltManual, &Control::Manual_SteeringBtn, -1},
        {"SetAcceleorometerManual", "BUTTONS", &Control::SetAcceleorometerManual, &Control::Manual_TitlBtn, -1},
    };
    ui.label(box, "AutoGasCaption", {20, top, 460, 30}, "AUTO GAS", 22, palette::kGold);
    ui.label(box, "ManualGasCaption", {20, top + 110, 460, 30}, "MANUAL GAS", 22, palette::kGold);
    for (int i = 0; i < 6; ++i) {
        const auto& c = kChoices[i];
        // i % 3 is the column and i / 3 the row: choice 4 lands at x 20 + 155 = 175 and y top + 32
        // + 110 = top + 142. Buttons 145 wide leave gaps of 10.
        const Rect at{20.0f + static_cast<float>(i % 3) * 155.0f, top + 32 + static_cast<float>(i / 3) * 110, 145, 70};
        // The method pointer is copied into h because kChoices is gone by the time the button is
        // pressed.
        Button& b = ui.button(box, c.name, at, c.caption, [&scheme, h = c.handler] { (scheme.*h)(); },
                              palette::kButtonQuiet);
        // A strip along the button's lower edge: 62 + 8 is its height of 70.
        GameObject& lit = ui.panel(b.gameObject(), std::string(c.name) + "_Chosen", {0, 62, 145, 8}, palette::kButton, false);
        lit.get<Image>()->raycastTarget = false;
        if (c.cb >= 0) scheme.CB[static_cast<std::size_t>(c.cb)] = &lit;
        if (c.highlight) scheme.*c.highlight = &lit;
    }
    // Both toggles take the same rectangle, so Control should show one of them at a time.
    const Rect toggle{20, top + 250, 460, 64};
    scheme.convertautobtn = &ui.button(box, "AutoControl", toggle, "SWITCH TO AUTO GAS",
                                       [&scheme] { scheme.AutoControl(); }, palette::kButtonQuiet)
                                 .gameObject();
    scheme.convertmanualbtn = &ui.button(box, "Manual", toggle, "SWITCH TO MANUAL GAS",
                                         [&scheme] { scheme.Manual(); }, palette::kButtonQuiet)
                                   .gameObject();
}

} // namespace drovix
