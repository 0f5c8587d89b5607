/*
 * Drives scripts through Automation against a live session inside the test process, so that the
 * tests can build small scenes and look at widgets, the store and the log directly. A fixture
 * starts the session, swaps in a test scene and runs script text, while button callbacks append to
 * a shared list that shows what was pressed and in which order. The tests cover rooted names,
 * keys, and comparisons with saved numbers. The last one needs no session, because malformed
 * comparisons are already refused by the parser.
 */
#include "app/Automation.hpp"
#include "platform/ui/DefaultButtons.hpp"
#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Runs a script against a session started in a scene the test builds.
struct Scripts : SessionFixture {
    // Filled by the callbacks of the scene's buttons in the order they fire; it is not emptied
    // between runs, so a test that runs several scripts clears it itself.
    std::vector<std::string> got;

    // The session has to be started before its runtime can take a scene, so it begins in "Loading"
    // and then changes over. The frame at the end runs before the test touches what build created.
    void startIn(const std::function<void(Scene&)>& build) {
        start({}, "Loading");
        session->runtime().registerScene("Test", build);
        session->runtime().loadScene("Test");
        frames(1);
    }
    // Each call makes a new Automation but keeps the session, so widget positions, saved values
    // and active flags carry over from one script to the next. A malformed source throws
    // ScriptError from parseScript before anything runs; a command that fails while running gives
    // status 1 and its reason in failure.
    int run(const std::string& source, std::string* failure = nullptr) {
        Automation automation(*session, parseScript(source), kFrame, {[this] { frames(1); }, {}});
        const int status = automation.run();
        if (failure) *failure = automation.failure();
        return status;
    }
};

// The level object "Level3" at the root and, drawn later, the selection's button "Level3" holding the
// same names under it: every command that takes a name reaches the root's objects through a leading "/".
struct Anchors : Scripts {
    GameObject* level = nullptr;
    // Index 0 is the slider under the root object, index 1 the one under the selection.
    Slider* steer[2] = {};

    // The order matters: the selection's copy is made second and is the one a name without a slash
    // finds. The offset of 600 keeps the two copies apart, as the widest control is 400.
    void SetUp() override {
        startIn([&](Scene& s) {
            level = &tree(s, nullptr, "Level3", 0, 0);
            GameObject& selection = s.create("Selection");
            selection.add<Canvas>();
            selection.add<RectTransform>().fill();
            tree(s, &selection, "Selection", 1, 600);
        });
    }
    // Builds one copy of the hierarchy. Both copies use identical object names, so only who, index
    // and x tell them apart: who in callbacks and title, index in the slider array, x in the
    // position.
    GameObject& tree(Scene& s, GameObject* parent, const std::string& who, int index, float x) {
        GameObject& root = s.create("Level3", parent);
        root.transform().setPosition({x, 1, 2});
        root.add<RectTransform>().fill();
        GameObject& canvas = s.create("RaceCanvas", &root);
        canvas.add<Canvas>();
        canvas.add<RectTransform>().fill();
        GameObject& pause = s.create("Pause", &canvas);
        pause.add<RectTransform>().place(x, 0, 100, 100);
        pause.add<Image>();
        auto& b = pause.add<Button>();
        // The callbacks take their own copy of who, because the argument is a temporary string
        // that is gone once SetUp ends, long before a button is pressed.
        b.onClick = [this, who] { got.push_back(who + ".click"); };
        b.onPointerDown = [this, who] { got.push_back(who + ".down"); };
        b.onPointerUp = [this, who] { got.push_back(who + ".up"); };
        GameObject& wheel = s.create("Steer", &canvas);
        wheel.add<RectTransform>().place(x, 200, 400, 50);
        steer[index] = &wheel.add<Slider>();
        GameObject& title = s.create("Title", &canvas);
        title.add<RectTransform>();
        title.add<Text>().text = who;
        return root;
    }
};

TEST_F(Anchors, ALeadingSlashReachesTheRootObjectInEveryCommand) {
    // The paths are matched step by step from the root. RaceCanvas is not a root object and Title
    // sits under RaceCanvas rather than directly under Level3, so "/RaceCanvas" and
    // "/Level3/Title" find nothing, which counts as inactive.
    const struct {
        const char* script;
        std::vector<std::string> clicks;
    } cases[] = {
        {"tap /Level3/RaceCanvas/Pause\nframes 1\n", {"Level3.down", "Level3.up", "Level3.click"}},
        {"tap Level3/RaceCanvas/Pause\nframes 1\n", {"Selection.down", "Selection.up", "Selection.click"}},
        {"down /Level3/RaceCanvas/Pause\nframes 1\nup /Level3/RaceCanvas/Pause\nframes 1\n",
         {"Level3.down", "Level3.up", "Level3.click"}},
        {"slider /Level3/RaceCanvas/Steer 0.25\n", {}},
        {"expect text /Level3/RaceCanvas/Title Level3\nexpect text Level3/RaceCanvas/Title Selection\n", {}},
        {"expect active /Level3/RaceCanvas\nexpect inactive /RaceCanvas\nexpect inactive /Level3/Title\n",
         {}},
    };
    for (const auto& c : cases) {
        got.clear();
        std::string failure;
        EXPECT_EQ(run(c.script, &failure), 0) << c.script << failure;
        EXPECT_EQ(got, c.clicks) << c.script;
    }
    // The slider case ran earlier in the loop and its effect stays in the session: the root's
    // slider moved to 0.25 and its namesake did not follow.
    EXPECT_FLOAT_EQ(steer[0]->value(), 0.25f);
    EXPECT_FLOAT_EQ(steer[1]->value(), 0.0f);

    level->setActive(false);
    EXPECT_EQ(run("expect inactive /Level3\nexpect active Level3\n"), 0) << "the button still shows";
    EXPECT_EQ(run("probe /Level3\n"), 0) << "a probe also finds an inactive object";
    // The probe's entry is the last one only until another script logs something, so it is read
    // before the tap below. A position of 0 also proves that the root's copy was found, since the
    // other was placed at 600.
    const auto& probe = session->log().history().back();
    EXPECT_EQ(probe["position"][0], 0.0) << probe.dump();
    EXPECT_EQ(probe["active"], false) << probe.dump();
    std::string failure;
    EXPECT_EQ(run("tap /Level3/RaceCanvas/Pause\n", &failure), 1);
    EXPECT_NE(failure.find("no active control named \"/Level3/RaceCanvas/Pause\""), std::string::npos)
        << failure;
}

// A script's keys reach the topmost marked panel: Escape pauses, Escape again resumes, Enter confirms.
TEST_F(Scripts, KeysPressTheTopmostPanelsButtons) {
    GameObject* paused = nullptr;
    startIn([&](Scene& s) {
        GameObject& race = s.create("RaceCanvas");
        race.add<Canvas>();
        race.add<RectTransform>().fill();
        paused = &s.create("PausePannel", &race);
        paused->add<RectTransform>().fill();
        // The flag is the state a click gives the pause panel: Pause passes true to show it,
        // Resume passes false to hide it.
        const auto button = [&](GameObject& parent, const char* name, bool pause) -> Button& {
            GameObject& o = s.create(name, &parent);
            o.add<RectTransform>().place(0, 0, 100, 100);
            auto& b = o.add<Button>();
            b.onClick = [this, name, pause, &paused] {
                got.push_back(name);
                paused->setActive(pause);
            };
            return b;
        };
        // The race panel offers nothing for Enter and Pause for Escape, while the pause panel
        // gives Resume to both keys. Which button a key reaches therefore depends on whether the
        // pause panel is showing.
        DefaultButtons::mark(race, nullptr, &button(race, "Pause", true));
        Button& resume = button(*paused, "Resume", false);
        DefaultButtons::mark(*paused, &resume, &resume);
        paused->setActive(false);
    });
    // Follows a key going down: one frame with the key held, then the release and a frame for
    // that, so the next press is a new one.
    const std::string press = "frames 1\nkey Escape up\nframes 1\n";
    EXPECT_EQ(run("key Escape down\n" + press + "expect active PausePannel\n" + "key Escape down\n" + press +
                  "expect inactive PausePannel\nkey Escape down\n" + press + "key Return down\nframes 1\n" +
                  "key Return up\nframes 1\nexpect inactive PausePannel\n"),
              0);
    EXPECT_EQ(got, (std::vector<std::string>{"Pause", "Resume", "Pause", "Resume"}));
}

TEST_F(Scripts, SavedNumbersCompare) {
    startIn([](Scene&) {});
    Store& store = session->store();
    // One value of each stored type, as the comparison depends on it. The string holds digits on
    // purpose: it can be matched as text but not compared as a number.
    store.setInt("Coins", 250);
    store.setFloat("TDS", 1200.5f);
    store.setString("Name", "300");
    // A float is compared at float precision: 1200.5000001 rounds to 1200.5, because neighbouring
    // floats there lie about 0.0001 apart, so "!=" fails. An int is compared without cutting the
    // operand: 250 < 250.5 holds, whereas 250 < 250 would not.
    const struct {
        const char* line;
        int status;
        const char* message;
    } cases[] = {
        {"expect saved Coins > 249", 0, ""},
        {"expect saved Coins >= 250", 0, ""},
        {"expect saved Coins > 250", 1, "\"Coins\" holds 250 (int)"},
        {"expect saved Coins < 250.5", 0, ""},
        {"expect saved Coins <= 249", 1, "holds 250 (int)"},
        {"expect saved Coins != 250", 1, "holds 250 (int)"},
        {"expect saved Coins != -3", 0, ""},
        {"expect saved TDS >= 1200.5", 0, ""},
        {"expect saved TDS <= 1200.5000001", 0, ""},
        {"expect saved TDS != 1200.5000001", 1, "holds 1200.5"},
        {"expect saved TDS > 1200.5", 1, "(float)"},
        {"expect saved TDS < 1e4", 0, ""},
        {"expect saved Name > 1", 1, "\"Name\" holds \"300\" (string), not a number"},
        {"expect saved Name 300", 0, ""},
        {"expect saved Missing > 1", 1, "\"Missing\" is absent"},
    };
    for (const auto& c : cases) {
        std::string failure;
        EXPECT_EQ(run(c.line, &failure), c.status) << c.line << ": " << failure;
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.line << ": " << failure;
    }
}

TEST(ScriptComparisons, BadOnesAreRefusedAtLoad) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect saved Coins >> 3", "expected > or >= or < or <= or !=, not \">>\""},
        {"expect saved Coins = 3", "not \"=\""},
        {"expect saved Coins > many", "\"many\" is not a number"},
        {"expect saved Coins > nan", "\"nan\" is not a number"},
        {"expect saved Coins <= inf", "\"inf\" is not a number"},
        {"expect saved Coins >", "\">\" needs a number after it"},
        {"expect saved Coins > 3 4", "too many arguments"},
    };
    for (const auto& c : cases) {
        try {
            parseScript(std::string("wait 1\n") + c.line + "\n", "t.txt");
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScriptError& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("t.txt:2: ") && what.find(c.message) != std::string::npos)
                << c.line << ": " << what;
        }
    }
}

} // namespace
} // namespace drovix::test
