/*
 * Builds the menu scene: a click sound, the main menu over a 3D showroom, and the levels. The
 * menu's canvas is the parent of the showroom and the dialogs, so switching it off takes them
 * along. The menu's buttons run through one wrapper that sounds the click and then calls a
 * GameQuit method. GameQuit in turn keeps raw pointers to the labels, panels and slider made here,
 * so these have to live as long as it does.
 */
#include "scenes/LevelsScene.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "shell/ClickSound.hpp"
#include "shell/GameQuit.hpp"
#include "shell/Turntable.hpp"
#include "garage/Paint.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/store/Store.hpp"
#include "scenes/CarModels.hpp"

#include <algorithm>

#include <string>

namespace drovix {

namespace {

// The source sits on a child that is switched off, because playOnAwake on an active object would
// sound the clip as the menu opens. ClickSound stands on the parent, which stays active.
ClickSound& buildClickSound(Scene& scene) {
    GameObject& holder = scene.create("ClickSound");
    GameObject& sound = scene.create("Sound", &holder);
    auto& source = sound.add<AudioSource>();
    source.clip = "click";
    source.playOnAwake = true;
    sound.setActive(false);
    auto& click = holder.add<ClickSound>();
    click.Sound = &sound;
    return click;
}

// Behind the menu: the player's car turning on a plate at dusk, lit low from the side by the sun. It lies
// under the menu's canvas, so it goes with the menu while a level is up, and far below the tracks.
void buildShowroom(Scene& scene, GameObject& menu) {
    constexpr Vec3 kAt{0, -400, 0};
    GameObject& room = scene.create("MenuShowroom", &menu);
    room.transform().setPosition(kAt);
    MeshBuilder floor, disc;
    // The floor ends short of the scene's fog, at the last of the sun along the horizon.
    floor.box({0, -0.05f, 0}, {300, 0.1f, 300}, {0.13f, 0.12f, 0.22f, 1});
    // Two bands stand at the far edge the camera faces; the duller one is higher and half a unit
    // further back, so the glow fades upwards.
    floor.box({0, 2, 149}, {800, 4, 1}, {0.95f, 0.42f, 0.22f, 1});
    floor.box({0, 6, 149.5f}, {800, 5, 1}, {0.50f, 0.24f, 0.36f, 1});
    disc.cylinder({0, 0, 0}, 3.6f, 0.08f, 48, {0.30f, 0.28f, 0.40f, 1});
    scene.create("MenuFloor", &room).add<MeshRenderer>(floor.share(), vertexColourMaterial(), true);

    // Plate and car are both children of the turntable and turn together; floor, sun and camera
    // hang on the room and stay still.
    GameObject& plate = scene.create("MenuTurntable", &room);
    plate.add<Turntable>();
    GameObject& top = scene.create("MenuPlate", &plate);
    top.transform().setLocalEulerAngles({0, 0, 90}); // the cylinder lies along X; the plate lies flat
    top.add<MeshRenderer>(disc.share(), vertexColourMaterial(), true);
    // The stored choice counts from 1, while addCarLooks counts from 0: a stored 3 shows model 2.
    // A stored 0 is raised to 1 and shows model 0; without the clamp it would ask for model -1.
    const int car = std::clamp(scene.runtime().store().getInt("Choose_Cars"), 1, kCarModelCount);
    GameObject& model = scene.create("MenuCar", &plate);
    model.transform().setLocalPosition({0, 0.06f, 0});
    // Body and CarPaint share this one material, so a change made through saved.carBody shows on
    // the car.
    const auto paint = std::make_shared<Material>("MenuCar_Paint", kPaintPalette[0]);
    addCarLooks(scene, model, car - 1, paint, std::make_shared<Material>("MenuCar_Rims", Vec4(0.75f, 0.76f, 0.80f, 1)));
    auto& saved = model.add<CarPaint>();
    saved.carBody = paint;
    // This is the number counted from 1, not the model index.
    saved.car = car;

    GameObject& sun = scene.create("MenuSun", &room);
    // This is a world position, unlike the car's local one, so kAt has to be added by hand.
    sun.transform().setPosition(kAt + Vec3{-7, 4, -8});
    sun.transform().lookAt(kAt);
    auto& light = sun.add<Light>();
    light.color = {1.0f, 0.62f, 0.36f};
    light.intensity = 1.25f;

    // The car on the right of the screen, clear of the title and Play on the left.
    GameObject& eye = scene.create("MenuCamera", &room);
    eye.transform().setPosition(kAt + Vec3{-1.5f, 2.4f, -9.5f});
    // Aiming 2.6 units to the side of the car, not at it, moves it off the centre of the picture.
    eye.transform().lookAt(kAt + Vec3{2.6f, 0.9f, 0});
    auto& camera = eye.add<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.clearColor = palette::kBackdropLow;
    camera.fieldOfView = 40.0f;
}

GameObject& buildMainMenu(Scene& scene, ClickSound& click) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("MenuCanvas");
    auto& menu = canvas.add<GameQuit>();
    // Turns a GameQuit method into a button handler. The returned lambda copies the method
    // pointer, since the parameter is gone once wire returns, but keeps click and menu by
    // reference, so both components must outlive the buttons.
    const auto wire = [&click, &menu](void (GameQuit::*handler)()) {
        return [&click, &menu, handler] {
            click.Click();
            (menu.*handler)();
        };
    };

    // The title top left, the coins and score top right, Play big under the title, the rest as icons
    // along the bottom; the showroom shows through the night above it.
    buildShowroom(scene, canvas);
    GameObject& backdrop = ui.backdrop(canvas, "Backdrop");
    // Multiplying by (1, 1, 1, a) scales the alpha alone: 70 percent stays at the top behind the
    // title, 10 percent at the bottom, where the showroom shows through.
    backdrop.get<Image>()->color = palette::kBackdrop * Vec4(1, 1, 1, 0.7f);
    backdrop.get<Image>()->bottomColor = palette::kBackdropLow * Vec4(1, 1, 1, 0.1f);
    ui.label(backdrop, "Title", {64, 40, 640, 130}, "DROVIX", 112, palette::kGold, TextAlign::Left).bold = true;
    ui.label(backdrop, "Subtitle", {70, 166, 640, 44}, "ARCADE STREET RACING", 28, palette::kMuted, TextAlign::Left);

    menu.Check_Coins = &ui.counter(backdrop, "Coins", {736, 36, 250, 72}, "COINS", "Check_Coins");
    menu.Check_Score = &ui.counter(backdrop, "Score", {1000, 36, 250, 72}, "SCORE", "Check_Score", "star");

    ui.button(backdrop, "Play", {70, 300, 420, 150}, "PLAY", wire(&GameQuit::Play));
    ui.iconButton(backdrop, "Garage", {70, 476, 420, 110}, "car", "GARAGE", wire(&GameQuit::Garage));

    struct Link {
        const char* name;
        const char* sprite;
        const char* caption;
        void (GameQuit::*handler)();
    };
    const Link row[] = {{"RateUS", "star", "RATE", &GameQuit::RateUS},
                        {"MoreGames", "more", "GAMES", &GameQuit::MoreGames},
                        {"Privacy", "shield", "PRIVACY", &GameQuit::Privacy},
                        {"Setting", "gear", "SETTINGS", &GameQuit::Setting},
                        {"Exit", "power", "EXIT", &GameQuit::Exit}};
    constexpr float kLink = 120, kLinkGap = 18;
    // Five links of 120 and four gaps of 18 make 672, so the strip starts at 568 and ends at 1240.
    // The counts are written out here: a sixth row needs them changed too.
    GameObject& links = ui.area(backdrop, "Links", {1240 - 5 * kLink - 4 * kLinkGap, 650, 5 * kLink + 4 * kLinkGap, 120});
    float x = 0;
    for (const Link& link : row) {
        ui.iconButton(links, link.name, {x, 0, kLink, kLink}, link.sprite, link.caption, wire(link.handler));
        x += kLink + kLinkGap;
    }

    // dialog returns the box that takes the content; GameQuit and DefaultButtons get its parent,
    // the whole pop-up. The two dialogs below follow the same pattern.
    GameObject& settings = ui.dialog(canvas, "SettingPannel", "SETTINGS", 380);
    menu.SettingPannel = settings.parent();
    ui.label(settings, "VolumeCaption", {40, 110, 420, 40}, "Volume", 28, palette::kText, TextAlign::Left);
    menu.myslider = &ui.slider(settings, "myslider", {40, 160, 420, 36});
    menu.myslider->onValueChanged = [&menu](float v) { menu.SliderValueChanged(v); };
    Button& toggle = ui.button(settings, "Sound_ON_OFF", {40, 220, 420, 64}, "", wire(&GameQuit::Sound_ON_OFF),
                               palette::kButtonQuiet);
    // Two faces cover the same toggle, whose own caption is empty, so one at a time should be
    // active.
    GameObject& on = ui.panel(toggle.gameObject(), "Sound_ON_ICON", {}, palette::kButtonQuiet);
    GameObject& off = ui.panel(toggle.gameObject(), "Sound_OFF_ICON", {}, palette::kButtonQuiet, false);
    for (GameObject* face : {&on, &off}) {
        // A face that caught the pointer would take the tap meant for the toggle beneath it.
        face->get<Image>()->raycastTarget = false;
        face->get<Image>()->cornerRadius = 16;
    }
    ui.icon(on, "Sound_ON_Speaker", {110, 12, 40, 40}, "speaker");
    ui.icon(off, "Sound_OFF_Speaker", {110, 12, 40, 40}, "mute", palette::kMuted);
    ui.label(on, "Sound_ON_Text", {160, 0, 200, 64}, "Sound: ON", 30, palette::kText, TextAlign::Left);
    ui.label(off, "Sound_OFF_Text", {160, 0, 200, 64}, "Sound: OFF", 30, palette::kMuted, TextAlign::Left);
    menu.Sound_ON_ICON = &on;
    menu.Sound_OFF_ICON = &off;
    Button& settingBack = ui.button(settings, "SettingBack", {150, 300, 200, 64}, "BACK", wire(&GameQuit::SettingBack));
    // mark takes an accepting and a dismissing button, as with Yes and NO below; Back is the one
    // way out here and fills both places.
    DefaultButtons::mark(*settings.parent(), &settingBack, &settingBack);

    GameObject& exit = ui.dialog(canvas, "ExitPannel", "QUIT THE GAME?", 260);
    menu.ExitPannel = exit.parent();
    Button& yes = ui.button(exit, "Yes", {50, 140, 180, 80}, "YES", wire(&GameQuit::Yes));
    Button& no = ui.button(exit, "NO", {270, 140, 180, 80}, "NO", wire(&GameQuit::NO), palette::kButtonQuiet);
    DefaultButtons::mark(*exit.parent(), &yes, &no);

    GameObject& offline = ui.dialog(canvas, "InternetAvaliability", "NO INTERNET", 300);
    menu.InternetAvaliability = offline.parent();
    ui.label(offline, "InternetMessage", {30, 100, 440, 60}, "Check your connection and try again.", 24);
    Button& ok = ui.button(offline, "Back_Internet", {160, 190, 180, 80}, "OK", wire(&GameQuit::Back_Internet));
    Button& close = ui.button(offline, "CloseInternet", {430, 10, 60, 60}, "X", wire(&GameQuit::CloseInternet),
                              palette::kButtonQuiet);
    DefaultButtons::mark(*offline.parent(), &ok, &close);

    menu.Loading_Pannel = &ui.backdrop(canvas, "Loading_Pannel", false);
    ui.label(*menu.Loading_Pannel, "Loading_Text", {340, 360, 600, 80}, "Loading...", 44);
    return canvas;
}

} // namespace

// The order is fixed by the arguments: the menu's handlers need the click sound, and the levels
// need both.
void buildMenuScene(Scene& scene) {
    ClickSound& click = buildClickSound(scene);
    GameObject& menu = buildMainMenu(scene, click);
    buildLevelsOfMenuScene(scene, click, menu);
}

} // namespace drovix
