/*
 * Builds the dialogs and score displays laid over a race: the win and lose banners, the end panel,
 * the pre-race panel, the drift display and the rating dialog. Each builder creates its widgets
 * under a given canvas or panel and returns or stores pointers to the parts that change later, so
 * other code fills in the texts and switches the parts on and off. The end panel must be built
 * before the rating dialog, which is given the level-complete panel. Sizes are in canvas units,
 * with child positions counted from the parent's corner.
 */
#include "scenes/RacePanels.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/UiKit.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "scenes/CarModels.hpp"
#include "scoring/DriftManager.hpp"
#include "shell/RateUS.hpp"

namespace drovix {

namespace {

constexpr Vec4 kCard{0.137f, 0.157f, 0.271f, 1.0f}; // opaque dark glass
constexpr Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kRow{1, 1, 1, 0.06f};
constexpr Vec4 kWinGreen{0.24f, 0.86f, 0.52f, 1};
constexpr Vec4 kDanger{1.0f, 0.23f, 0.31f, 1};

// The opaque box that the end, pre-race and rating dialogs put on their dimmed scrim. Because it
// is a child of the scrim, switching the scrim switches the whole dialog.
GameObject& card(UiKit& ui, GameObject& scrim, const std::string& name, Rect r) {
    GameObject& c = ui.panel(scrim, name, r, kCard);
    c.get<Image>()->cornerRadius = 18;
    // The light line along the top is inset by the corner radius, so it starts and ends where the
    // rounding does: a 1040 wide card gets a 1004 wide line. It takes no touches.
    ui.panel(c, name + "_Edge", {18, 0, r.w - 36, 2}, {1, 1, 1, 0.18f}).get<Image>()->raycastTarget = false;
    return c;
}

} // namespace

GameObject& banner(UiKit& ui, GameObject& canvas, const char* name, const char* text, Vec4 colour) {
    GameObject& b = ui.panel(canvas, name, {0, 300, kCanvasWidth, 150}, {0, 0, 0, 0.45f}, false);
    // The strip spans the full width of the screen, so it must let touches through to what lies
    // under it.
    b.get<Image>()->raycastTarget = false;
    ui.label(b, std::string(name) + "_Text", {}, text, 96, colour).bold = true;
    return b;
}

// Adds one finisher line per `rows`, and Name[i] and ShowTime[i] belong to the same line. The
// lines are 58 apart from 140 down, so nine fit on the 700 high card (the ninth ends at 654) and a
// tenth would run over its edge.
EndPanel buildEndPanel(Scene& scene, UiKit& ui, GameObject& canvas, int rows) {
    EndPanel p{};
    p.YouWin = &banner(ui, canvas, "YouWin", "YOU WIN", kWinGreen);
    auto& fanfare = p.YouWin->add<AudioSource>(); // whichever way the level is won
    fanfare.clip = "fanfare";
    fanfare.playOnAwake = true;
    p.YouLose = &banner(ui, canvas, "YouLose", "YOU LOSE", kDanger);

    GameObject& scrim = ui.panel(canvas, "LevelComplete", {}, kDim, false);
    p.LevelComplete = &scrim;
    GameObject& box = card(ui, scrim, "LevelComplete_Card", {120, 50, 1040, 700});
    p.card = &box;
    // Left empty here, like the names and times below, for the code that ends the level to fill
    // in.
    p.LevelComplete_Text = &ui.label(box, "LevelComplete_Text", {0, 18, 1040, 70}, "", 54, palette::kGold);
    p.LevelComplete_Text->bold = true;

    // The finishers: the player's row first.
    ui.label(box, "BoardCaption", {40, 100, 440, 34}, "FINISHERS", 24, palette::kGold, TextAlign::Left);
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& row = ui.panel(box, "Row" + n, {40, 140 + 58.0f * static_cast<float>(i), 440, 50}, kRow);
        row.get<Image>()->cornerRadius = 10;
        ui.label(row, "Row" + n + "_Place", {10, 0, 40, 50}, n, 28, palette::kGold);
        p.Name.push_back(&ui.label(row, "Name" + n, {60, 0, 240, 50}, "", 28, palette::kText, TextAlign::Left));
        p.ShowTime.push_back(&ui.label(row, "ShowTime" + n, {300, 0, 130, 50}, "", 28, palette::kText,
                                       TextAlign::Right));
    }

    // Loose and Win cover the same right half of the card, so only one should be on at a time.
    // Loose starts off, and a lost level has to swap the two.
    GameObject& loose = scene.create("Loose", &box);
    loose.add<RectTransform>().fill();
    ui.label(loose, "Loose_Text", {520, 220, 480, 120}, "Beat them to the line\nto win this level.", 34, kDanger);
    p.Loose = &loose;
    loose.setActive(false);

    // The result board: a win pays out its points here, three score for each coin.
    GameObject& win = scene.create("Win", &box);
    win.add<RectTransform>().fill();
    p.Win = &win;
    GameObject& board = ui.panel(win, "ResultBoard", {520, 100, 480, 450}, kRow);
    board.get<Image>()->cornerRadius = 14;
    p.ResultBoard = &board;
    ui.label(board, "ResultCaption", {20, 10, 200, 40}, "RESULT", 26, palette::kGold, TextAlign::Left);
    ui.label(board, "CoinsCaption", {220, 10, 120, 40}, "COINS", 22, palette::kGold, TextAlign::Right);
    ui.label(board, "ScoreCaption", {340, 10, 120, 40}, "SCORE", 22, palette::kGold, TextAlign::Right);
    // Each line names the two EndPanel fields that receive its texts, as pointers to members. A
    // new line therefore needs two new Text fields in EndPanel, and room on the board.
    const struct {
        const char* caption;
        Text* EndPanel::*points;
        Text* EndPanel::*score;
        const char* pointsName;
        const char* scoreName;
    } kLines[] = {
        {"POSITION", &EndPanel::Position_Points, &EndPanel::Position_Score, "Position_Points", "Position_Score"},
        {"DISTANCE", &EndPanel::Distance_Points, &EndPanel::Distance_Score, "Distance_Points", "Distance_Score"},
        {"DRIFT", &EndPanel::Drift_Points, &EndPanel::Drift_Score, "Drift_Points", "Drift_Score"},
        {"TIME", &EndPanel::Time_Points, &EndPanel::Time_Score, "Time_Points", "Time_Score"},
        {"TOTAL", &EndPanel::Total_Points, &EndPanel::Total_Score, "Total_Points", "Total_Score"},
    };
    float y = 60;
    for (const auto& line : kLines) {
        // The total is recognised by its field and not by its caption, so the caption can be
        // reworded without losing the larger gold style.
        const bool total = line.points == &EndPanel::Total_Points;
        // Sets the total apart from the lines above: they start at 60, 118, 176 and 234, and the
        // total at 308 instead of 292.
        if (total) y += 16;
        const Vec4 colour = total ? palette::kGold : palette::kText;
        ui.label(board, std::string(line.caption) + "_Caption", {20, y, 200, 50}, line.caption, total ? 30 : 26,
                 colour, TextAlign::Left);
        // Reads as p.*(line.points): the label is stored in whichever field of the panel this line
        // names.
        p.*line.points = &ui.label(board, line.pointsName, {220, y, 120, 50}, "0", total ? 32 : 28, colour,
                                   TextAlign::Right);
        p.*line.score = &ui.label(board, line.scoreName, {340, y, 120, 50}, "0", total ? 32 : 28, colour,
                                  TextAlign::Right);
        (p.*line.points)->bold = (p.*line.score)->bold = total;
        y += 58;
    }
    // No action is attached here; the button's object is handed out through Double_Score for the
    // code that gives it one.
    p.Double_Score =
        &ui.button(board, "ScoreDouble", {60, 380, 360, 56}, "DOUBLE SCORE", nullptr, palette::kButton)
             .gameObject();
    // This notice covers 320 to 370 and so lies over the total line, which spans 308 to 358. The
    // opaque card colour keeps the numbers from showing through.
    p.AdnotAvailable = &ui.panel(board, "AdnotAvailable", {40, 320, 400, 50}, kCard, false);
    ui.label(*p.AdnotAvailable, "AdnotAvailable_Text", {}, "No video right now", 24, kDanger);
    return p;
}

// `name` is also the prefix for the card, title and rules, so two panels on one canvas need
// different names. The button is made without an action, and the caller must add one to the
// returned `go` button or the panel can't be left through it.
PrePanel buildPrePanel(UiKit& ui, GameObject& canvas, const std::string& name, const std::string& title,
                       const std::string& rules, const std::string& buttonName, const std::string& caption) {
    GameObject& scrim = ui.panel(canvas, name, {}, kDim, false);
    GameObject& box = card(ui, scrim, name + "_Card", {290, 170, 700, 460});
    ui.label(box, name + "_Title", {0, 30, 700, 70}, title, 52, palette::kGold).bold = true;
    ui.label(box, name + "_Rules", {50, 120, 600, 180}, rules, 30);
    Button& go = ui.button(box, buttonName, {200, 330, 300, 90}, caption, nullptr, palette::kButton);
    // Only the first default is set, as this panel has no close button; the rating dialog does the
    // reverse.
    DefaultButtons::mark(scrim, &go, nullptr);
    return {&scrim, &go};
}

// Puts the DriftManager on `panel` and fills its fields with the widgets made here. The smoke is
// the exception to the screen layout: it hangs on `car`, which must already exist. The returned
// points panel isn't stored in the scorer, so the caller is the one to show or hide it.
DriftDisplay buildDriftDisplay(Scene& scene, UiKit& ui, GameObject& panel, GameObject& car) {
    constexpr Vec4 kDrift{0.18f, 0.90f, 0.84f, 1};
    auto& scorer = panel.add<DriftManager>();
    GameObject& points = ui.panel(panel, "DriftPoints", {440, 96, 400, 64}, {0.14f, 0.16f, 0.27f, 0.8f}, false);
    points.get<Image>()->cornerRadius = 32;
    ui.label(points, "DriftPoints_Caption", {20, 0, 160, 64}, "DRIFT", 26, kDrift, TextAlign::Left);
    scorer.totalDriftScoreText = &ui.label(points, "totalDriftScoreText", {170, 0, 210, 64}, "", 36,
                                           palette::kText, TextAlign::Right);
    scorer.totalDriftScoreText->bold = true;

    // The running score and its factor are children of this menu, so the scorer can show or hide
    // both through driftScoreMenu.
    GameObject& menu = ui.panel(panel, "driftScoreMenu", {490, 170, 300, 110}, {0, 0, 0, 0.35f}, false);
    menu.get<Image>()->cornerRadius = 20;
    scorer.driftScoreText = &ui.label(menu, "driftScoreText", {0, 0, 300, 70}, "", 56, kDrift);
    scorer.driftScoreText->bold = true;
    scorer.driftFactorText = &ui.label(menu, "driftFactorText", {0, 66, 300, 40}, "", 32, palette::kGold);
    scorer.driftScoreMenu = &menu;
    // The scorer gets the object and not the text, because this message is only switched on and
    // off and its words stay the same.
    GameObject& failed = ui.label(panel, "DriftFailed", {390, 280, 500, 70}, "DRIFT FAILED", 48,
                                  {1.0f, 0.23f, 0.31f, 1}).gameObject();
    failed.setActive(false);
    scorer.DriftFailed = &failed;

    // The bars of the power and delay modes; the levels score in the plain mode, which hides them.
    Slider& health = ui.slider(panel, "healthSlider", {490, 290, 300, 16});
    health.gameObject().setActive(false);
    scorer.healthSlider = &health;
    scorer.healthSliderImage = health.gameObject().get<Image>();
    scorer.damageIcon = &ui.label(panel, "damageIcon", {800, 280, 40, 40}, "!", 32).gameObject();
    scorer.damageIcon->setActive(false);
    GameObject& delay = ui.panel(panel, "delaySliderImage", {490, 312, 300, 10}, kDrift, false);
    delay.get<Image>()->fillMethod = FillMethod::Horizontal;
    scorer.delaySliderImage = delay.get<Image>();

    // The mesh is made once and shared by later levels. Its two boxes sit 0.8 m to either side and
    // 1.5 m back from the car's origin, since cars face -Z.
    static const MeshHandle puff = [] {
        MeshBuilder b;
        for (const float x : {-0.8f, 0.8f}) b.box({x, 0.3f, 1.5f}, {0.9f, 0.6f, 1.6f}, {0.86f, 0.86f, 0.88f, 1});
        return b.share();
    }();
    // As a child of the car the smoke moves with it and needs no updating of its own; switching it
    // on and off is enough.
    GameObject& smoke = scene.create("Drift_Smoke", &car);
    smoke.add<MeshRenderer>(puff, vertexColourMaterial(), false);
    smoke.setActive(false);
    scorer.Drift_Smoke = &smoke;
    return {&scorer, &points};
}

// The RateUS component sits on the card, and the buttons are children of that card. Their actions
// hold a reference to the component itself, so it must stay in place for as long as the buttons
// can be pressed.
RateDialog buildRateDialog(UiKit& ui, GameObject& canvas, GameObject& levelComplete) {
    GameObject& scrim = ui.panel(canvas, "RateUS_Pannel", {}, kDim, false);
    GameObject& box = card(ui, scrim, "RateUS_Card", {340, 190, 600, 420});
    auto& rate = box.add<RateUS>();
    auto& sway = box.add<Animation>();
    Animation::Clip clip;
    clip.loop = true;
    // Grows by 3 percent and shrinks back in 1.2 s; equal first and last keys let it loop without
    // a jump.
    clip.keys = {{0.0f, {0, 0, 0}, Vec3(1.0f)}, {0.6f, {0, 0, 0}, Vec3(1.03f)}, {1.2f, {0, 0, 0}, Vec3(1.0f)}};
    sway.clips["Sway"] = clip;
    sway.play("Sway");
    // The component is given the very Animation that is playing the sway, not a separate one for
    // closing.
    rate.PannelAnimClose = &sway;
    rate.RateUsPannels = &scrim;
    rate.LevelCompletePannel = &levelComplete;
    ui.label(box, "RateUS_Title", {0, 24, 600, 60}, "ENJOYING THE RIDE?", 40, palette::kGold).bold = true;
    // Ties each star to its method by position: star i calls entry i, so the third star calls
    // Star3. The order here must follow the order on screen.
    void (RateUS::*const stars[])() = {&RateUS::Star1, &RateUS::Star2, &RateUS::Star3, &RateUS::Star4,
                                       &RateUS::Star5};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        // The method pointer is copied into the action because the `stars` array is gone when the
        // button is pressed. The stars start at 60, 160 and so on to 460 and are 80 wide, which
        // leaves 60 free on both sides of the 600 wide card.
        Button& star = ui.button(box, "Star" + n, {60 + 100.0f * static_cast<float>(i), 110, 80, 80}, "*",
                                 [&rate, s = stars[i]] { (rate.*s)(); }, palette::kButtonQuiet);
        // The glow is a gold star on top of the button's own, off until the rating reaches it.
        // Star_Glow uses the same index as the methods, so index 0 is the first star.
        GameObject& glow = ui.label(star.gameObject(), "Star_Glow" + n, {}, "*", 56, palette::kGold).gameObject();
        glow.setActive(false);
        rate.Star_Glow[static_cast<std::size_t>(i)] = &glow;
    }
    rate.Hand = &ui.label(box, "Hand", {0, 195, 600, 40}, "Tap a star", 26).gameObject();
    rate.Hand->setActive(false);
    rate.RateUsButton =
        &ui.button(box, "RateUs", {150, 250, 300, 80}, "RATE", [&rate] { rate.RateUs(); }).gameObject();
    // The rate button, the hint and the close button all start off, so at first the dialog offers
    // just the stars.
    rate.RateUsButton->setActive(false);
    // Covers 240 to 390, which includes the rate button at 250 to 330, so the thanks take its
    // place.
    GameObject& thanks = ui.panel(box, "Thanks", {60, 240, 480, 150}, kCard, false);
    ui.label(thanks, "Thanks_Text", {0, 0, 480, 70}, "Thanks for your rating!", 30);
    ui.button(thanks, "Thanks_Close", {140, 76, 200, 64}, "OK", [&rate] { rate.Thanks_Close(); },
              palette::kButtonQuiet);
    rate.Thanks = &thanks;
    // The corner button and the OK under the thanks both end in Thanks_Close, so the dialog closes
    // the same way from either.
    rate.Close = &ui.button(box, "Close", {530, 14, 56, 56}, "X", [&rate] { rate.Thanks_Close(); },
                            palette::kButtonQuiet)
                      .gameObject();
    rate.Close->setActive(false);
    // The close button is marked while still switched off, so it has to be created before this
    // call.
    DefaultButtons::mark(scrim, nullptr, rate.Close->get<Button>());
    return {&scrim};
}

} // namespace drovix
