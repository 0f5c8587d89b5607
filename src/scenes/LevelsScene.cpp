/*
 * Builds the level selection and every race level into one scene up front, then wires them
 * together with plain pointers and button handlers. The rows of the level table drive both halves:
 * buildStrip makes a card and a lock from them, buildLevel a race with its in-race dialogs.
 * SelectLevel is the meeting point: the selection's buttons call it, and it receives the level
 * objects and their speed override targets. The selection therefore has to exist before the levels
 * are built. Levels are left inactive, so playing one is a matter of switching its object on.
 */
#include "scenes/LevelsScene.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/ChallengeLevels.hpp"
#include "scenes/LevelTable.hpp"
#include "scenes/RaceHud.hpp"

#include "controls/Control.hpp"
#include "levels/ButtonsCode.hpp"
#include "levels/LevelsLockCode.hpp"
#include "levels/LockHint.hpp"
#include "levels/MenuCover.hpp"
#include "levels/NextCode.hpp"
#include "levels/RestartCode.hpp"
#include "levels/SelectLevel.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Animation.hpp"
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
constexpr Vec4 kLockShade{0.09f, 0.10f, 0.15f, 0.80f}; // greys the card under it

// The level strip: slots of level buttons side by side, scrolled sideways.
constexpr float kSlotWidth = 210;
constexpr float kSlotHeight = 280;
constexpr float kSlotGap = 24;
constexpr float kStripMargin = 40;

// Wraps a handler so that the click sounds first. The ClickSound is held by reference and has to
// outlive the buttons that use it, while the handler is moved in and owned by the wrapper. An
// empty handler would throw when the button is pressed.
std::function<void()> clicked(ClickSound& click, std::function<void()> handler) {
    return [&click, handler = std::move(handler)] {
        click.Click();
        handler();
    };
}

GameObject& listener(Scene& scene, std::string name, bool enabled) {
    GameObject& o = scene.create(std::move(name));
    o.add<AudioListener>().setEnabled(enabled);
    return o;
}

// The name becomes the button's object name, and buildLevel later finds some of these buttons by
// it, so renaming a choice means changing those lookups too.
struct Choice {
    std::string name;
    std::string caption;
    std::function<void()> handler;
};

// Buttons stacked in a dialog box from `first` down, `step` apart; the first, the one that matters, in
// orange.
void column(UiKit& ui, GameObject& box, const std::vector<Choice>& choices, Rect first = {100, 110, 300, 72},
            float step = 86) {
    for (const Choice& c : choices) {
        // The first choice is recognised by its address, which works because the loop takes
        // references; a copy would never match. first is this function's own copy, so moving it
        // down leaves the caller's rectangle alone.
        ui.button(box, c.name, first, c.caption, c.handler, &c == &choices.front() ? palette::kButton : palette::kButtonQuiet);
        first.y += step;
    }
}

// The icon of a level's kind and the colour of its setting, for its card.
const char* kindIcon(LevelKind kind) {
    // There is no default case, so a compiler with warnings on can point out a missing kind. The
    // return below covers a value outside the enum.
    switch (kind) {
    case LevelKind::Race: return "flag";
    case LevelKind::Drift: return "drift";
    case LevelKind::HeadToHead: return "swords";
    case LevelKind::Elimination: return "elimination";
    case LevelKind::Checkpoints: return "cone";
    case LevelKind::TimeTrial: return "stopwatch";
    }
    return "flag";
}

Vec4 settingColour(Setting setting) {
    switch (setting) {
    case Setting::City: return {0.28f, 0.38f, 0.66f, 1};
    case Setting::Coast: return {0.09f, 0.52f, 0.62f, 1};
    case Setting::Hills: return {0.26f, 0.52f, 0.30f, 1};
    case Setting::Docks: return {0.62f, 0.34f, 0.22f, 1};
    case Setting::Desert: return {0.78f, 0.54f, 0.24f, 1};
    }
    return palette::kButtonQuiet;
}

// Seven keys 0.05 s apart make a swing of 0.3 s that dies down. The first and last keys are both
// at 0, so the lock ends where it began.
Animation::Clip shake() {
    Animation::Clip clip;
    float t = 0;
    for (const float x : {0.0f, -14.0f, 12.0f, -9.0f, 6.0f, -3.0f, 0.0f}) {
        clip.keys.push_back({t, {x, 0, 0}, Vec3(1)});
        t += 0.05f;
    }
    return clip;
}

void buildStrip(UiKit& ui, GameObject& pannel, SelectLevel& select, LevelsLockCode& locks, LockHint& hint) {
    GameObject& strip = ui.panel(pannel, "LevelStrip", {0, 130, kCanvasWidth, 310}, kStripBand);
    GameObject& content = ui.area(strip, "Content", {});
    auto& scroll = strip.add<ScrollRect>();
    scroll.content = &content;
    // Two margins, the slots and one gap fewer than there are slots. With 15 levels that is 80 +
    // 3150 + 336 = 3566.
    scroll.contentWidth = 2 * kStripMargin + kLevelCount * kSlotWidth + (kLevelCount - 1) * kSlotGap;
    scroll.setHorizontalNormalizedPosition(0);
    select._scroll = &scroll;

    constexpr float kCardWidth = kSlotWidth - 20, kCardHeight = kSlotHeight - 20;
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string number = std::to_string(n);
        // levelRow throws for a number outside the table, so kLevelCount must not exceed the rows
        // there.
        const LevelRow& row = levelRow(n);
        const float x = kStripMargin + static_cast<float>(n - 1) * (kSlotWidth + kSlotGap);
        GameObject& slot = ui.area(content, "Slot" + number, {x, 15, kSlotWidth, kSlotHeight});

        // The chosen card is lifted and outlined in orange.
        GameObject& card = ui.area(slot, "Card" + number, {10, 10, kCardWidth, kCardHeight});
        GameObject& glow = ui.panel(card, "Glow" + number, {-8, -8, kCardWidth + 16, kCardHeight + 16},
                                    palette::kButton, false);
        glow.get<Image>()->cornerRadius = 24;
        // The glow reaches 8 beyond the card on each side and must not catch taps meant for what
        // lies around it.
        glow.get<Image>()->raycastTarget = false;
        select.Glow[n - 1] = &glow;
        auto& lift = card.add<Lift>();
        lift.whileShown = &glow;

        // The card: its setting's colour fading into the night, the number, the kind's icon, the title.
        const Vec4 setting = settingColour(settingOf(row.circuit.layout));
        Button& button = ui.button(
            card, "Level" + number, {0, 0, kCardWidth, kCardHeight}, "", [&select, n] { select.Level(n); },
            setting);
        lift.cornerRadius = button.gameObject().get<Image>()->cornerRadius;
        // Multiplying by the inverse of the panel's own alpha makes the lower colour opaque while
        // keeping its red, green and blue: an alpha of 0.8 is scaled by 1.25 to 1. The panel's
        // alpha must not be zero.
        button.gameObject().get<Image>()->bottomColor = palette::kPanel * Vec4(1, 1, 1, 1 / palette::kPanel.w);
        ui.label(button.gameObject(), "Level" + number + "_No", {0, 14, kCardWidth, 110}, number, 92).bold = true;
        ui.icon(button.gameObject(), "Level" + number + "_Kind", {(kCardWidth - 64) / 2, 126, 64, 64}, kindIcon(row.kind));
        ui.label(button.gameObject(), "Level" + number + "_Title", {10, 194, kCardWidth - 20, 56},
                 SelectLevel::catalogue(n).title, 22, palette::kGold);

        // A sibling drawn over the card: a tap on a locked level reaches the lock, which shakes and says what
        // opens it, never the level.
        if (n == 1) continue;
        Button& lock = ui.button(slot, "Lock" + number, {}, "", nullptr, kLockShade);
        // Set after creation because the handler needs the lock's own object, which does not exist
        // while the button is being made. n is copied, since the loop variable changes.
        lock.onClick = [&hint, &o = lock.gameObject(), n] { hint.Show(o, n); };
        lock.gameObject().get<Image>()->cornerRadius = 24;
        lock.gameObject().get<Image>()->rim.reset();
        lock.gameObject().add<Animation>().clips["Shake"] = shake();
        ui.icon(lock.gameObject(), "Lock" + number + "_Icon", {(kSlotWidth - 70) / 2, 70, 70, 70}, "padlock",
                palette::kRed);
        ui.label(lock.gameObject(), "Lock" + number + "_Text", {0, 150, kSlotWidth, 50}, "LOCKED", 28, palette::kText)
            .bold = true;
        // Level 1 has no lock, so level 2 takes index 0 and level n takes n - 2. The last index,
        // kLevelCount - 1, is left for the champion's badge, which buildSelection fills in.
        locks.Lock[n - 2] = &lock.gameObject();

        // Over it, the padlock of a level opened since the selection last showed rises in gold and fades.
        GameObject& opening = ui.area(slot, "Opening" + number, {});
        ui.icon(opening, "Opening" + number + "_Icon", {(kSlotWidth - 70) / 2, 70, 70, 70}, "padlock", palette::kGold);
        auto& rise = opening.add<Animation>();
        // Key times count from the start of the clip: the padlock rests until kOpeningDelay, then
        // rises 70 by kOpeningFor. The fade below takes a delay and a duration instead, hence the
        // subtraction there, so that rise and fade begin and end together.
        rise.clips["Open"] = {{{0, Vec3(0), Vec3(1)},
                               {LevelsLockCode::kOpeningDelay, Vec3(0), Vec3(1)},
                               {LevelsLockCode::kOpeningFor, {0, -70, 0}, Vec3(1)}},
                              false,
                              Animation::Ease::Out};
        rise.playOnEnable = "Open";
        auto& fade = opening.add<Fade>();
        fade.delay = LevelsLockCode::kOpeningDelay;
        fade.seconds = LevelsLockCode::kOpeningFor - LevelsLockCode::kOpeningDelay;
        fade.out = true;
        // Left inactive because the clip plays on enable: switching the object on is what starts
        // the rise.
        opening.setActive(false);
        locks.Opening[n - 2] = &opening;
    }
}

void buildSelection(UiKit& ui, SelectLevel& select, LevelsLockCode& locks) {
    GameObject& pannel = ui.backdrop(select.gameObject(), "Pannel");
    select.Pannel = &pannel;
    Button& back = ui.iconButton(pannel, "Back", {30, 24, 100, 84}, "back", "", [&select] { select.Back(); });
    ui.label(pannel, "SelectTitle", {150, 24, 520, 84}, "SELECT LEVEL", 44, palette::kText, TextAlign::Left).bold =
        true;
    select.Check_Coins = &ui.counter(pannel, "Coins", {736, 30, 250, 72}, "COINS", "Check_Coins");
    select.Check_Score = &ui.counter(pannel, "Score", {1000, 30, 250, 72}, "SCORE", "Check_Score", "star");

    GameObject& hintObject = ui.area(pannel, "LockHint", {0, 442, kCanvasWidth, 30});
    auto& hint = hintObject.add<LockHint>();
    hint.Line = &ui.label(hintObject, "LockHint_Text", {}, "", 24, palette::kRed);
    hint.Line->bold = true;
    hintObject.setActive(false);
    // The hint has to be made before the strip, whose lock handlers keep a reference to it. It
    // sits in the narrow space between the strip's lower edge at 440 and the description box at
    // 480.
    buildStrip(ui, pannel, select, locks, hint);

    GameObject& about = ui.card(pannel, "DescriptionBox", {40, 480, 860, 280});
    select.Level_Description_No =
        &ui.label(about, "Level_Description_No", {30, 18, 800, 50}, "", 30, palette::kGold, TextAlign::Left);
    select.Level_Description_Title = &ui.label(about, "Level_Description_Title", {30, 68, 800, 60}, "", 44,
                                               palette::kText, TextAlign::Left);
    select.Level_Description_Title->bold = true;
    select.Level_Description_Challenges = &ui.label(
        about, "Level_Description_Challenges", {30, 138, 800, 125}, "", 28, palette::kMuted, TextAlign::Left);

    const Rect start{940, 480, 300, 130};
    Button& startRace = ui.button(pannel, "StartRace", start, "START", [&select] { select.StartRace(); });
    select.StartRaceButton = &startRace.gameObject();
    DefaultButtons::mark(pannel, &startRace, &back);
    // The button starts hidden and the dummy fills the same rectangle, so the player first sees
    // PICK A LEVEL. Code that shows one has to hide the other, or they overlap.
    select.StartRaceButton->setActive(false);
    GameObject& dummy = ui.panel(pannel, "StartRaceDummy", start, palette::kButtonQuiet);
    dummy.get<Image>()->cornerRadius = 16;
    ui.label(dummy, "StartRaceDummy_Text", {}, "PICK A LEVEL", 30);
    select.StartRaceDummy = &dummy;

    // The last lock covers the champion's badge, which only finishing the game uncovers.
    const Rect badge{940, 630, 300, 130};
    GameObject& champion = ui.panel(pannel, "Champion", badge, palette::kGold);
    champion.get<Image>()->cornerRadius = 18;
    champion.get<Image>()->raycastTarget = false;
    ui.icon(champion, "Champion_Icon", {20, 35, 60, 60}, "star", palette::kBackdrop);
    ui.label(champion, "Champion_Text", {80, 0, 210, 130}, "CHAMPION", 36, palette::kBackdrop).bold = true;
    // Made after the badge and over the same rectangle, so that it covers it until it is switched
    // off.
    GameObject& finishLock = ui.card(pannel, "FinishLock", badge);
    ui.icon(finishLock, "FinishLock_Icon", {16, 40, 50, 50}, "padlock", palette::kRed);
    ui.label(finishLock, "FinishLock_Text", {70, 0, 220, 130}, "Open every level to become champion", 24,
             palette::kGold);
    locks.Lock[kLevelCount - 1] = &finishLock;
}

// The pause dialog: the level's title and rules with Resume, Restart and Main Menu on the left, the
// choice of driving scheme on the right.
struct PauseDialog {
    // The root of the dialog, and so the object to switch on and off; the box with its buttons
    // hangs beneath it.
    GameObject* scrim;
    Text* title;
    Text* rules;
};
PauseDialog buildPause(UiKit& ui, GameObject& hud, GameObject& controls, const std::vector<Choice>& choices) {
    GameObject& scrim = ui.panel(hud, "PausePannel", {}, palette::kScrim, false);
    scrim.add<Fade>();
    GameObject& box = ui.card(scrim, "PausePannel_Box", {120, 70, 1040, 660});
    box.get<RectTransform>()->centreOn({0.5f, 0.5f}, 1040, 660);
    ui.label(box, "PausePannel_Title", {20, 24, 500, 60}, "PAUSED", 44, palette::kGold).bold = true;
    PauseDialog pause{&scrim, nullptr, nullptr};
    pause.title = &ui.label(box, "PauseLevelTitle", {40, 100, 460, 44}, "", 28, palette::kGold, TextAlign::Left);
    pause.rules = &ui.label(box, "PauseLevelRules", {40, 146, 460, 110}, "", 24, palette::kText, TextAlign::Left);
    column(ui, box, choices, {100, 290, 320, 80}, 100);
    GameObject& chooser = ui.area(box, "DrivingScheme", {520, 60, 500, 560});
    ui.label(chooser, "DrivingScheme_Title", {20, 20, 460, 40}, "CONTROLS", 30, palette::kGold).bold = true;
    // The controls object must carry a Control component, as the result is dereferenced unchecked.
    addSchemeChooser(ui, chooser, *controls.get<Control>(), 80);
    return pause;
}

// One level object: the race of its row with its controller and triggers, and its in-race menu panels.
GameObject& buildLevel(Scene& scene, UiKit& ui, int n, ClickSound& click, GameObject& levelsPannel,
                       SelectLevel& select) {
    const LevelRow& row = levelRow(n);
    GameObject& level = scene.create("Level" + std::to_string(n));
    GameObject& hud = ui.canvas("RaceCanvas", 2, &level);
    // Both components are added before the buttons because the handlers below hold references to
    // them.
    auto& menu = hud.add<ButtonsCode>();
    auto& next = hud.add<NextCode>();
    // The race comes before the menus: the cameras and control buttons wired next, and the driving
    // scheme chooser in the pause dialog, are taken from it.
    const RaceLevel race = buildRaceLevel(scene, ui, level, hud, row);
    // The pause switches the minimap's camera off; the chase view goes on drawing the frozen race, dimmed
    // behind the pause card.
    menu.ChaseCamera = race.ChaseCamera;
    menu.CameraRendering = race.MapCamera;
    menu.LevelsPannel = &levelsPannel;
    menu.ControlButtons = race.hud.ControlButtons;
    GameObject& drift = ui.area(hud, "Drift_Canvas", {});
    drift.add<Canvas>().sortOrder = 2;
    menu.Drift_Canvas = &drift;

    // Left of the minimap, translucent like the driving buttons.
    Button& pauseButton = ui.iconButton(hud, "Pause", {900, 20, 96, 96}, "pause", "",
                                        clicked(click, [&menu] { menu.Pause(); }), {0.14f, 0.17f, 0.26f, 0.55f});
    // Out of sight mid-race, the race pauses as with its button.
    DefaultButtons::mark(hud, nullptr, &pauseButton).away = pauseButton.ref<Button>();

    // Restart and Main Menu appear in the end panel, the pause dialog and the game over dialog, so
    // these helpers make a fresh Choice for each. The object names repeat, which works because
    // lookups start from the dialog's own object. The handlers refer to the menu component, not to
    // these local helpers.
    const auto restart = [&] {
        return Choice{"Restart", "RESTART", clicked(click, [&menu] { menu.Restart(); })};
    };
    const auto mainMenu = [&] {
        return Choice{"MainMenu", "MAIN MENU", clicked(click, [&menu] { menu.MainMenu(); })};
    };

    // The extra one is the player: level 2 has three opponents and passes 4, a trial without
    // opponents passes 1.
    const EndPanel end = buildEndPanel(scene, ui, hud, static_cast<int>(row.opponents.size()) + 1);
    const Choice nextLevel = n < kLevelCount
                                 ? Choice{"N_Start", "NEXT", clicked(click, [&next] { next.N_Start(); })}
                                 : Choice{"N_Last", "NEXT", clicked(click, [&next] { next.N_Last(); })};
    const Choice endChoices[] = {restart(), mainMenu(), nextLevel};
    std::array<Button*, 3> endButtons{};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = endChoices[i];
        // The three buttons start at x 70, 380 and 690, 30 apart. Next is last and gets the
        // orange.
        endButtons[i] = &ui.button(*end.card, c.name, {70 + 310.0f * static_cast<float>(i), 590, 280, 84},
                                   c.caption, c.handler, i == 2 ? palette::kButton : palette::kButtonQuiet);
    }
    DefaultButtons::mark(*end.LevelComplete, endButtons[2], endButtons[1]);

    const PauseDialog pause = buildPause(ui, hud, *race.hud.ControlButtons,
                                         {{"Resume", "RESUME", clicked(click, [&menu] { menu.Resume(); })},
                                          restart(), mainMenu()});
    menu.PausePannel = pause.scrim;
    // Found by path, since buildPause hands back just the scrim and the two labels. The path must
    // match the box's name there and the choice's name above.
    Button* resume = pause.scrim->child("PausePannel_Box/Resume")->get<Button>();
    DefaultButtons::mark(*pause.scrim, resume, resume);

    GameObject& over = ui.dialog(hud, "GameOver", "GAME OVER", 300);
    column(ui, over, {restart(), mainMenu()});
    DefaultButtons::mark(*over.parent(), over.child("Restart")->get<Button>(), over.child("MainMenu")->get<Button>());

    GameObject& offline = ui.dialog(hud, "InternetAvaliability", "NO INTERNET", 300);
    ui.label(offline, "InternetMessage", {30, 100, 440, 60}, "Check your connection and try again.", 24);
    Button& ok = ui.button(offline, "Back_Internet", {160, 190, 180, 80}, "OK",
                           clicked(click, [&menu] { menu.Back_Internet(); }));
    // ui.dialog returns the box, so its parent is passed on here and to the marking below, as with
    // the game over dialog. Hiding the box alone would leave that parent showing.
    menu.InternetAvaliability = offline.parent();
    DefaultButtons::mark(*offline.parent(), &ok, &ok);

    GameObject& loading = ui.backdrop(hud, "Loading", false);
    ui.label(loading, "Loading_Text", {340, 360, 600, 80}, "Loading...", 44);
    menu.Loading = &loading;
    next.Loading = &loading;

    // Comes last because it takes what was built above: the race, the end panel, the pause labels,
    // the game over dialog and the drift area. Its result goes into the selection at n - 1, so
    // that slot belongs to this level.
    select.speedOverrideTargets[static_cast<std::size_t>(n - 1)] =
        buildChallenge(scene, ui, race, end, {&hud, pause.title, pause.rules, over.parent(), &drift});
    // Switched off once everything beneath it is wired; the level stays dark until other code
    // activates it.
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
    GameObject& levelsPannel = ui.area(canvas, "LevelsPannel", {});
    // Active at load: its "Levels" window opens or closes the selection; it has no race to pause.
    canvas.add<ButtonsCode>().LevelsPannel = &levelsPannel;
    levelsPannel.add<AudioSource>();
    auto& select = levelsPannel.add<SelectLevel>();
    auto& locks = levelsPannel.add<LevelsLockCode>();
    // Both components must already be on the panel, as the selection's buttons and locks are wired
    // straight into them.
    buildSelection(ui, select, locks);
    levelsPannel.setActive(false);
    select.LoadingPannel = &ui.backdrop(canvas, "LoadingPannel", false);
    ui.label(*select.LoadingPannel, "LoadingPannel_Text", {340, 360, 600, 80}, "Loading...", 44);

    GameObject& menuListener = listener(scene, "AudioListener", true);
    GameObject& raceListener = listener(scene, "RaceAudioListener", false);
    // The two components number the listeners in opposite order: for SelectLevel the first is the
    // race's and the second the menu's, for RestartCode the reverse. Making the assignments look
    // alike would swap the ears on one of the two paths.
    select.AudioListener1 = &raceListener;
    select.AudioListener2 = &menuListener;
    // Stands on an object of its own outside the levels, so switching a level off does not switch
    // it off too.
    auto& restart = scene.create("RestartCode").add<RestartCode>();
    restart.AudioListener1 = &menuListener;
    restart.AudioListener2 = &raceListener;

    for (int n = 1; n <= kLevelCount; ++n) {
        GameObject& level = buildLevel(scene, ui, n, click, levelsPannel, select);
        level.add<MenuCover>().Menu = menu.ref();
        // Selection and restart share the same level object, each at n - 1, so both arrays need
        // room for kLevelCount entries and must stay in step.
        select.Levels[n - 1] = &level;
        restart.Levels_Restart[n - 1] = &level;
    }
}

} // namespace drovix
