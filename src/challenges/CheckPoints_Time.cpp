/*
 * Runs a countdown that turns red near its end and shows the lost screen once at zero. start()
 * arms it through timestop and Check_Seconds, update() looks at Seconds after the base clock has
 * had its turn, and showLost() stops the ticking. The C10 variant can also lose through a shared
 * flag raised by the fence, which it tests before the ordinary countdown.
 */
#include "challenges/CheckPoints_Time.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

namespace {

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kYellow{1, 0.92f, 0.016f, 1};

} // namespace

void CheckPoints_Time::start() {
    store().remove("PositionCheck");
    runtime().setTimeScale(1.0f);
    timestop = true;
    Check_Seconds = true;
}

void CheckPoints_Time::update() {
    RaceClock::update();
    // Ten itself is already red: 11 gives white, 10 gives red.
    DisplayTime->color = Seconds > kRedFrom ? kWhite : kRed;
    if (Seconds > 0 || !Check_Seconds) return;
    timedOut();
    // While Seconds remains at zero, the loss would run again on every update without this.
    Check_Seconds = false;
}

void CheckPoints_Time::timedOut() {
    showLost();
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
}

void CheckPoints_Time::showLost() {
    Name->text = "You";
    Name->color = kYellow;
    Loose->text = "Lose";
    Loose->color = kYellow;
    Lose->setActive(true);
    Win->setActive(false);
    Level_Complete_Text->text = "You   Lose";
    GameOver->setActive(true);
    clearTrack(runtime());
    ChaseCameraObject->setActive(true);
    timestop = false;
}

void CheckPoints_Time_C10::start() {
    countAttempt(store());
    store().remove("CalculateHits");
    // The flag outlives the scene, so a loss left over from the last attempt would end this one in
    // its first update.
    runtime().state<CheckPoints_Time_C10Flags>().Check_GameOver = false;
    CheckPoints_Time::start();
}

// A loss by the fence sends no completion event: only a finished lap is one.
void CheckPoints_Time_C10::update() {
    if (auto& flags = runtime().state<CheckPoints_Time_C10Flags>(); flags.Check_GameOver) {
        showLost();
        invoke("ShowAds", 0.2f, [this] { requestVideo(runtime(), false); });
        flags.Check_GameOver = false;
        // Keeps the base update() below from reporting a second loss when the countdown is at zero
        // as well.
        Check_Seconds = false;
    }
    CheckPoints_Time::update();
}

void CheckPoints_Time_C10::showLost() {
    CheckPoints_Time::showLost();
    gameObject().get<CompleteTime>()->setEnabled(false);
}

void CheckPoints_Time::ShowAds() { requestVideo(runtime(), true); }

void CheckPoints_Time::requireReferences() const {
    References refs;
    refs.need("DisplayTime", DisplayTime)
        .need("Name", Name)
        .need("Loose", Loose)
        .need("Level_Complete_Text", Level_Complete_Text)
        .need("GameOver", GameOver)
        .need("Lose", Lose)
        .need("Win", Win)
        .need("ChaseCameraObject", ChaseCameraObject);
    RaceTrack::need(refs);
    refs.check(*this, "checkpoint clock");
}

} // namespace drovix
