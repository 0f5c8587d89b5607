/*
 * Runs a whole game session through its opening scenes and checks the display settings, the sounds
 * and what is saved. A test calls start with an optional function that fills the store and the
 * name of a scene, then advances the session by frames or seconds before reading state back.
 * Sounds are judged from the session's log, not from audio output.
 */
#include "app/Session.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/ui/UiSystem.hpp"
#include "shell/ClickSound.hpp"

#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace drovix::test {
namespace {

struct Shell : SessionFixture {
    // Adds 1 for each log entry of type "sound". The count runs over the whole history, so a test
    // compares running totals, such as 1 and later 2.
    int sounds() const {
        int n = 0;
        for (const auto& e : session->log().history()) n += e["type"] == "sound";
        return n;
    }
};

TEST_F(Shell, LoadingSetsTheDisplayAndHandsOverToTheMenu) {
    start(
        [](Store& s) {
            s.setInt("CLevel", 99);
            s.setInt("Levels", 1);
        },
        "Loading");
    // The clock is stopped first, so that the 1 expected below can only come from the scene
    // setting it back.
    session->runtime().setTimeScale(0.0f);
    session->frame(kFrame);
    EXPECT_EQ(session->services().display.vSyncCount, 0);
    EXPECT_EQ(session->services().display.targetFrameRate, 60);
    EXPECT_FLOAT_EQ(session->runtime().time().timeScale(), 1.0f);
    EXPECT_EQ(session->store().getInt("CLevel"), 0);
    EXPECT_EQ(session->store().getInt("Levels"), 0);
    seconds(0.1f);
    EXPECT_EQ(session->runtime().scene().name(), "Scene 1");
}

TEST_F(Shell, OutOfRangeSavedValuesLeaveTheMenuWorking) {
    start(
        [](Store& s) {
            // One value below the range, one number without a meaning, and a text where a count
            // belongs.
            s.setFloat("Volume", -3.0f);
            s.setInt("Sound", 7);
            s.setString("Coins", "lots");
        },
        "Scene 1");
    seconds(0.1f);
    EXPECT_FLOAT_EQ(session->audio().masterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(session->store().getFloat("Volume"), 0.0f) << "the slider's clamped value is saved back";
    EXPECT_EQ(find("MenuCanvas/Backdrop/CoinsBox/Check_Coins")->get<Text>()->text, "0");
    EXPECT_FALSE(session->audio().paused()) << "an unknown sound value changes nothing";
    // A valid value later is still applied: the check stays armed until then.
    session->store().setInt("Sound", 1);
    session->frame(kFrame);
    EXPECT_TRUE(session->audio().paused());
}

TEST_F(Shell, VolumeSliderSetsTheMasterVolumeAndIsSavedEveryFrame) {
    start([](Store& s) { s.setFloat("Volume", 0.4f); }, "Scene 1");
    session->frame(kFrame);
    EXPECT_FLOAT_EQ(session->audio().masterVolume(), 0.4f);
    tap("Setting");
    find("myslider")->get<Slider>()->setValue(0.7f);
    session->frame(kFrame);
    EXPECT_FLOAT_EQ(session->audio().masterVolume(), 0.7f);
    EXPECT_FLOAT_EQ(session->store().getFloat("Volume"), 0.7f);
    find("myslider")->get<Slider>()->setValue(std::numeric_limits<float>::quiet_NaN());
    session->frame(kFrame);
    EXPECT_FLOAT_EQ(session->store().getFloat("Volume"), 0.7f) << "NaN moves no slider";
}

TEST_F(Shell, ASecondClickWithinItsSoundDoesNotRestartIt) {
    start({}, "Scene 1");
    session->frame(kFrame);
    auto* click = session->runtime().scene().findObjectOfType<ClickSound>();
    ASSERT_NE(click, nullptr);
    click->Click();
    seconds(0.1f);
    click->Click();
    EXPECT_EQ(sounds(), 1);
    // With the 0.1 s above this makes 0.3 s since the first click. Had the second click restarted
    // the sound, it would still be active here.
    seconds(0.2f);
    EXPECT_FALSE(click->Sound->activeSelf()) << "the first click's T1 switches it off 0.3 s after the first click";
    click->Click();
    session->frame(kFrame);
    EXPECT_EQ(sounds(), 2);
}

TEST_F(Shell, ClicksAreSilentWithSoundOff) {
    start([](Store& s) { s.setInt("Sound", 1); }, "Scene 1");
    session->frame(kFrame);
    tap("Setting");
    EXPECT_TRUE(session->audio().paused());
    EXPECT_EQ(sounds(), 0);
}

TEST_F(Shell, LockedOverlayBlocksTheButtonsBehindIt) {
    start({}, "Scene 1");
    session->frame(kFrame);
    tap("Exit");
    ASSERT_NE(find("ExitPannel"), nullptr);
    // The dialog's scrim covers the whole menu: Play behind it cannot be pressed.
    tap("Play");
    // Gives a wrongly pressed Play time to change the scene before the checks.
    seconds(0.2f);
    EXPECT_EQ(session->runtime().scene().name(), "Scene 1");
    EXPECT_FALSE(session->store().has("Levels"));
}

} // namespace
} // namespace drovix::test
