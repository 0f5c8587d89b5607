/*
 * Checks how a race reward becomes score and coins, and how a finished video doubles the score.
 * Two tables come first: one for the split of a reward into four parts, one for the stored counter
 * that picks the next reward. The later tests build a board with its reward object, activate them,
 * run frames and compare fields, texts and saved values. The components share the store:
 * ScoreUpdated1 picks the reward, ScoreUpdated holds it, and Score, Score_Current and Coins take
 * the credits.
 */
#include "ads/AdsFixture.hpp"
#include "platform/ui/Widgets.hpp"
#include "scoring/DoubleScore.hpp"
#include "scoring/ScoreCheck.hpp"
#include "scoring/ScoreValue_Updater.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace drovix::test {
namespace {

using Layout = ScoreCheck::Layout;

// The draw b moves points between the parts but cancels out of the total. With Check1 and 1400, a
// draw of 300 gives 675 + 290 + 225 + 185 and 749 gives 675 + 739 + 1 - 40; both come to 1375.
// Parts, and even the total, may be negative.
TEST(ScoreCheck, SplitsTheRewardByLayout) {
    struct Case {
        Layout layout;
        int T, b;
        ScoreCheck::Split parts; // position, distance, time, drift
        int total;
    };
    const Case cases[] = {
        {Layout::Check1, 1400, 300, {675, 290, 225, 185}, 1375},
        {Layout::Check1, 1400, 749, {675, 739, 1, -40}, 1375},
        {Layout::Check2, 1360, 499, {340, 499, -79, -401}, 359},
        {Layout::Check2, 0, 250, {0, 250, -125, -1126}, -1001},
        {Layout::Check3, 1550, 300, {258, 300, 79, -284}, 353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " b " << c.b);
        const ScoreCheck::Split s = ScoreCheck::split(c.layout, c.T, c.b);
        EXPECT_EQ(s.position, c.parts.position);
        EXPECT_EQ(s.distance, c.parts.distance);
        EXPECT_EQ(s.time, c.parts.time);
        EXPECT_EQ(s.drift, c.parts.drift);
        EXPECT_EQ(s.total(), c.total);
    }
}

// The counter names the step just finished. A missing key gives 1400 and stores 1, a stored 2
// gives 1360 and stores 3, and a stored 4 gives 1550 and removes the key, so the next race starts
// again at 1400. Values outside the cycle fall to its ends: 9 acts like 4, and -5 like a missing
// key.
TEST(ScoreValue_Updater, RewardsFollowACycleOfFive) {
    struct Case {
        std::optional<int> before;
        int reward;
        std::optional<int> after;
    };
    const Case cases[] = {
        {std::nullopt, 1400, 1}, {1, 2200, 2},  {2, 1360, 3}, {3, 1850, 4}, {4, 1550, std::nullopt},
        {9, 1550, std::nullopt}, {-5, 1400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or(0));
        RuntimeFixture f;
        if (c.before) f.store.setInt("ScoreUpdated1", *c.before);
        f.store.setInt("ScoreUpdated", 777); // the last race's reward
        f.build([](Scene& s) { s.create("Reward").add<ScoreValue_Updater>(); });
        f.frames(1);
        EXPECT_EQ(f.store.getInt("ScoreUpdated"), c.reward);
        EXPECT_EQ(f.store.has("ScoreUpdated1"), c.after.has_value());
        // A removed key reads as 0, so the has() check above is what tells removal from a stored
        // zero.
        EXPECT_EQ(f.store.getInt("ScoreUpdated1"), c.after.value_or(0));
    }
}

// A result board and its reward object, both inactive until the race ends.
struct Board : AdsFixture {
    ScoreCheck* board = nullptr;
    ScoreValue_Updater* reward = nullptr;
    DoubleScore* doubling = nullptr;
    GameObject* boardObject = nullptr;
    GameObject* rewardObject = nullptr;

    explicit Board(bool check1, bool check2, bool check3) {
        build([&](Scene& s) {
            // Made first, so that the board starts before the reward object's first frame.
            boardObject = &s.create("ScorePannel");
            boardObject->setActive(false);
            board = &boardObject->add<ScoreCheck>();
            board->Check1 = check1;
            board->Check2 = check2;
            board->Check3 = check3;
            // Each text starts as a dash, so a test can tell a text the board left alone from one
            // it set to 0.
            for (Text** text :
                 {&board->Position_Points, &board->Distance_Points, &board->Drift_Points, &board->Time_Points,
                  &board->Position_Score, &board->Distance_Score, &board->Drift_Score, &board->Time_Score,
                  &board->Total_Points, &board->Total_Score}) {
                *text = &s.create("Text", boardObject).add<Text>();
                (*text)->text = "-";
            }
            doubling = &boardObject->add<DoubleScore>();
            doubling->Total_Score = board->Total_Score;
            doubling->Double_Score = &s.create("ScoreDouble", boardObject);
            doubling->AdnotAvailable = &s.create("AdnotAvailable", boardObject);
            doubling->AdnotAvailable->setActive(false);
            rewardObject = &s.create("Reward");
            rewardObject->setActive(false);
            reward = &rewardObject->add<ScoreValue_Updater>();
            board->Reward = reward;
        });
        services.videoAds->initialize("game", false);
        ads().setAvailable(Format::Video, true);
        frames(1);
    }
    // Activates both objects before a single frame. The board was made first, so it starts while
    // the reward object has not yet had its first frame, and still needs this race's reward.
    void raceEnds() {
        rewardObject->setActive(true);
        boardObject->setActive(true);
        frames(1);
    }
    int saved(const char* key) const { return store.getInt(key); }
};

TEST(ScoreCheck, CreditsTheRewardEvenWhenItStartsBeforeTheRewardObject) {
    Board b(true, false, false);
    b.store.setInt("Score", 100);
    b.store.setInt("Coins", 50);
    b.raceEnds();
    EXPECT_EQ(b.board->TotalAmount, 1400);
    // Check1 shows the draw less 10 as its distance, as 300 gives 290 in the table. Adding 10
    // recovers the random b, and the split can be computed again from it.
    const int drawn = b.board->check_Distance_Points + 10;
    EXPECT_GE(drawn, 250);
    EXPECT_LT(drawn, 750);
    const ScoreCheck::Split s = ScoreCheck::split(Layout::Check1, 1400, drawn);
    // For 1400 the total is 1375 whatever was drawn: coins go from 50 to 1425, and score, credited
    // three times the total, from 100 to 4225.
    EXPECT_EQ(b.board->Total, s.total());
    EXPECT_EQ(b.board->Total_ScoreCount, 3 * s.total());
    EXPECT_EQ(b.saved("Score"), 100 + 3 * s.total());
    EXPECT_EQ(b.saved("Score_Current"), 3 * s.total());
    EXPECT_EQ(b.saved("Coins"), 50 + s.total());
    EXPECT_EQ(b.board->Distance_Score->text, std::to_string(3 * s.position)) << "the board's own pairing";
    EXPECT_EQ(b.board->Position_Score->text, std::to_string(3 * s.distance));
    EXPECT_EQ(b.board->Total_Points->text, std::to_string(s.total()));
    EXPECT_EQ(b.board->Total_Score->text, std::to_string(3 * s.total()));

    // If the reward object moved the cycle on again by itself, the counter would now read 2 and
    // the reward 2200.
    b.frames(2);
    EXPECT_EQ(b.saved("ScoreUpdated1"), 1) << "the reward object's own first frame adds nothing";
    EXPECT_EQ(b.saved("ScoreUpdated"), 1400);
}

TEST(ScoreCheck, ANegativeDriftLeavesItsTextsAndEveryLayoutCredits) {
    Board b(false, true, true);
    b.store.setInt("ScoreUpdated1", 2); // the third reward, 1360: Check3 always draws a negative drift
    b.raceEnds();
    EXPECT_EQ(b.board->Drift_Points->text, "-");
    EXPECT_EQ(b.board->Drift_Score->text, "-");
    const int check2 = ScoreCheck::split(Layout::Check2, 1360, 250).total(); // every b sums the same
    const int check3 = ScoreCheck::split(Layout::Check3, 1360, 250).total();
    EXPECT_EQ(b.saved("Coins"), check2 + check3);
    EXPECT_EQ(b.saved("Score"), 3 * (check2 + check3));
}

TEST(ScoreCheck, ABoardNeverTakesCoinsOrScoreAway) {
    Board b(false, true, false);
    b.store.setInt("Score", 5000);
    b.store.setInt("Coins", 300);
    // The reward object takes its first frame alone, so its reward is already written when the key
    // is removed. The board then splits a reward of 0, which is the -1001 row of the table.
    b.rewardObject->setActive(true);
    b.frames(1);
    b.store.remove("ScoreUpdated"); // deleted by hand before the board comes up
    b.boardObject->setActive(true);
    b.frames(1);
    EXPECT_EQ(b.board->Total, -1001);
    EXPECT_EQ(b.saved("Score"), 5000);
    EXPECT_EQ(b.saved("Coins"), 300);
    EXPECT_EQ(b.saved("Score_Current"), 0);
    EXPECT_EQ(b.board->Total_Points->text, "0");
    EXPECT_EQ(b.board->Total_Score->text, "0");
}

TEST(ScoreCheck, CreditsStopAtTheTopOfTheRange) {
    Board b(true, false, false);
    // Only 647 more coins fit in an int, and the board adds 1375. A plain signed addition would
    // overflow, so the credit has to stop at 2147483647.
    b.store.setInt("Coins", 2147483000);
    b.raceEnds();
    EXPECT_EQ(b.saved("Coins"), 2147483647);
}

TEST(DoubleScore, AFinishedVideoDoublesTheRaceScoreOnce) {
    struct Case {
        std::optional<ShowResult> result; // none: no video ready
        int score, race;
        bool notice;
    };
    const Case cases[] = {
        {ShowResult::Finished, 4125 + 4125 + 10, 8250, false},
        {ShowResult::Skipped, 4125 + 10, 4125, false},
        {ShowResult::Failed, 4125 + 10, 4125, false},
        {std::nullopt, 4125 + 10, 4125, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result ? static_cast<int>(*c.result) : -1);
        Board b(false, false, false);
        b.boardObject->setActive(true);
        b.frames(1);
        b.store.setInt("Score_Current", 4125);
        b.store.setInt("Score", 4125 + 10);
        if (!c.result) b.ads().setAvailable(AdsFixture::Format::Video, false);
        b.doubling->ScoreDouble();
        // Without a ready video none comes on screen, so the empty optional is not read in that
        // case.
        if (b.ads().videoOnScreen()) b.ads().endVideo(*c.result);
        b.frames(10);
        EXPECT_EQ(b.saved("Score"), c.score);
        EXPECT_EQ(b.saved("Score_Current"), c.race);
        EXPECT_EQ(b.doubling->Double_Score->activeSelf(), c.result != ShowResult::Finished);
        EXPECT_EQ(b.doubling->Total_Score->text == "8250", c.result == ShowResult::Finished);
        EXPECT_EQ(b.doubling->AdnotAvailable->activeSelf(), c.notice);
        b.frames(120);
        EXPECT_FALSE(b.doubling->AdnotAvailable->activeSelf()) << "the notice goes after 1.9 s";
    }
}

} // namespace
} // namespace drovix::test
