/*
 * Checks which button a key, or the game going out of sight, clicks while several marked panels
 * are on screen. The fixture's buttons write their names to a shared list and then run their
 * action, which may open or close the pause panel. One press therefore sets the state the next one
 * meets, and the steps in a test depend on their order.
 */
#include "platform/ui/DefaultButtons.hpp"
#include "platform/ui/Keyboard.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// A race screen marked with Pause as its back and away button, its pause panel (Resume both ways) and an end
// panel on a canvas drawn above, built before the race screen so that sort order, not hierarchy, lifts it.
struct Keys : ::testing::Test {
    RuntimeFixture f;
    // As a member initialiser this adds the keyboard before the constructor body adds the system
    // that turns keys into clicks.
    Keyboard& keyboard = f.runtime.addSystem<Keyboard>();
    std::vector<std::string> got;
    GameObject* pausePanel = nullptr;
    GameObject* endPanel = nullptr;
    Button* resume = nullptr;

    Keys() {
        f.runtime.addSystem<DefaultButtonKeys>();
        f.build([&](Scene& s) {
            endPanel = &s.create("EndPanel");
            endPanel->add<Canvas>().sortOrder = 5;
            // The second argument is the confirm button and the third the back button. With null
            // for back, Escape on this panel clicks nothing.
            DefaultButtons::mark(*endPanel, &button(s, *endPanel, "Next", [] {}), nullptr);
            endPanel->setActive(false);

            GameObject& race = s.create("RaceCanvas");
            race.add<Canvas>();
            // The action reads pausePanel when clicked, not now: the panel is created two
            // statements further on and the pointer is still null here.
            Button& pause = button(s, race, "Pause", [this] { pausePanel->setActive(true); });
            DefaultButtons::mark(race, nullptr, &pause).away = pause.ref<Button>();
            pausePanel = &s.create("PausePanel", &race);
            resume = &button(s, *pausePanel, "Resume", [this] { pausePanel->setActive(false); });
            DefaultButtons::mark(*pausePanel, resume, resume);
            pausePanel->setActive(false);
        });
        f.frames(1);
    }
    Button& button(Scene& s, GameObject& parent, const std::string& name, std::function<void()> then) {
        GameObject& o = s.create(name, &parent);
        o.add<RectTransform>().place(0, 0, 100, 100);
        auto& b = o.add<Button>();
        // The name is recorded before the action runs, and both are copied into the closure
        // because the parameters are gone by the time of a click.
        b.onClick = [this, name, then] {
            got.push_back(name);
            then();
        };
        return b;
    }
    // Holds the key over `frames` frames, then lets it go; returns the buttons clicked meanwhile.
    std::vector<std::string> press(const std::string& key, int frames = 1) {
        got.clear();
        keyboard.set(key, true);
        f.frames(frames);
        keyboard.set(key, false);
        // The frame with the key up separates two presses of the same key; without it the next
        // press would look like the key still being held. Clicks made in this frame are returned
        // as well.
        f.frames(1);
        return got;
    }
};

using Clicks = std::vector<std::string>;

TEST_F(Keys, TheTopmostMarkedPanelAnswersBackAndConfirm) {
    const struct {
        const char* key;
        Clicks clicks;
        const char* why;
    } steps[] = {
        {"Return", {}, "the race screen has no confirm button"},
        {"Escape", {"Pause"}, "the race screen's back pauses"},
        {"Escape", {"Resume"}, "the pause panel, inside the race screen, is on top of it"},
        {"Escape", {"Pause"}, "closed, the pause panel no longer answers"},
        {"Return", {"Resume"}, "the pause panel confirms with Resume"},
    };
    // The pause panel starts closed. Pause opens it, Resume closes it, Pause opens it again and
    // Return closes it through Resume, so the loop ends as it began, with the race on top.
    for (const auto& step : steps)
        EXPECT_EQ(press(step.key), step.clicks) << step.key << ": " << step.why;

    // A key that repeated over these 30 frames would add Resume and further clicks to the list, as
    // the first click opens the pause panel.
    EXPECT_EQ(press("Escape", 30), Clicks{"Pause"}) << "a held key presses once";
    pausePanel->setActive(false);
    EXPECT_EQ(press("KeypadEnter"), Clicks{}) << "the keypad's Enter is Enter too";

    // Next has an empty action, so the end panel is still up when Escape is tried after Return.
    endPanel->setActive(true);
    EXPECT_EQ(press("Return"), Clicks{"Next"}) << "a higher canvas wins over the hierarchy's order";
    EXPECT_EQ(press("Escape"), Clicks{})
        << "a panel without a back button keeps Escape from the race under it";
}

TEST_F(Keys, GoingOutOfSightPressesTheTopmostPanelsAwayButtonOnce) {
    auto away = [&] {
        got.clear();
        f.runtime.system<DefaultButtonKeys>()->pressAway();
        // Several frames run so that a second click, if the request were repeated, would show in
        // the list.
        f.frames(3);
        return got;
    };
    EXPECT_EQ(away(), Clicks{"Pause"}) << "mid-race, the race pauses";
    EXPECT_EQ(away(), Clicks{}) << "paused, it stays paused: the pause panel has no away button";
    // Puts the race back as it was before the first call, so that the end panel alone can account
    // for the missing click.
    pausePanel->setActive(false);
    endPanel->setActive(true);
    EXPECT_EQ(away(), Clicks{}) << "the end panel on top keeps the race under it from pausing";
}

TEST_F(Keys, AButtonThatCannotBeClickedNowTakesNoKey) {
    pausePanel->setActive(true);
    const struct {
        const char* what;
        std::function<void(bool)> block;
    } blocks[] = {
        {"not interactable", [&](bool on) { resume->interactable = !on; }},
        {"switched off", [&](bool on) { resume->setEnabled(!on); }},
        {"its object hidden", [&](bool on) { resume->gameObject().setActive(!on); }},
        {"the panel's canvas off", [&](bool on) { pausePanel->parent()->get<Canvas>()->setEnabled(!on); }},
        {"an ad card up", [&](bool on) { keyboard.suspended = [on] { return on; }; }},
    };
    // Return is tried with the obstacle in place and again with it removed; the second try shows
    // that the obstacle, and not a broken setup, held the key back.
    for (const auto& b : blocks) {
        b.block(true);
        EXPECT_EQ(press("Return"), Clicks{}) << b.what;
        b.block(false);
        EXPECT_EQ(press("Return"), Clicks{"Resume"}) << b.what << " undone";
        // The successful Return clicked Resume, which hid the panel, so it has to be opened again
        // for the next case.
        pausePanel->setActive(true);
    }
}

} // namespace
} // namespace drovix::test
