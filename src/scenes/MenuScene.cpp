#include "scenes/LevelsScene.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "shell/ClickSound.hpp"
#include "shell/GameQuit.hpp"

#include <string>

namespace drovix {

namespace {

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

GameObject& buildMainMenu(Scene& scene, ClickSound& click) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("MenuCanvas");
    auto& menu = canvas.add<GameQuit>();
    const auto wire = [&click, &menu](void (GameQuit::*handler)()) {
        return [&click, &menu, handler] {
            click.Click();
            (menu.*handler)();
        };
    };

    GameObject& backdrop = ui.panel(canvas, "Backdrop", {}, palette::kBackdrop);
    ui.label(backdrop, "Title", {290, 70, 700, 140}, "DROVIX", 120, palette::kGold).bold = true;
    ui.label(backdrop, "Subtitle", {290, 200, 700, 50}, "arcade street racing", 30);

    menu.Check_Coins = &ui.counter(backdrop, "Coins", {30, 24, 260, 64}, "COINS", "Check_Coins");
    menu.Check_Score = &ui.counter(backdrop, "Score", {990, 24, 260, 64}, "SCORE", "Check_Score");

    ui.button(backdrop, "Play", {460, 320, 360, 120}, "PLAY", wire(&GameQuit::Play));
    ui.button(backdrop, "Garage", {460, 470, 360, 96}, "GARAGE", wire(&GameQuit::Garage), palette::kButtonQuiet);

    struct Link {
        const char* name;
        const char* caption;
        void (GameQuit::*handler)();
    };
    const Link row[] = {{"RateUS", "RATE US", &GameQuit::RateUS},
                        {"MoreGames", "MORE GAMES", &GameQuit::MoreGames},
                        {"Privacy", "PRIVACY", &GameQuit::Privacy},
                        {"Setting", "SETTINGS", &GameQuit::Setting},
                        {"Exit", "EXIT", &GameQuit::Exit}};
    float x = 115;
    for (const Link& link : row) {
        ui.button(backdrop, link.name, {x, 650, 190, 80}, link.caption, wire(link.handler), palette::kButtonQuiet);
        x += 215;
    }

    GameObject& settings = ui.dialog(canvas, "SettingPannel", "SETTINGS", 380);
    menu.SettingPannel = settings.parent();
    ui.label(settings, "VolumeCaption", {40, 110, 420, 40}, "Volume", 28, palette::kText, TextAlign::Left);
    menu.myslider = &ui.slider(settings, "myslider", {40, 160, 420, 36});
    menu.myslider->onValueChanged = [&menu](float v) { menu.SliderValueChanged(v); };
    Button& toggle = ui.button(settings, "Sound_ON_OFF", {40, 220, 420, 64}, "", wire(&GameQuit::Sound_ON_OFF),
                               palette::kButtonQuiet);
    GameObject& on = ui.panel(toggle.gameObject(), "Sound_ON_ICON", {}, palette::kButtonQuiet);
    GameObject& off = ui.panel(toggle.gameObject(), "Sound_OFF_ICON", {}, palette::kButtonQuiet, false);
    for (GameObject* face : {&on, &off}) face->get<Image>()->raycastTarget = false;
    ui.label(on, "Sound_ON_Text", {}, "Sound: ON", 30);
    ui.label(off, "Sound_OFF_Text", {}, "Sound: OFF", 30);
    menu.Sound_ON_ICON = &on;
    menu.Sound_OFF_ICON = &off;
    Button& settingBack = ui.button(settings, "SettingBack", {150, 300, 200, 64}, "BACK", wire(&GameQuit::SettingBack));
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

    menu.Loading_Pannel = &ui.panel(canvas, "Loading_Pannel", {}, palette::kBackdrop, false);
    ui.label(*menu.Loading_Pannel, "Loading_Text", {340, 360, 600, 80}, "Loading...", 44);
    return canvas;
}

} // namespace

void buildMenuScene(Scene& scene) {
    ClickSound& click = buildClickSound(scene);
    GameObject& menu = buildMainMenu(scene, click);
    buildLevelsOfMenuScene(scene, click, menu);
}

} // namespace drovix
