/*
 * Checks how pointer events find their widget, and how widgets, rectangles and audio hold their
 * state. The UI tests lay out rectangles at known places, push finger events at chosen points and
 * run a frame to have them dispatched. Buttons add their name and the kind of callback to a shared
 * list, so a comparison covers the order of down, up and click as well as who received them.
 * Coordinates grow to the right and downwards.
 */
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace drovix::test {
namespace {

using Kind = PointerEvent::Kind;

struct Ui : ::testing::Test {
    RuntimeFixture f;
    std::vector<std::string> got;
    UiSystem& ui() { return *f.runtime.system<UiSystem>(); }

    // Places a widget relative to its parent. Without a button it is a bare image, which still
    // takes touches unless its raycastTarget is cleared.
    GameObject& widget(Scene& s, GameObject* parent, const std::string& name, Rect r, bool button = true) {
        GameObject& o = s.create(name, parent);
        o.add<RectTransform>().place(r.x, r.y, r.w, r.h);
        o.add<Image>();
        if (button) {
            auto& b = o.add<Button>();
            b.onClick = [this, name] { got.push_back(name + ".click"); };
            b.onPointerDown = [this, name] { got.push_back(name + ".down"); };
            b.onPointerUp = [this, name] { got.push_back(name + ".up"); };
        }
        return o;
    }
    // A horizontal scroll view over `view`, its content `contentWidth` wide.
    ScrollRect& scrollStrip(Scene& s, GameObject& canvas, Rect view, float contentWidth) {
        GameObject& o = widget(s, &canvas, "Strip", view, false);
        auto& scroll = o.add<ScrollRect>();
        // The content is a child of the strip, so widgets placed in it move as it scrolls and
        // their positions count from its left edge.
        scroll.content = &s.create("Content", &o);
        scroll.content->add<RectTransform>();
        scroll.contentWidth = contentWidth;
        return scroll;
    }
    void press(int finger, Vec2 at, Kind kind) {
        // One event and one frame, so a test can look at the state between a finger's down, move
        // and up.
        ui().push({kind, finger, at});
        f.frames(1);
    }
    void tap(Vec2 at) {
        // Both events go in before the frame, so a whole tap must be handled in order within a
        // single dispatch.
        ui().push({Kind::Down, 0, at});
        ui().push({Kind::Up, 0, at});
        f.frames(1);
    }
};

TEST_F(Ui, TheTopmostWidgetReceivesAndPlainImagesBlock) {
    GameObject* lock = nullptr;
    GameObject* canvas = nullptr;
    f.build([&](Scene& s) {
        canvas = &s.create("Canvas");
        canvas->add<Canvas>();
        canvas->add<RectTransform>().fill();
        widget(s, canvas, "Level5", {100, 100, 200, 100});
        widget(s, canvas, "Gas", {500, 100, 200, 100});
        // Created after Level5 with the same rectangle, so it is drawn over the button and is the
        // first to be hit.
        lock = &widget(s, canvas, "Lock5", {100, 100, 200, 100}, false);
        GameObject& label =
            widget(s, &s.create("Gas_Label_Holder", canvas), "Label", {500, 100, 200, 100}, false);
        // The label covers Gas just as the lock covers Level5, and sits under another parent; this
        // flag is what makes the two cases differ.
        label.get<Image>()->raycastTarget = false;
    });
    tap({150, 150});
    EXPECT_TRUE(got.empty()) << "the lock drawn over the button takes the tap";
    lock->setActive(false);
    tap({150, 150});
    EXPECT_EQ(got, (std::vector<std::string>{"Level5.down", "Level5.up", "Level5.click"}));
    got.clear();
    tap({600, 150});
    // A tap adds down, up and click in that order, so the last entry tells whether the click
    // arrived.
    EXPECT_EQ(got.back(), "Gas.click") << "a graphic that is no raycast target lets the tap through";
    got.clear();
    canvas->get<Canvas>()->setEnabled(false);
    tap({600, 150});
    EXPECT_TRUE(got.empty()) << "a switched-off canvas receives nothing";
}

TEST_F(Ui, HeldButtonsTrackEachFingerAndClickOnlyWhereReleased) {
    Button* gas = nullptr;
    f.build([&](Scene& s) {
        GameObject& c = s.create("Canvas");
        c.add<Canvas>();
        gas = widget(s, &c, "Gas", {0, 600, 200, 200}).get<Button>();
        widget(s, &c, "Nitro", {1000, 600, 200, 200});
    });
    // Finger 0 lands on Gas and finger 1 on Nitro. Both stay down across frames, so the system has
    // to remember a button for each finger rather than one for all.
    press(0, {100, 700}, Kind::Down);
    press(1, {1100, 700}, Kind::Down);
    EXPECT_TRUE(gas->pressed());
    EXPECT_EQ(got, (std::vector<std::string>{"Gas.down", "Nitro.down"}));
    press(1, {1100, 700}, Kind::Up);
    EXPECT_TRUE(gas->pressed()) << "lifting the second finger keeps the first one's button held";
    // The point lies outside Gas, which ends at x 200 and starts at y 600. The button still gets
    // its up, since it belongs to the finger that pressed it, but no click.
    press(0, {640, 100}, Kind::Up);
    EXPECT_FALSE(gas->pressed());
    EXPECT_EQ(got, (std::vector<std::string>{"Gas.down", "Nitro.down", "Nitro.up", "Nitro.click", "Gas.up"}))
        << "a finger lifted elsewhere releases without a click";
}

TEST_F(Ui, SlidersFollowTheFingerAndStripsScrollByDragging) {
    Slider* slider = nullptr;
    ScrollRect* strip = nullptr;
    f.build([&](Scene& s) {
        GameObject& c = s.create("Canvas");
        c.add<Canvas>();
        slider = &widget(s, &c, "Volume", {100, 100, 400, 40}, false).add<Slider>();
        // Content of 3840 in a view of 1280 leaves 2560 to scroll, the divisor for the normalised
        // position below.
        strip = &scrollStrip(s, c, {0, 300, 1280, 300}, 3840);
        widget(s, strip->content, "Level9", {2600, 50, 200, 200});
    });
    float seen = -1;
    slider->onValueChanged = [&](float v) { seen = v; };
    press(0, {200, 120}, Kind::Down);
    // The slider runs from x 100 to 500, so a finger at 200 is 100 / 400 = 0.25 of the way.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5);
    // The finger is now far past the slider's right end at 500; the slider keeps following it and
    // stops at its maximum.
    press(0, {900, 120}, Kind::Move);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    press(0, {900, 120}, Kind::Up);

    strip->setHorizontalNormalizedPosition(0);
    press(0, {1000, 450}, Kind::Down);
    // Dragging 800 to the left scrolls the content 800 on, which is 800 / 2560 = 0.3125 of the
    // travel.
    press(0, {200, 450}, Kind::Move);
    press(0, {200, 450}, Kind::Up);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 800.0f / 2560.0f, 1e-4);
    strip->setHorizontalNormalizedPosition(1); // Level9 comes into view
    // Level9's middle is at 2600 + 100 = 2700 in the content. Scrolled to the end, the offset is
    // 2560, which puts it at x 140 on the screen. Its y is 300 + 50 + 100 = 450.
    tap({2700 - strip->offset(), 450});
    EXPECT_EQ(got, (std::vector<std::string>{"Level9.down", "Level9.up", "Level9.click"}))
        << "the content moved with the strip";
}

TEST_F(Ui, AButtonScrolledOutOfAStripsViewTakesNoTaps) {
    ScrollRect* strip = nullptr;
    f.build([&](Scene& s) {
        GameObject& c = s.create("Canvas");
        c.add<Canvas>();
        strip = &scrollStrip(s, c, {200, 300, 800, 300}, 1600);
        widget(s, strip->content, "Level1", {0, 50, 200, 200});
        widget(s, strip->content, "Level7", {1300, 50, 200, 200});
    });
    // The travel is 1600 - 800 = 800, so this sets an offset of 150. Level1 then spans 50 to 250
    // on the screen while the view begins at 200.
    strip->setHorizontalNormalizedPosition(150.0f / 800.0f);
    const float left = 200 - strip->offset(); // the button's left edge on the screen, left of the view
    // Guards the next tap: it aims halfway between the button's left edge and the view's, here x
    // 125, which tests clipping just when the button really sticks out of the view.
    ASSERT_LT(left, 190.0f);
    tap({(left + 200) / 2, 450});
    EXPECT_TRUE(got.empty()) << "the part of the button cut off by the view is not there to tap";
    tap({210, 450});
    EXPECT_EQ(got, (std::vector<std::string>{"Level1.down", "Level1.up", "Level1.click"}));
    got.clear();
    // A finger aimed at a button by name first scrolls it into view, as little as it takes.
    const Vec2 at = UiSystem::touchPoint(*f.runtime.scene().find("Level7"));
    // Level7 ends at 1300 + 200 = 1500 in the content, and 1500 - 800 = 700 is the smallest offset
    // that shows all of it. Asking for the touch point did the scrolling, so the point fits this
    // offset.
    EXPECT_FLOAT_EQ(strip->offset(), 700.0f) << "its right edge meets the view's";
    tap(at);
    EXPECT_EQ(got, (std::vector<std::string>{"Level7.down", "Level7.up", "Level7.click"}));
}

TEST(Widgets, AmountsAreClampedNaNIsIgnoredAndRectsFollowAnchors) {
    RuntimeFixture f;
    Image* image = nullptr;
    RectTransform* inner = nullptr;
    ScrollRect* scroll = nullptr;
    f.build([&](Scene& s) {
        GameObject& outer = s.create("Outer");
        outer.add<RectTransform>().place(100, 50, 400, 200);
        scroll = &outer.add<ScrollRect>();
        GameObject& in = s.create("Inner", &outer);
        inner = &in.add<RectTransform>();
        // The anchor, halfway across the outer rectangle and at its bottom, is (100 + 200, 50 +
        // 200) = (300, 250). Moved up by 30, the centre is (300, 220), and half of 100 by 40 taken
        // off gives the corner (250, 200) expected below.
        inner->centreOn({0.5f, 1.0f}, 100, 40, {0, -30});
        image = &in.add<Image>();
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The order matters: NaN comes last, after 0.4, so reading 0.4 again shows that the earlier
    // value was kept.
    for (const auto& [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {nan, 0.4f}}) {
        image->setFillAmount(in);
        scroll->setHorizontalNormalizedPosition(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), out);
    }
    const Rect r = inner->rect();
    EXPECT_FLOAT_EQ(r.x, 250);
    EXPECT_FLOAT_EQ(r.y, 200);
    EXPECT_FLOAT_EQ(r.w, 100);
    EXPECT_FLOAT_EQ(r.h, 40);
}

TEST(AudioState, PauseAndVolumeAreGlobalAndOnlyHeardSoundsAreLogged) {
    RuntimeFixture f;
    GameObject* sound = nullptr;
    f.build([&](Scene& s) {
        sound = &s.create("Sound");
        auto& src = sound->add<AudioSource>();
        src.clip = "click";
        src.playOnAwake = true;
        // Hidden while the scene is built, so the sound plays when the test shows the object and
        // the count starts from a known point.
        sound->setActive(false);
    });
    Audio& audio = *f.runtime.system<Audio>();
    sound->setActive(true);
    EXPECT_EQ(f.countEvents("sound"), 1);
    EXPECT_TRUE(sound->get<AudioSource>()->isPlaying());
    audio.setPaused(true);
    // Hiding and showing the object triggers playOnAwake again, this time with audio paused, so
    // the count of sounds must stay at one. The pause itself accounts for the one audio event.
    sound->setActive(false);
    sound->setActive(true);
    EXPECT_EQ(f.countEvents("sound"), 1) << "paused audio is not heard";
    EXPECT_EQ(f.countEvents("audio"), 1);
    audio.setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    // The volume is 1 after clamping, so NaN has to leave it there.
    audio.setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
    f.runtime.registerScene("Other", [](Scene&) {});
    f.runtime.loadScene("Other");
    f.frames(1);
    EXPECT_TRUE(audio.paused()) << "the pause outlives the scene";
}

} // namespace
} // namespace drovix::test
