#include "scenes/RaceHud.hpp"

#include "controls/BrakePress.hpp"
#include "controls/Control.hpp"
#include "controls/LeftPress.hpp"
#include "controls/MyGasInput.hpp"
#include "controls/NOS_Boost.hpp"
#include "controls/SteeringControls.hpp"
#include "controls/Press_Gas_Brake.hpp"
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
constexpr Vec4 kChip{0.14f, 0.16f, 0.27f, 0.80f};

// The driving buttons: name, place, caption, the keys that hold it, the slot of the button set it fills
// (the scheme chooser fills the brake and nitro slots).
enum class Role { Steer, Gas, Brake, Handbrake, Nitro };
const struct {
    const char* name;
    Rect at;
    const char* caption;
    std::vector<std::string> keys;
    Role role;
} kPads[] = {
    {"Left", {40, 610, 150, 150}, "<", {"Left", "A"}, Role::Steer},
    {"Right", {205, 610, 150, 150}, ">", {"Right", "D"}, Role::Steer},
    {"ManualGas", {1090, 560, 160, 200}, "GAS", {"Up", "W"}, Role::Gas},
    {"SimpleBrake", {935, 630, 130, 130}, "BRAKE", {"Down", "S"}, Role::Brake},
    {"ManualBreak", {935, 630, 130, 130}, "BRAKE", {"Down", "S"}, Role::Brake},
    {"ManualRightBreak", {935, 630, 130, 130}, "BRAKE", {"Down", "S"}, Role::Brake},
    {"leftbrakefull", {40, 440, 150, 150}, "BRAKE", {"Down", "S"}, Role::Brake},
    {"Handbrake", {790, 650, 120, 110}, "P", {"Space"}, Role::Handbrake},
    {"nosbtnleft", {40, 440, 150, 150}, "NITRO", {"N", "LeftShift"}, Role::Nitro},
    {"nosbtnright", {1105, 390, 130, 150}, "NITRO", {"N", "LeftShift"}, Role::Nitro},
    {"nosrightfull", {1090, 390, 160, 150}, "NITRO", {"N", "LeftShift"}, Role::Nitro},
};

// A held control looks pressed while a finger or its key holds it.
class PadLook : public Component {
  public:
    PedalButton* pedal = nullptr;
    Image* face = nullptr;
    void update() override { face->color = pedal->pressed ? kPadLit : kPad; }
};

Animation::Clip pulse(float from, float to, float length, bool loop) {
    Animation::Clip clip;
    clip.loop = loop;
    clip.keys = {{0.0f, {0, 0, 0}, Vec3(from)}, {length * 0.5f, {0, 0, 0}, Vec3(to)}, {length, {0, 0, 0}, Vec3(from)}};
    return clip;
}

// Five exhaust flames behind the car, drawn while nitro burns.
std::array<GameObject*, 5> addFlames(Scene& scene, GameObject& car) {
    static const MeshHandle flame = [] {
        MeshBuilder cone, back;
        cone.cone({0, 0, 0}, 0.16f, 0.9f, 6, kNitro);
        // Its tip points backwards, out of the exhaust.
        back.mesh().append(cone.mesh(), glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), kRight)));
        return back.share();
    }();
    std::array<GameObject*, 5> flames{};
    const float xs[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    for (std::size_t i = 0; i < flames.size(); ++i) {
        GameObject& f = scene.create("NOS_Effect" + std::to_string(i + 1), &car);
        f.transform().setLocalPosition({xs[i], 0.45f, 2.25f});
        f.add<MeshRenderer>(flame, vertexColourMaterial(), false);
        f.setActive(false);
        flames[i] = &f;
    }
    return flames;
}

} // namespace

RaceHud buildRaceHud(Scene& scene, UiKit& ui, GameObject& canvas, GameObject& car) {
    RaceHud hud{};
    GameObject& controls = scene.create("ControlButtons", &canvas);
    controls.add<RectTransform>().fill();
    hud.ControlButtons = &controls;
    auto& buttons = controls.add<MobileButtons>();
    hud.buttons = &buttons;
    auto& scheme = controls.add<Control>();
    scheme.setbtn = &buttons;
    auto& bars = controls.add<Press_Gas_Brake>();
    hud.bars = &bars;

    for (const auto& p : kPads) {
        Button& button = ui.button(controls, p.name, p.at, p.caption, nullptr, kPad);
        button.gameObject().get<Image>()->cornerRadius = 24;
        GameObject& o = button.gameObject();
        auto& pedal = o.add<PedalButton>();
        pedal.keys = p.keys;
        auto& look = o.add<PadLook>();
        look.pedal = &pedal;
        look.face = o.get<Image>();
        switch (p.role) {
        case Role::Steer: {
            const bool left = std::string(p.name) == "Left";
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
            ui.panel(o, "GasHeld", {}, kPadLit, false);
            auto& gas = o.add<MyGasInput>();
            button.onPointerDown = [&gas] { gas.OnInput(); };
            button.onPointerUp = [&gas] { gas.OnOutput(); };
            scheme.ManualGas = &o;
            hud.Gas = &o;
            break;
        }
        case Role::Brake: {
            auto& brake = o.add<BrakePress>();
            brake.playercar = car.get<VehicleController>();
            button.onPointerDown = [&brake] { brake.In(); };
            button.onPointerUp = [&brake] { brake.Out(); };
            break;
        }
        case Role::Handbrake:
            buttons.handbrakeButton = pedal.ref<PedalButton>();
            button.onPointerDown = [&bars] { bars.In(); };
            button.onPointerUp = [&bars] { bars.Out(); };
            bars.HandBrake = &o;
            hud.HandBrake = &o;
            break;
        case Role::Nitro: {
            auto& hint = o.add<NOS_Boost>();
            hint.Boost_Effect = &ui.panel(o, "Boost_Effect", {-8, -8, p.at.w + 16, p.at.h + 16}, kNitro * Vec4(1, 1, 1, 0.35f));
            hint.Boost_Effect->get<Image>()->raycastTarget = false;
            hint.Boost_Effect->get<Image>()->cornerRadius = 30;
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
        GameObject& light = ui.panel(*pad(brake), std::string(brake) + "_Held", {}, kPadLit, false);
        light.get<Image>()->raycastTarget = false;
        pad(brake)->get<BrakePress>()->Handbrake = &light;
    }
    buttons.brakeButton = pad("SimpleBrake")->get<PedalButton>()->ref<PedalButton>();
    buttons.nitroButton = pad("nosbtnleft")->get<PedalButton>()->ref<PedalButton>();
    hud.NOS = pad("nosbtnleft");
    bars.NOS_Script = hud.NOS;
    // Rays of the steering assist: none stand on this screen's buttons, which steer by their pedals.
    for (const char* side : {"Left", "Right"}) {
        auto* assist = pad(side)->get<SteeringAssistPress>();
        GameObject& rays = scene.create(std::string(side) + "_Rays", &car);
        rays.setActive(false);
        assist->L_Raycast = assist->R_Raycast = assist->L2_Raycast = assist->R2_Raycast = &rays;
    }

    // The steering wheel of its scheme, under the left thumb.
    Slider& wheel = ui.slider(controls, "SteeringWheel", {40, 520, 240, 240});
    wheel.minValue = -1;
    wheel.gameObject().get<Image>()->color = kPad;
    wheel.gameObject().get<Image>()->cornerRadius = 120;
    buttons.steeringWheel = wheel.gameObject().add<SteeringWheel>().ref<SteeringWheel>();
    auto& steering = controls.add<SteeringControls>();
    steering.Left = pad("Left");
    steering.Right = pad("Right");
    steering.Wheel = &wheel.gameObject();
    ui.label(wheel.gameObject(), "SteeringWheel_Text", {}, "WHEEL", 40);

    // The race bar over the pedals, the nitro bar beside the nitro button.
    GameObject& racePannel = ui.panel(controls, "RacePannel", {790, 605, 300, 26}, kChip);
    racePannel.get<Image>()->cornerRadius = 13;
    auto& raceAnim = racePannel.add<Animation>();
    raceAnim.clips["RacingBarAnim1"] = pulse(1.0f, 1.06f, 0.3f, false);
    raceAnim.clips["RacingBarAnim2"] = pulse(1.0f, 0.94f, 0.3f, false);
    GameObject& race = ui.panel(racePannel, "Race", {4, 4, 292, 18}, palette::kGold);
    race.get<Image>()->fillMethod = FillMethod::Horizontal;
    race.get<Image>()->cornerRadius = 9;
    bars.Race = race.get<Image>();
    bars.RacePannel = &racePannel;

    GameObject& nosBar = ui.panel(controls, "NOSBar", {1060, 390, 22, 150}, kChip);
    nosBar.get<Image>()->cornerRadius = 11;
    GameObject& nos = ui.panel(nosBar, "NOS", {3, 3, 16, 144}, kNitro);
    nos.get<Image>()->fillMethod = FillMethod::Vertical;
    bars.NOS = nos.get<Image>();
    GameObject& lock = ui.label(controls, "NOS_Lock", {1060, 350, 180, 36}, "NITRO LOCKED", 20, kNitro).gameObject();
    bars.NOS_Lock = &lock;
    bars.NOS_Anim = &nosBar;
    nosBar.add<Animation>().clips["Pulse"] = pulse(1.0f, 1.08f, 0.6f, true);
    bars.Nos_LoopSound = &scene.create("Nos_LoopSound", &controls);
    bars.Nos_LoopSound->setActive(false);
    hud.NOS_Effect = addFlames(scene, car);
    bars.NOS_Effect = hud.NOS_Effect;
    GameObject& lines = ui.panel(canvas, "Speed_Particle_Effect", {}, kNitro * Vec4(1, 1, 1, 0.06f), false);
    lines.get<Image>()->raycastTarget = false;
    bars.Speed_Particle_Effect = hud.Speed_Particle_Effect = &lines;

    // Live numbers: place top left, speed bottom centre, the distance left under the place.
    auto& dash = controls.add<RaceDashboard>();
    dash.Car = car.get<VehicleController>();
    dash.Progress = car.get<RouteTracker>();
    GameObject& place = ui.panel(controls, "PlaceBox", {24, 20, 220, 130}, kChip);
    place.get<Image>()->cornerRadius = 18;
    dash.Position = &ui.label(place, "Position", {10, 0, 110, 100}, "", 92, palette::kText, TextAlign::Right);
    dash.Position->bold = true;
    dash.Contestants = &ui.label(place, "Contestants", {122, 30, 90, 60}, "", 40, palette::kGold, TextAlign::Left);
    dash.ToGo = &ui.label(place, "ToGo", {0, 92, 220, 32}, "", 22, palette::kText);
    GameObject& speed = ui.panel(controls, "SpeedBox", {520, 650, 240, 120}, kChip);
    speed.get<Image>()->cornerRadius = 60;
    GameObject& arc = ui.panel(speed, "SpeedArc", {0, 0, 240, 8}, palette::kGold);
    arc.get<Image>()->fillMethod = FillMethod::Horizontal;
    dash.SpeedArc = arc.get<Image>();
    dash.Speed = &ui.label(speed, "Speed", {0, 8, 240, 80}, "0", 72);
    dash.Speed->bold = true;
    ui.label(speed, "SpeedUnit", {0, 84, 240, 30}, "KM/H", 22, palette::kGold);
    hud.dashboard = &dash;

    // The race clock, top centre, from the release.
    GameObject& clock = ui.panel(canvas, "G_Time", {540, 20, 200, 64}, kChip, false);
    clock.get<Image>()->cornerRadius = 32;
    hud.DisplayTime = &ui.label(clock, "DisplayTime", {}, "00:00", 40);
    hud.DisplayTime->bold = true;
    hud.G_Time = &clock;

    // The minimap's frame, over the map camera's corner of the screen, with the controls from the release.
    // Only its edges are drawn: the software renderer shades every pixel of a panel, even a clear one.
    GameObject& frame = scene.create("MinimapFrame", &controls);
    UiKit::layout(frame, {996, 18, 262, 246});
    hud.MinimapFrame = &frame;
    for (const Rect edge : {Rect{0, 0, 262, 4}, Rect{0, 242, 262, 4}, Rect{0, 0, 4, 246}, Rect{258, 0, 4, 246}})
        ui.panel(frame, "MinimapEdge", edge, palette::kGold).get<Image>()->raycastTarget = false;

    // The countdown.
    GameObject& start = scene.create("Start321", &canvas);
    start.add<RectTransform>().fill();
    start.setActive(false);
    hud.Start321 = &start;
    auto& countdown = canvas.add<CountdownDisplay>();
    countdown.Start321 = &start;
    countdown.Digit = &ui.label(start, "Digit", {440, 110, 400, 300}, "", 160, palette::kGold);
    countdown.Digit->bold = true;
    countdown.Go = &ui.label(canvas, "Go", {340, 110, 600, 300}, "GO!", 160, {0.24f, 0.86f, 0.52f, 1});
    countdown.Go->bold = true;
    countdown.Go->gameObject().setActive(false);
    controls.setActive(false);
    return hud;
}

void addSchemeChooser(UiKit& ui, GameObject& box, Control& scheme, float top) {
    // Which highlight lights which choice follows the scheme chooser's table: see Control.
    const struct {
        const char* name;
        const char* caption;
        void (Control::*handler)();
        GameObject* Control::*highlight;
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
        const Rect at{20.0f + static_cast<float>(i % 3) * 155.0f, top + 32 + static_cast<float>(i / 3) * 110, 145, 70};
        Button& b = ui.button(box, c.name, at, c.caption, [&scheme, h = c.handler] { (scheme.*h)(); },
                              palette::kButtonQuiet);
        GameObject& lit = ui.panel(b.gameObject(), std::string(c.name) + "_Chosen", {0, 62, 145, 8}, palette::kButton, false);
        lit.get<Image>()->raycastTarget = false;
        if (c.cb >= 0) scheme.CB[static_cast<std::size_t>(c.cb)] = &lit;
        if (c.highlight) scheme.*c.highlight = &lit;
    }
    const Rect toggle{20, top + 250, 460, 64};
    scheme.convertautobtn = &ui.button(box, "AutoControl", toggle, "SWITCH TO AUTO GAS",
                                       [&scheme] { scheme.AutoControl(); }, palette::kButtonQuiet)
                                 .gameObject();
    scheme.convertmanualbtn = &ui.button(box, "Manual", toggle, "SWITCH TO MANUAL GAS",
                                         [&scheme] { scheme.Manual(); }, palette::kButtonQuiet)
                                   .gameObject();
}

} // namespace drovix
