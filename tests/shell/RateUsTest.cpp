/*
 * Tests two rating dialogs, each built by its own fixture from plain objects and a settings block
 * with the rating page and support address. Presses are made by calling the dialog's methods
 * directly, and the results are read from which objects are active, from the store and from the
 * logged url events. RateUS reveals parts on a timer and has a method for each star, while
 * RateUsHandler takes a star index.
 */
#include "support/Fixture.hpp"

#include "shell/RateUS.hpp"
#include "shell/RateUsHandler.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// An empty component is enough here: the test looks only at its enabled flag.
struct Animator : Component {};

std::vector<bool> shown(const auto& objects) {
    std::vector<bool> out;
    for (const GameObject* o : objects)
        out.push_back(o->activeSelf());
    return out;
}

struct RateDialog : ::testing::Test {
    RuntimeFixture f;
    RateUS* rate = nullptr;
    void SetUp() override {
        f.services.settings = Settings::fromJson({{"links",
                                                   {{"rating_page", "https://play.drovix.example/rate"},
                                                    {"support_email", "help@drovix.example"}}}});
        f.build([this](Scene& s) {
            GameObject& panels = s.create("RateUsPannels");
            rate = &panels.add<RateUS>();
            GameObject& anim = s.create("PannelAnimClose", &panels);
            rate->PannelAnimClose = &anim.add<Animator>();
            // Starts each part inactive, so that finding it active later shows that the dialog
            // switched it on. The scene owns the object; the dialog gets a plain pointer.
            const auto hidden = [&](const char* name) {
                GameObject& o = s.create(name, &panels);
                o.setActive(false);
                return &o;
            };
            rate->Close = hidden("Close");
            rate->Thanks = hidden("Thanks");
            rate->Hand = hidden("Hand");
            rate->RateUsButton = hidden("RateUsButton");
            for (auto& star : rate->Star_Glow)
                star = hidden("Star_Glow");
            rate->LevelCompletePannel = &s.create("LevelCompletePannel");
            rate->LevelCompletePannel->setActive(false);
            rate->RateUsPannels = &panels;
        });
        f.frames(1);
    }
};

TEST_F(RateDialog, HandAfterASecondCloseAfterTwo) {
    // SetUp has already run the dialog's first frame. From there 60 frames make one second, so the
    // hand is due on the 60th and the close button 60 frames later.
    f.frames(59);
    EXPECT_FALSE(rate->Hand->activeSelf());
    f.frames(1);
    EXPECT_TRUE(rate->Hand->activeSelf());
    f.frames(59);
    EXPECT_FALSE(rate->Close->activeSelf()) << "the dialog cannot be closed before 2 s";
    f.frames(1);
    EXPECT_TRUE(rate->Close->activeSelf());
}

TEST_F(RateDialog, LowStarsThankHighStarsOfferTheStore) {
    rate->Star3();
    EXPECT_FALSE(rate->PannelAnimClose->enabled());
    EXPECT_EQ(shown(rate->Star_Glow), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(rate->Thanks->activeSelf());
    EXPECT_FALSE(rate->RateUsButton->activeSelf());
    // Each press sets the dialog anew instead of adding to the last: five stars take the thanks
    // away, and one star afterwards puts out four glows.
    rate->Star5();
    EXPECT_EQ(shown(rate->Star_Glow), std::vector<bool>(5, true));
    EXPECT_FALSE(rate->Thanks->activeSelf());
    EXPECT_TRUE(rate->RateUsButton->activeSelf());
    rate->Star1();
    EXPECT_EQ(shown(rate->Star_Glow), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RateDialog, OnlyRateWritesTheKey) {
    rate->Star2();
    rate->Thanks_Close();
    EXPECT_FALSE(f.store.has("RateUs"));
    EXPECT_TRUE(rate->LevelCompletePannel->activeSelf());
    EXPECT_FALSE(rate->RateUsPannels->activeSelf());
    EXPECT_EQ(f.countEvents("url"), 0);

    // Closing the thanks wrote no key and opened no page; this call does both, storing RateUs as
    // 1.
    rate->RateUs();
    EXPECT_EQ(f.store.getInt("RateUs"), 1);
    EXPECT_EQ(f.events.back()["url"], "https://play.drovix.example/rate");
}

struct Handler : ::testing::Test {
    RuntimeFixture f;
    RateUsHandler* handler = nullptr;
    void SetUp() override {
        f.services.settings = Settings::fromJson({{"links",
                                                   {{"rating_page", "https://play.drovix.example/rate"},
                                                    {"support_email", "help@drovix.example"}}}});
        f.build([this](Scene& s) {
            GameObject& dialog = s.create("RateUsHandler");
            handler = &dialog.add<RateUsHandler>();
            for (int i = 0; i < 5; ++i)
                handler->stars_.push_back(&s.create("Star", &dialog));
            handler->no_btn = &s.create("no_btn", &dialog);
            handler->bad_text = &s.create("bad_text", &dialog);
            handler->good_text = &s.create("good_text", &dialog);
        });
        f.frames(1);
    }
};

TEST_F(Handler, StarsLightUpToThePressedOneAndPickTheText) {
    EXPECT_FALSE(handler->bad_text->activeSelf());
    EXPECT_FALSE(handler->good_text->activeSelf());
    // The argument counts from 0: 2 lights three stars and gets the bad text, 3 lights four and
    // gets the good one. It is one less than the number in the other dialog's Star methods.
    handler->StarsPressed(2);
    EXPECT_EQ(shown(handler->stars_), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(handler->bad_text->activeSelf());
    EXPECT_FALSE(handler->no_btn->activeSelf());
    handler->StarsPressed(3);
    EXPECT_EQ(shown(handler->stars_), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(handler->good_text->activeSelf());
    EXPECT_FALSE(handler->bad_text->activeSelf());
    handler->CancelRate();
    EXPECT_EQ(shown(handler->stars_), std::vector<bool>(5, false));
    EXPECT_TRUE(handler->no_btn->activeSelf());
    handler->NoBTn();
    EXPECT_FALSE(handler->gameObject().activeSelf());
}

TEST_F(Handler, FeedbackMailAndStorePage) {
    handler->SendEmail();
    EXPECT_EQ(f.events.back()["url"], "mailto:help@drovix.example?subject=Drovix&body=");
    handler->OnRateUs();
    EXPECT_EQ(f.events.back()["url"], "https://play.drovix.example/rate");
    // Escaping works on UTF-8 bytes, so the accented letter gives two codes, C3 and A9. A space
    // becomes %20 and not a plus, while a real plus is escaped as %2B.
    EXPECT_EQ(RateUsHandler::MyEscapeURL("Drovix Racing Club"), "Drovix%20Racing%20Club");
    EXPECT_EQ(RateUsHandler::MyEscapeURL("a+b&c=d/é"), "a%2Bb%26c%3Dd%2F%C3%A9");
}

} // namespace
} // namespace drovix::test
