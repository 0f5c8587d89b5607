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

    // The title top left, the coins and score top right, Play big under the title, the rest as icons
    // along the bottom.
    GameObject& backdrop = ui.backdrop(canvas, "Backdrop");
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
    GameObject& links = ui.area(backdrop, "Links", {1240 - 5 * kLink - 4 * kLinkGap, 650, 5 * kLink + 4 * kLinkGap, 120});
    float x = 0;
    for (const Link& link : row) {
        ui.iconButton(links, link.name, {x, 0, kLink, kLink}, link.sprite, link.caption, wire(link.handler));
        x += kLink + kLinkGap;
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
    for (GameObject* face : {&on, &off}) {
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

void buildMenuScene(Scene& scene) {
    ClickSound& click = buildClickSound(scene);
    GameObject& menu = buildMainMenu(scene, click);
    buildLevelsOfMenuScene(scene, click, menu);
}

} // namespace drovix
