#include "scenes/LevelsScene.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/ChallengeLevels.hpp"
#include "scenes/LevelTable.hpp"
#include "scenes/RaceHud.hpp"

#include "controls/Control.hpp"
#include "levels/ButtonsCode.hpp"
#include "levels/LevelsLockCode.hpp"
#include "levels/MenuCover.hpp"
#include "levels/NextCode.hpp"
#include "levels/RestartCode.hpp"
#include "levels/SelectLevel.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "shell/ClickSound.hpp"

#include <array>
#include <string>
#include <vector>

namespace drovix {

namespace {

constexpr Vec4 kStripBand{0, 0, 0, 0.25f};
constexpr Vec4 kLockShade{0.02f, 0.03f, 0.06f, 0.88f};

// The level strip: slots of level buttons side by side, scrolled sideways.
constexpr float kSlotWidth = 210;
constexpr float kSlotHeight = 280;
constexpr float kSlotGap = 24;
constexpr float kStripMargin = 40;

std::function<void()> clicked(ClickSound& click, std::function<void()> handler) {
    return [&click, handler = std::move(handler)] {
        click.Click();
        handler();
    };
}

// A rectangle with nothing drawn and nothing to hit: a container for layout.
GameObject& area(Scene& scene, GameObject& parent, std::string name, Rect r) {
    GameObject& o = scene.create(std::move(name), &parent);
    UiKit::layout(o, r);
    return o;
}

GameObject& listener(Scene& scene, std::string name, bool enabled) {
    GameObject& o = scene.create(std::move(name));
    o.add<AudioListener>().setEnabled(enabled);
    return o;
}

struct Choice {
    std::string name;
    std::string caption;
    std::function<void()> handler;
};

// Buttons stacked in a dialog box, under its title.
void column(UiKit& ui, GameObject& box, const std::vector<Choice>& choices) {
    float y = 110;
    for (const Choice& c : choices) {
        ui.button(box, c.name, {100, y, 300, 72}, c.caption, c.handler);
        y += 86;
    }
}

void buildStrip(Scene& scene, UiKit& ui, GameObject& pannel, SelectLevel& select, LevelsLockCode& locks) {
    GameObject& strip = ui.panel(pannel, "LevelStrip", {0, 130, kCanvasWidth, 310}, kStripBand);
    GameObject& content = area(scene, strip, "Content", {});
    auto& scroll = strip.add<ScrollRect>();
    scroll.content = &content;
    scroll.contentWidth = 2 * kStripMargin + kLevelCount * kSlotWidth + (kLevelCount - 1) * kSlotGap;
    scroll.setHorizontalNormalizedPosition(0);
    select._scroll = &scroll;

    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string number = std::to_string(n);
        const float x = kStripMargin + static_cast<float>(n - 1) * (kSlotWidth + kSlotGap);
        GameObject& slot = area(scene, content, "Slot" + number, {x, 15, kSlotWidth, kSlotHeight});

        GameObject& glow = ui.panel(slot, "Glow" + number, {}, palette::kGold, false);
        glow.get<Image>()->cornerRadius = 24;
        glow.get<Image>()->raycastTarget = false;
        select.Glow[n - 1] = &glow;

        Button& button = ui.button(
            slot, "Level" + number, {10, 10, kSlotWidth - 20, kSlotHeight - 20}, "",
            [&select, n] { select.Level(n); }, palette::kButtonQuiet);
        ui.label(button.gameObject(), "Level" + number + "_No", {0, 30, kSlotWidth - 20, 120}, number, 96)
            .bold = true;
        ui.label(button.gameObject(), "Level" + number + "_Title", {10, 160, kSlotWidth - 40, 90},
                 SelectLevel::catalogue(n).title, 24, palette::kGold);

        // A sibling drawn over the button, so that a tap on a locked level reaches the strip, not the button.
        if (n == 1) continue;
        GameObject& lock = ui.panel(slot, "Lock" + number, {}, kLockShade);
        lock.get<Image>()->cornerRadius = 24;
        ui.label(lock, "Lock" + number + "_Text", {0, 100, kSlotWidth, 80}, "LOCKED", 30, palette::kGold)
            .bold = true;
        locks.Lock[n - 2] = &lock;
    }
}

void buildSelection(Scene& scene, UiKit& ui, SelectLevel& select, LevelsLockCode& locks) {
    GameObject& pannel = ui.panel(select.gameObject(), "Pannel", {}, palette::kBackdrop);
    select.Pannel = &pannel;
    Button& back = ui.button(
        pannel, "Back", {30, 24, 170, 72}, "BACK", [&select] { select.Back(); }, palette::kButtonQuiet);
    ui.label(pannel, "SelectTitle", {220, 24, 460, 72}, "SELECT LEVEL", 44, palette::kGold).bold = true;
    select.Check_Coins = &ui.counter(pannel, "Coins", {710, 28, 260, 64}, "COINS", "Check_Coins");
    select.Check_Score = &ui.counter(pannel, "Score", {990, 28, 260, 64}, "SCORE", "Check_Score");

    buildStrip(scene, ui, pannel, select, locks);

    GameObject& about = ui.panel(pannel, "DescriptionBox", {40, 470, 860, 290}, palette::kPanel);
    about.get<Image>()->cornerRadius = 22;
    select.Level_Description_No =
        &ui.label(about, "Level_Description_No", {30, 20, 800, 50}, "", 34, palette::kGold, TextAlign::Left);
    select.Level_Description_Title = &ui.label(about, "Level_Description_Title", {30, 75, 800, 60}, "", 40,
                                               palette::kText, TextAlign::Left);
    select.Level_Description_Title->bold = true;
    select.Level_Description_Challenges = &ui.label(
        about, "Level_Description_Challenges", {30, 145, 800, 125}, "", 28, palette::kText, TextAlign::Left);

    const Rect start{940, 470, 300, 130};
    Button& startRace = ui.button(pannel, "StartRace", start, "START", [&select] { select.StartRace(); });
    select.StartRaceButton = &startRace.gameObject();
    DefaultButtons::mark(pannel, &startRace, &back);
    select.StartRaceButton->setActive(false);
    GameObject& dummy = ui.panel(pannel, "StartRaceDummy", start, palette::kButtonQuiet);
    dummy.get<Image>()->cornerRadius = 14;
    ui.label(dummy, "StartRaceDummy_Text", {}, "PICK A LEVEL", 30);
    select.StartRaceDummy = &dummy;

    // The last lock covers the champion's badge, which only finishing the game uncovers.
    const Rect badge{940, 630, 300, 130};
    GameObject& champion = ui.panel(pannel, "Champion", badge, palette::kGold);
    champion.get<Image>()->cornerRadius = 22;
    champion.get<Image>()->raycastTarget = false;
    ui.label(champion, "Champion_Text", {}, "CHAMPION", 40, palette::kBackdrop).bold = true;
    GameObject& finishLock = ui.panel(pannel, "FinishLock", badge, palette::kPanel);
    finishLock.get<Image>()->cornerRadius = 22;
    ui.label(finishLock, "FinishLock_Text", {10, 0, 280, 130}, "Open every level to become champion", 24,
             palette::kGold);
    locks.Lock[kLevelCount - 1] = &finishLock;
}

// The pause dialog: the level's title and rules with Resume, Restart and Main Menu on the left, the
// choice of driving scheme on the right.
struct PauseDialog {
    GameObject* scrim;
    Text* title;
    Text* rules;
};
PauseDialog buildPause(Scene& scene, UiKit& ui, GameObject& hud, GameObject& controls, const std::vector<Choice>& choices) {
    GameObject& scrim = ui.panel(hud, "PausePannel", {}, palette::kScrim, false);
    GameObject& box = ui.panel(scrim, "PausePannel_Box", {120, 70, 1040, 660}, palette::kPanel);
    box.get<Image>()->cornerRadius = 22;
    ui.label(box, "PausePannel_Title", {20, 24, 500, 60}, "PAUSED", 44, palette::kGold).bold = true;
    PauseDialog pause{&scrim, nullptr, nullptr};
    pause.title = &ui.label(box, "PauseLevelTitle", {40, 100, 460, 44}, "", 28, palette::kGold, TextAlign::Left);
    pause.rules = &ui.label(box, "PauseLevelRules", {40, 146, 460, 110}, "", 24, palette::kText, TextAlign::Left);
    float y = 290;
    for (const Choice& c : choices) {
        ui.button(box, c.name, {100, y, 320, 80}, c.caption, c.handler);
        y += 100;
    }
    GameObject& chooser = area(scene, box, "DrivingScheme", {520, 60, 500, 560});
    ui.label(chooser, "DrivingScheme_Title", {20, 20, 460, 40}, "CONTROLS", 30, palette::kGold).bold = true;
    addSchemeChooser(ui, chooser, *controls.get<Control>(), 80);
    return pause;
}

// One level object: the race of its row with its controller and triggers, and its in-race menu panels.
GameObject& buildLevel(Scene& scene, UiKit& ui, int n, ClickSound& click, GameObject& levelsPannel,
                       SelectLevel& select) {
    const LevelRow& row = levelRow(n);
    GameObject& level = scene.create("Level" + std::to_string(n));
    GameObject& hud = ui.canvas("RaceCanvas", 2, &level);
    auto& menu = hud.add<ButtonsCode>();
    auto& next = hud.add<NextCode>();
    const RaceLevel race = buildRaceLevel(scene, ui, level, hud, row);
    menu.ChaseCamera = menu.CameraRendering = race.ChaseCamera;
    menu.LevelsPannel = &levelsPannel;
    menu.ControlButtons = race.hud.ControlButtons;
    GameObject& drift = area(scene, hud, "Drift_Canvas", {});
    drift.add<Canvas>().sortOrder = 2;
    menu.Drift_Canvas = &drift;

    Button& pauseButton = ui.button(hud, "Pause", {880, 24, 100, 90}, "II",
                                    clicked(click, [&menu] { menu.Pause(); }), palette::kButtonQuiet);
    DefaultButtons::mark(hud, nullptr, &pauseButton);

    const auto restart = [&] {
        return Choice{"Restart", "RESTART", clicked(click, [&menu] { menu.Restart(); })};
    };
    const auto mainMenu = [&] {
        return Choice{"MainMenu", "MAIN MENU", clicked(click, [&menu] { menu.MainMenu(); })};
    };

    const EndPanel end = buildEndPanel(scene, ui, hud, static_cast<int>(row.opponents.size()) + 1);
    const Choice nextLevel = n < kLevelCount
                                 ? Choice{"N_Start", "NEXT", clicked(click, [&next] { next.N_Start(); })}
                                 : Choice{"N_Last", "NEXT", clicked(click, [&next] { next.N_Last(); })};
    const Choice endChoices[] = {restart(), mainMenu(), nextLevel};
    std::array<Button*, 3> endButtons{};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = endChoices[i];
        endButtons[i] = &ui.button(*end.card, c.name, {70 + 310.0f * static_cast<float>(i), 590, 280, 84},
                                   c.caption, c.handler, i == 2 ? palette::kButton : palette::kButtonQuiet);
    }
    DefaultButtons::mark(*end.LevelComplete, endButtons[2], endButtons[1]);

    const PauseDialog pause = buildPause(scene, ui, hud, *race.hud.ControlButtons,
                                         {{"Resume", "RESUME", clicked(click, [&menu] { menu.Resume(); })},
                                          restart(), mainMenu()});
    menu.PausePannel = pause.scrim;
    Button* resume = pause.scrim->child("PausePannel_Box/Resume")->get<Button>();
    DefaultButtons::mark(*pause.scrim, resume, resume);

    GameObject& over = ui.dialog(hud, "GameOver", "GAME OVER", 300);
    column(ui, over, {restart(), mainMenu()});
    DefaultButtons::mark(*over.parent(), over.child("Restart")->get<Button>(), over.child("MainMenu")->get<Button>());

    GameObject& offline = ui.dialog(hud, "InternetAvaliability", "NO INTERNET", 300);
    ui.label(offline, "InternetMessage", {30, 100, 440, 60}, "Check your connection and try again.", 24);
    Button& ok = ui.button(offline, "Back_Internet", {160, 190, 180, 80}, "OK",
                           clicked(click, [&menu] { menu.Back_Internet(); }));
    menu.InternetAvaliability = offline.parent();
    DefaultButtons::mark(*offline.parent(), &ok, &ok);

    GameObject& loading = ui.panel(hud, "Loading", {}, palette::kBackdrop, false);
    ui.label(loading, "Loading_Text", {340, 360, 600, 80}, "Loading...", 44);
    menu.Loading = &loading;
    next.Loading = &loading;

    select.speedOverrideTargets[static_cast<std::size_t>(n - 1)] =
        buildChallenge(scene, ui, race, end, {&hud, pause.title, pause.rules, over.parent(), &drift});
    level.setActive(false);
    return level;
}

} // namespace

void buildLevelsOfMenuScene(Scene& scene, ClickSound& click, GameObject& menu) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("SelectionCanvas", 1);
    // What the player sees of the selection is `Pannel`, inside the bare `LevelsPannel`: a level's own menu,
    // starting while "Levels" is still 1, then re-opens only the empty container. The loading overlay lies
    // outside both, so that it outlives the panel that Back closes.
    GameObject& levelsPannel = area(scene, canvas, "LevelsPannel", {});
    // Active at load: its "Levels" window opens or closes the selection; it has no race to pause.
    canvas.add<ButtonsCode>().LevelsPannel = &levelsPannel;
    levelsPannel.add<AudioSource>();
    auto& select = levelsPannel.add<SelectLevel>();
    auto& locks = levelsPannel.add<LevelsLockCode>();
    buildSelection(scene, ui, select, locks);
    levelsPannel.setActive(false);
    select.LoadingPannel = &ui.panel(canvas, "LoadingPannel", {}, palette::kBackdrop, false);
    ui.label(*select.LoadingPannel, "LoadingPannel_Text", {340, 360, 600, 80}, "Loading...", 44);

    GameObject& menuListener = listener(scene, "AudioListener", true);
    GameObject& raceListener = listener(scene, "RaceAudioListener", false);
    select.AudioListener1 = &raceListener;
    select.AudioListener2 = &menuListener;
    auto& restart = scene.create("RestartCode").add<RestartCode>();
    restart.AudioListener1 = &menuListener;
    restart.AudioListener2 = &raceListener;

    for (int n = 1; n <= kLevelCount; ++n) {
        GameObject& level = buildLevel(scene, ui, n, click, levelsPannel, select);
        level.add<MenuCover>().Menu = menu.ref();
        select.Levels[n - 1] = &level;
        restart.Levels_Restart[n - 1] = &level;
    }
}

} // namespace drovix
