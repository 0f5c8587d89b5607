/*
 * Plays through the level selection, pause, restart and next-level flows of "Scene 1" by tapping
 * buttons, calling components and stepping time. openSelection and reloadInto are the two main
 * ways in: the first saves "Levels" as 1, the second saves a level number in "CLevel", and the
 * scene decides from these keys whether to show the selection, a level or the menu. Buttons write
 * their keys at once and act on the scene after a delay, so the tests check the store first and
 * then step time across the deadline. Saved keys go in before the scene starts, because the locks
 * are read when the selection opens.
 */
#include "app/Session.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "levels/ButtonsCode.hpp"
#include "levels/NextCode.hpp"
#include "levels/SelectLevel.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/ScriptedAds.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/ui/UiSystem.hpp"

#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace drovix::test {
namespace {

struct Levels : SessionFixture {
    // "Scene 1" as Play leaves it: the selection opens.
    void openSelection(const std::function<void(Store&)>& saved = {}) {
        // The caller's keys are written after "Levels", so a test can also override it.
        start([&](Store& s) {
            s.setInt("Levels", 1);
            if (saved) saved(s);
        });
        frames(3);
    }
    // "Scene 1" as Next and Restart leave it: level `n` comes back.
    void reloadInto(int n, const std::function<void(Store&)>& saved = {}) {
        start([&](Store& s) {
            s.setInt("CLevel", n);
            if (saved) saved(s);
        });
        frames(3);
    }
    Store& store() { return session->store(); }
    Scene& scene() { return session->runtime().scene(); }
    GameObject& object(const std::string& path) {
        // Passing true includes inactive objects, which find leaves out. That lets active() answer
        // false for an object that exists but is switched off. More than one match is a failure
        // too, so paths must be specific enough to be unique.
        const auto all = scene().findAll(path, true);
        EXPECT_EQ(all.size(), 1u) << path;
        return *all.at(0);
    }
    std::string text(const std::string& name) {
        GameObject* o = find(name);
        const auto* t = o ? o->get<Text>() : nullptr;
        // A missing object yields a readable placeholder, so the failed comparison names it
        // instead of crashing on a null pointer.
        return t ? t->text : "<no active text " + name + ">";
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    // How far level n's card is lifted, 0 to 1.
    float lifted(int n) {
        return object("Card" + std::to_string(n)).get<Lift>()->raised(session->runtime().time().unscaledTime());
    }
    // Counts over the whole history of the current session, which begins afresh with each start.
    // Tests that tap several times therefore take a count beforehand and compare against it. An
    // empty op matches every event of the type, and an event without an op matches only then.
    int count(const std::string& type, const std::string& op = "") const {
        int n = 0;
        for (const auto& e : session->log().history())
            n += e["type"] == type && (op.empty() || (e.contains("op") && e["op"] == op));
        return n;
    }
    std::set<int> activeLevels() {
        // A level counts as active when its RaceCanvas is active in the hierarchy, so a level
        // whose parent is off is left out.
        std::set<int> out;
        for (int n = 1; n <= kLevelCount; ++n)
            if (active("Level" + std::to_string(n) + "/RaceCanvas")) out.insert(n);
        return out;
    }
    // The plain name "Level3" also belongs to a card button in the selection. Going up from the
    // RaceCanvas reaches the level itself.
    GameObject& levelObject(int n) { return *object("Level" + std::to_string(n) + "/RaceCanvas").parent(); }
    SelectLevel& select() { return *object("LevelsPannel").get<SelectLevel>(); }
    ButtonsCode& menuOf(int n) {
        return *object("Level" + std::to_string(n) + "/RaceCanvas").get<ButtonsCode>();
    }
    bool menuVisible() {
        // The Play button alone is not enough: the selection must be closed and no level running,
        // or two screens would be showing at once.
        return find("MenuCanvas/Backdrop/Play") && !find("Pannel") && activeLevels().empty();
    }
};

TEST_F(Levels, OpeningTheSelectionHighlightsLevelOneAndClicksOnlyWithSoundOn) {
    // The key is inverted: 0 means sound on and 1 means sound off. Opening the selection therefore
    // logs one click for 0 and none for 1.
    for (const int sound : {0, 1}) {
        openSelection([&](Store& s) {
            s.setInt("Sound", sound);
            s.setInt("Coins", 250);
            s.setInt("Score", 1200);
        });
        SCOPED_TRACE(sound);
        ASSERT_NE(find("Pannel"), nullptr);
        EXPECT_EQ(store().getInt("StartRace"), 1);
        EXPECT_EQ(store().getInt("Restart1"), 0);
        EXPECT_EQ(text("Level_Description_No"), "Level   1");
        EXPECT_EQ(text("Level_Description_Title"), "Race");
        EXPECT_EQ(text("Level_Description_Challenges"), "Race    with    2    opponents.");
        EXPECT_EQ(text("CoinsBox/Check_Coins"), "250");
        EXPECT_EQ(text("ScoreBox/Check_Score"), "1200");
        EXPECT_TRUE(active("Glow1"));
        for (int n = 2; n <= kLevelCount; ++n)
            EXPECT_FALSE(active("Glow" + std::to_string(n))) << n;
        EXPECT_TRUE(active("StartRace"));
        EXPECT_FALSE(active("StartRaceDummy"));
        EXPECT_EQ(count("sound"), sound == 0 ? 1 : 0);
        EXPECT_TRUE(activeLevels().empty());
    }
}

TEST_F(Levels, HighlightingShowsTheCatalogueTextsWithTheirSpacing) {
    struct Case {
        int level;
        const char* number;
        const char* title;
        const char* rules;
    };
    // The texts are compared character by character, so the runs of spaces, the trailing space in
    // level 6's rules and the spelling of each word all count. Levels 3 and 15 share a title and
    // rules and differ only in number.
    const Case cases[] = {
        {3, "Level   3", "Head    to    Head",
         "Race    with    1    opponent    with    same    car    and    same    speed."},
        {6, "Level   6", "Drift",
         "Complete    a    Lap    &    make    500    drift    point    with    3    opponents. "},
        {8, "Level   8", "Elimination",
         "Race    with    4    opponents    &    last    player    will    be    eliminated    by    time    "
         "20s."},
        {10, "Level   10", "Time    Trial",
         "Complete    a    Lap    &    can    hit    with    road    fance    only    3    time."},
        {15, "Level   15", "Head    to    Head",
         "Race    with    1    opponent    with    same    car    and    same    speed."},
    };
    // "Finish" removes every lock, without which the taps on the higher cards would be refused.
    openSelection([](Store& s) { s.setInt("Finish", 1); });
    for (const Case& c : cases) {
        tap("Level" + std::to_string(c.level));
        EXPECT_EQ(store().getInt("StartRace"), c.level);
        EXPECT_EQ(text("Level_Description_No"), c.number);
        EXPECT_EQ(text("Level_Description_Title"), c.title);
        EXPECT_EQ(text("Level_Description_Challenges"), c.rules);
        EXPECT_TRUE(active("Glow" + std::to_string(c.level)));
        EXPECT_FALSE(active("Glow1"));
        // The lift is animated, so it gets 15 frames to reach its ends: exactly 1 for the chosen
        // card and exactly 0 for level 1, which was lifted at opening.
        frames(15);
        EXPECT_FLOAT_EQ(lifted(c.level), 1.0f);
        EXPECT_FLOAT_EQ(lifted(1), 0.0f);
    }
}

TEST_F(Levels, LocksFollowTheirKeys) {
    struct Case {
        const char* name;
        std::function<void(Store&)> saved;
        std::set<int> open; // levels whose lock is removed; 16 stands for the last lock
        // The expected value of "Count_Challenges"; nullopt means the key must not be written at
        // all.
        std::optional<int> challenges;
    };
    const std::set<int> all = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Case cases[] = {
        {"empty save", [](Store&) {}, {}, std::nullopt},
        {"Lock5 only", [](Store& s) { s.setInt("Lock5", 1); }, {5}, 1},
        {"Lock3 = 2", [](Store& s) { s.setInt("Lock3", 2); }, {}, std::nullopt},
        {"Lock4 as float and string",
         [](Store& s) {
             // Neither value is the integer 1: one is a float and the other a string. Both locks
             // must stay, with no conversion between types.
             s.setFloat("Lock4", 1.0f);
             s.setString("Lock6", "1");
         },
         {},
         std::nullopt},
        {"an old count starts again",
         [](Store& s) {
             // The saved 9 is not added to. Two locks are open, so the count ends at 2 and not at
             // 11.
             s.setInt("Count_Challenges", 9);
             s.setInt("Lock9", 1);
             s.setInt("Lock15", 1);
         },
         {9, 15},
         2},
        {"Finish",
         [](Store& s) {
             // With "Finish" set, all the locks go but the saved count is left at 4; it is not
             // recounted to match the opened levels.
             s.setInt("Finish", 1);
             s.setInt("Count_Challenges", 4);
         },
         all, 4},
        {"Finish = 2 counts as locked", [](Store& s) { s.setInt("Finish", 2); }, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSelection(c.saved);
        for (int n = 2; n <= 16; ++n) {
            const std::string lock = n == 16 ? "FinishLock" : "Lock" + std::to_string(n);
            // A lock object that is active means a locked level, hence the negation. All fifteen
            // locks are checked in every case, so one opened by mistake fails as well: for {5},
            // Lock5 must be gone and the other fourteen present.
            EXPECT_EQ(active(lock), !c.open.count(n)) << lock;
        }
        if (c.challenges) {
            EXPECT_EQ(store().getInt("Count_Challenges"), *c.challenges);
        } else {
            EXPECT_FALSE(store().has("Count_Challenges"));
        }
    }
}

// Only a lock opened since the selection last showed in this run pops open, once, and the pop goes.
TEST_F(Levels, ALockOpenedSinceTheSelectionLastShowedPopsOpenOnce) {
    openSelection([](Store& s) { s.setInt("Lock5", 1); });
    EXPECT_FALSE(active("Opening5")) << "open before this run";
    // Reloads the scene inside the same session rather than calling start, because what has
    // already been seen open is remembered for the run. "Levels" has to be 1 again or the
    // selection would not open.
    const auto showAgain = [&] {
        store().setInt("Levels", 1);
        session->runtime().loadScene("Scene 1");
        frames(3);
    };
    store().setInt("Lock2", 1);
    showAgain();
    EXPECT_FALSE(active("Lock2"));
    EXPECT_TRUE(active("Opening2"));
    EXPECT_FALSE(active("Opening3"));
    EXPECT_FALSE(active("Opening5"));
    // A second is long enough for the pop to finish and switch itself off.
    seconds(1);
    EXPECT_FALSE(active("Opening2"));
    showAgain();
    EXPECT_FALSE(active("Opening2")) << "seen open now";
}

TEST_F(Levels, ALockedLevelCannotBeHighlighted) {
    openSelection([](Store& s) { s.setInt("Lock5", 1); });
    // Opening the selection has already clicked, so later counts are measured from here: a refused
    // tap adds nothing and an accepted one adds exactly one.
    const int clicks = count("sound");
    tap("Level3");
    EXPECT_EQ(store().getInt("StartRace"), 1);
    EXPECT_EQ(text("Level_Description_No"), "Level   1");
    EXPECT_EQ(count("sound"), clicks);
    tap("Level5");
    EXPECT_EQ(store().getInt("StartRace"), 5);
    EXPECT_EQ(text("Level_Description_Title"), "Autocross");
    EXPECT_EQ(count("sound"), clicks + 1);
}

TEST_F(Levels, StartShowsTheInterstitialAtHalfASecondAndTheLevelAtOne) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        start({}, "Loading");
        // The ad is ready in both passes, so only the network state set below can decide whether
        // it is shown.
        dynamic_cast<ScriptedAds&>(*session->services().adSource)
            .setAvailable(AdSource::Format::Interstitial, true);
        seconds(0.3f);
        tap("Play");
        seconds(0.3f);
        store().setInt("Lock4", 1);
        tap("Level1"); // the locks were read at opening: level 4 stays locked
        dynamic_cast<ScriptedNetwork&>(*session->services().network)
            .set(online ? Reachability::Local : Reachability::None);
        tap("StartRace");
        EXPECT_TRUE(active("LoadingPannel"));
        EXPECT_EQ(store().getInt("Play_Level"), 1);
        EXPECT_EQ(store().getInt("next_level"), 0);

        // The waits add up from the tap on StartRace: 0.45, 0.5, 0.95 and 1.0 seconds. Each
        // deadline is thus bracketed to within 0.05 seconds, and an ad or a level that comes early
        // fails as surely as one that comes late.
        seconds(0.45f);
        EXPECT_EQ(count("ad", "interstitial_show"), 0);
        seconds(0.05f);
        EXPECT_EQ(count("ad", "interstitial_show"), online ? 1 : 0);

        seconds(0.45f);
        EXPECT_TRUE(activeLevels().empty());
        EXPECT_EQ(store().getInt("CLevel"), 0);
        seconds(0.05f);
        EXPECT_EQ(activeLevels(), std::set<int>{1});
        EXPECT_EQ(store().getInt("CLevel"), 1);
        EXPECT_EQ(find("Pannel"), nullptr);
        // The overlay still covers the screen when the level switches on, and goes within the next
        // 0.2 seconds.
        EXPECT_TRUE(active("LoadingPannel"));
        // Listening passes from the menu's listener to the race's, so exactly one of the two is
        // enabled.
        EXPECT_TRUE(object("RaceAudioListener").get<AudioListener>()->enabled());
        EXPECT_FALSE(object("AudioListener").get<AudioListener>()->enabled());

        seconds(0.2f);
        EXPECT_FALSE(active("LoadingPannel"));
        // The level's own menu starts with "Levels" still 1: the selection must stay closed.
        seconds(1.5f);
        EXPECT_EQ(find("Pannel"), nullptr);
        EXPECT_EQ(activeLevels(), std::set<int>{1});
    }
}

TEST_F(Levels, StartWithAnImpossibleHighlightActivatesNothing) {
    // 0 and 16 lie just outside levels 1 to 15; the other two are far off. No card writes such
    // values, so the key is changed by hand and StartRace is called directly.
    for (const int bad : {0, 16, -3, 1000}) {
        SCOPED_TRACE(bad);
        openSelection();
        store().setInt("StartRace", bad);
        select().StartRace();
        // Goes past the one second at which a valid level would have been switched on.
        seconds(1.5f);
        EXPECT_TRUE(activeLevels().empty());
        EXPECT_NE(find("Pannel"), nullptr);
        EXPECT_EQ(find("LoadingPannel"), nullptr) << "the selection is usable again";
        EXPECT_EQ(store().getInt("CLevel"), 0);
    }
}

TEST_F(Levels, TheStripScrollsToTheSavedLevel) {
    struct Case {
        int clevel;
        float position;
    };
    // Level 3 gives 0.2, which equals 3 / 15. Values beyond the strip are held at its ends: 99
    // gives 1 and -4 gives 0.
    for (const Case c : {Case{0, 0.0f}, Case{3, 0.2f}, Case{99, 1.0f}, Case{-4, 0.0f}}) {
        openSelection([&](Store& s) { s.setInt("CLevel", c.clevel); });
        EXPECT_FLOAT_EQ(find("LevelStrip")->get<ScrollRect>()->horizontalNormalizedPosition(), c.position)
            << c.clevel;
    }
}

TEST_F(Levels, BackGoesThroughLoadingToTheMenu) {
    openSelection([](Store& s) {
        s.setInt("CLevel", 0);
        s.setInt("StartRace", 4);
    });
    const int clicks = count("sound");
    tap("Back");
    EXPECT_EQ(count("sound"), clicks + 1);
    // Cleared at once, before any scene change, so that "Scene 1" shows the menu and not the
    // selection when it comes back.
    EXPECT_EQ(store().getInt("Levels"), 0);
    EXPECT_EQ(store().getInt("StartRace"), 0);
    EXPECT_TRUE(active("LoadingPannel")) << "the overlay outlives the closing panel";
    // The scene has the same name before and after, so the stop at "Loading" exactly one second
    // after the tap is what proves that it was really left and loaded again.
    seconds(0.95f);
    EXPECT_EQ(scene().name(), "Scene 1");
    seconds(0.05f);
    EXPECT_EQ(scene().name(), "Loading");
    seconds(0.2f);
    EXPECT_EQ(scene().name(), "Scene 1");
    EXPECT_EQ(store().getInt("Main"), 1);
    EXPECT_TRUE(menuVisible());
}

TEST_F(Levels, SpeedOverridesReachTheirTargetOnlyForTheListedCars) {
    struct Case {
        int car;
        int level;
        std::optional<float> value;
    };
    // Pairs that carry a value here are car 1 on levels 6 and 7, car 2 on 9 and 11, and car 3 on
    // 13 and 14. The nullopt rows cross those levels with another car, or use levels and cars
    // without an override, and expect no target to be called.
    const Case cases[] = {{1, 6, 1200.0f},      {2, 7, std::nullopt},  {1, 7, 1200.0f},
                          {2, 11, 1400.0f},     {2, 9, 1400.0f},       {3, 9, std::nullopt},
                          {3, 13, 1200.0f},     {3, 14, 1200.0f},      {4, 14, std::nullopt},
                          {0, 8, std::nullopt}, {1, 15, std::nullopt}, {1, 1, std::nullopt}};
    for (const Case& c : cases) {
        openSelection([&](Store& s) { s.setInt("Choose_Cars", c.car); });
        std::optional<float> got;
        // Every target gets the same recorder, so a call to any of them is noticed, though not
        // which one it was. It writes into this pass's local variable, so it belongs to this pass
        // only.
        for (auto& target : select().speedOverrideTargets)
            target = [&got](float v) { got = v; };
        // Called directly because the save opens no locks here, and a tap on a locked card would
        // be refused.
        select().Level(c.level);
        EXPECT_EQ(got, c.value) << "car " << c.car << ", level " << c.level;
    }
}

TEST_F(Levels, ASceneOpensTheSelectionOnlyWithLevelsOne) {
    for (const int levels : {1, 0, 2, -1}) {
        start([&](Store& s) { s.setInt("Levels", levels); });
        object("LevelsPannel").setActive(true); // as if the scene had it open
        frames(2);
        // Only exactly 1 keeps the panel open. For 0, 2 and -1 the panel that was just forced open
        // must be closed again within two frames.
        EXPECT_EQ(find("Pannel") != nullptr, levels == 1) << levels;
    }
    // The window lasts a second from the scene's start.
    start();
    seconds(1.1f);
    store().setInt("Levels", 1);
    frames(2);
    EXPECT_EQ(find("Pannel"), nullptr);
}

TEST_F(Levels, SceneStartResetsTheMenuState) {
    start([](Store& s) {
        s.setInt("Score_Current", 40);
        s.setFloat("Volume", 0.3f);
    });
    // The flag and the time scale are spoiled after start but before the first frame. The checks
    // below therefore show that the frame resets them, not merely that their defaults were right.
    session->runtime().state<ButtonsCodeFlags>().CheckCam = false;
    session->runtime().setTimeScale(0.0f);
    frames(1);
    EXPECT_FALSE(store().has("Score_Current"));
    EXPECT_TRUE(session->runtime().state<ButtonsCodeFlags>().CheckCam);
    EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
    // The saved volume is applied to the audio, unlike the score of the last race, which is
    // removed.
    EXPECT_FLOAT_EQ(session->audio().masterVolume(), 0.3f);
}

TEST_F(Levels, PauseFreezesAfterAFifthOfASecondAndResumeUndoesIt) {
    struct Case {
        int sound;
        bool pausedAudio;
    };
    // Pausing silences the audio under both sound settings; the two cases part only at Resume.
    for (const Case c : {Case{0, true}, Case{1, true}}) {
        SCOPED_TRACE(c.sound);
        reloadInto(7, [&](Store& s) { s.setInt("Sound", c.sound); });
        ButtonsCode& menu = menuOf(7);
        auto& nitro = session->runtime().state<Press_Gas_BrakeFlags>();
        // Raised by hand so that Resume can be seen to clear it.
        nitro.NOSOUT = true;
        tap("Pause");
        EXPECT_TRUE(active("Level7/RaceCanvas/PausePannel"));
        EXPECT_FALSE(menu.ControlButtons->activeInHierarchy());
        EXPECT_FALSE(menu.Drift_Canvas->get<Canvas>()->enabled());
        EXPECT_FALSE(menu.CameraRendering->get<Camera>()->enabled());
        EXPECT_TRUE(menu.ChaseCamera->get<Camera>()->isActiveAndEnabled()) << "the race stays in sight";
        EXPECT_EQ(session->audio().paused(), c.pausedAudio);
        // The panel, controls and cameras change with the tap, but time runs on until 0.2 seconds:
        // the scale is still 1 after 0.15 and is 0 after another 0.05.
        seconds(0.15f);
        EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
        seconds(0.05f);
        EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 0.0f);

        tap("Resume");
        EXPECT_FALSE(active("Level7/RaceCanvas/PausePannel"));
        EXPECT_TRUE(menu.ControlButtons->activeInHierarchy());
        EXPECT_TRUE(menu.Drift_Canvas->get<Canvas>()->enabled());
        EXPECT_TRUE(menu.CameraRendering->get<Camera>()->enabled());
        EXPECT_FALSE(nitro.NOSOUT);
        EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
        EXPECT_EQ(session->audio().paused(), c.sound == 1) << "with sound off the audio stays paused";
    }
}

TEST_F(Levels, AQuickResumeIsNotFollowedByTheFreeze) {
    reloadInto(7);
    tap("Pause");
    // Resume comes at 0.1 seconds, before the freeze due at 0.2. The half second that follows
    // passes that moment, so a freeze left pending would show up as a time scale of 0.
    seconds(0.1f);
    tap("Resume");
    seconds(0.5f);
    EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
    EXPECT_FALSE(active("Level7/RaceCanvas/PausePannel"));
}

TEST_F(Levels, PauseLeavesTheRaceCameraAloneAwayFromTheChaseView) {
    reloadInto(2);
    // A false CheckCam stands for a view other than the chase view. Pause then leaves
    // CameraRendering on, whereas in the chase view it switches it off.
    session->runtime().state<ButtonsCodeFlags>().CheckCam = false;
    tap("Pause");
    EXPECT_TRUE(menuOf(2).CameraRendering->get<Camera>()->enabled());
}

TEST_F(Levels, PauseAsksForBannerAndVideoOnlyOnline) {
    for (const bool online : {true, false}) {
        start({}, "Loading");
        seconds(0.2f);
        store().setInt("CLevel", 3);
        session->runtime().loadScene("Scene 1");
        frames(3);
        auto& ads = dynamic_cast<ScriptedAds&>(*session->services().adSource);
        // Both kinds of ad are available in both passes, so the zeros expected offline can come
        // only from the network check.
        ads.setAvailable(AdSource::Format::Video, true);
        ads.setAvailable(AdSource::Format::Banner, true);
        dynamic_cast<ScriptedNetwork&>(*session->services().network)
            .set(online ? Reachability::Local : Reachability::None);
        tap("Pause");
        seconds(0.3f);
        EXPECT_EQ(count("ad", "banner_show"), online ? 1 : 0) << online;
        // The video is logged as "show". Ops are compared whole, so "banner_show" is not counted
        // here.
        EXPECT_EQ(count("ad", "show"), online ? 1 : 0) << online;
    }
}

TEST_F(Levels, RestartKeepsTheLevelAndMainMenuLeavesIt) {
    // "Levels" is saved as 1 although a level is coming back, so that Restart can be seen to clear
    // it. Left at 1, it would ask the reloaded scene for the selection.
    reloadInto(5, [](Store& s) { s.setInt("Levels", 1); });
    tap("Pause");
    seconds(0.3f);
    tap("Restart");
    EXPECT_TRUE(active("Level5/RaceCanvas/Loading"));
    EXPECT_EQ(store().getInt("Levels"), 0);
    EXPECT_EQ(store().getInt("next_level"), 1);
    EXPECT_EQ(store().getInt("CLevel"), 5);
    seconds(0.1f);
    // One scene event from the start and one from the reload: the level is loaded afresh, not just
    // rewound.
    EXPECT_EQ(count("scene"), 2);
    frames(3);
    EXPECT_EQ(activeLevels(), std::set<int>{5});
    EXPECT_EQ(find("Pannel"), nullptr);

    // A marker value. Restart writes 1 to this key, while MainMenu must leave it as it is.
    store().setInt("next_level", 7);
    tap("CheckPoints_Press"); // a restarted level waits on its pre-race panel
    tap("Pause");
    seconds(0.3f);
    tap("MainMenu");
    EXPECT_EQ(store().getInt("CLevel"), 0);
    EXPECT_EQ(store().getInt("Levels"), 0);
    EXPECT_EQ(store().getInt("next_level"), 7);
    seconds(0.1f);
    EXPECT_EQ(scene().name(), "Loading");
    seconds(0.2f);
    EXPECT_TRUE(menuVisible());
}

TEST_F(Levels, NextReactivatesTheFollowingLevelForTheWholeWindow) {
    reloadInto(7, [](Store& s) {
        s.setInt("Play_Level", 1);
        s.setInt("Main", 1);
    });
    // The finish panel is opened by hand instead of driving the race, only to make its button
    // tappable.
    object("Level7/RaceCanvas/LevelComplete").setActive(true);
    tap("N_Start");
    EXPECT_EQ(store().getInt("CLevel"), 8);
    EXPECT_EQ(store().getInt("next_level"), 1);
    EXPECT_EQ(store().getInt("Play_Level"), 0);
    EXPECT_EQ(store().getInt("Main"), 0);
    EXPECT_EQ(store().getInt("Levels"), 0);
    seconds(0.1f);
    ASSERT_EQ(count("scene"), 2);

    // Something else switches level 3 on during the window: it does not stay on.
    for (int frame = 0; frame < 110; ++frame) {
        // Level 3 is switched on before each frame and must be off again by its end. A check made
        // only once, when the scene starts, would fail from the second frame on.
        levelObject(3).setActive(true);
        frames(1);
        ASSERT_EQ(activeLevels(), std::set<int>{8}) << "frame " << frame;
    }
    EXPECT_EQ(session->services().display.sleepTimeout, DisplaySettings::kNeverSleep);
    seconds(0.3f);
    levelObject(3).setActive(true);
    frames(2);
    EXPECT_EQ(activeLevels(), (std::set<int>{3, 8})) << "after the window the levels are left alone";
}

TEST_F(Levels, TheLastLevelLeadsToTheFirst) {
    reloadInto(15, [](Store& s) {
        s.setInt("next_level", 0);
        s.setInt("Play_Level", 1);
    });
    seconds(0.2f); // the level has started its race
    object("Level15/RaceCanvas/LevelComplete").setActive(true);
    // The last level offers N_Last in place of N_Start. It wraps "CLevel" from 15 to 1 and leaves
    // "next_level" at 0, where N_Start would set it to 1.
    EXPECT_EQ(find("N_Start"), nullptr);
    tap("N_Last");
    EXPECT_EQ(store().getInt("CLevel"), 1);
    EXPECT_EQ(store().getInt("next_level"), 0);
    EXPECT_EQ(store().getInt("Play_Level"), 0) << "level 15's entry took it, and the last Next writes neither";
    seconds(0.2f);
    EXPECT_EQ(activeLevels(), std::set<int>{1});
}

TEST_F(Levels, NextAfterTheLastLevelShowsTheMenu) {
    // Adding one to this value would overflow, so the number has to stay where it is. From 15 it
    // does move on, to 16. Neither result names an existing level, so both end in the menu.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    for (const auto& [level, next] : {std::pair{15, 16}, {kMax, kMax}}) {
        reloadInto(15);
        store().setInt("CLevel", level);
        // Called directly, since level 15's own panel has no N_Start button to tap.
        object("Level15/RaceCanvas").get<NextCode>()->N_Start();
        EXPECT_EQ(store().getInt("CLevel"), next) << level;
        seconds(0.2f);
        EXPECT_TRUE(menuVisible());
    }
}

TEST_F(Levels, AnOutOfRangeLevelAtLoadShowsTheMenu) {
    // -1, 0 and 16 sit close to the valid range of 1 to 15 and 1000000 far beyond it. Each must
    // fall back to the menu with its listener on, not to an empty scene.
    for (const int clevel : {-1, 0, 16, 1000000}) {
        reloadInto(clevel);
        seconds(0.5f);
        EXPECT_TRUE(menuVisible()) << clevel;
        EXPECT_TRUE(object("AudioListener").get<AudioListener>()->enabled());
    }
}

TEST_F(Levels, NextLiftsTheAudioPauseAndTheFreeze) {
    reloadInto(4, [](Store& s) { s.setInt("Sound", 1); });
    tap("Pause");
    seconds(0.3f);
    ASSERT_TRUE(session->audio().paused());
    // The panels are swapped without Resume, so the audio is still paused and time still frozen
    // when Next is tapped. The checks follow the tap directly, with no frame between, so it is the
    // button that lifts both.
    object("Level4/RaceCanvas/PausePannel").setActive(false);
    object("Level4/RaceCanvas/LevelComplete").setActive(true);
    tap("N_Start");
    EXPECT_FALSE(session->audio().paused());
    EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
}

} // namespace
} // namespace drovix::test
