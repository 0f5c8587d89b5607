/*
 * Drives a rating panel: start() schedules the hand after one second and the close button after
 * two, rate() reacts to a star, and RateUs() or Thanks_Close() hands over to the level-complete
 * panel.
 */
#include "shell/RateUS.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

void RateUS::start() {
    invoke("T1", 1.0f, [this] { T1(); });
    invoke("T2", 2.0f, [this] { T2(); });
}

void RateUS::T1() { Hand->setActive(true); }

void RateUS::T2() { Close->setActive(true); }

void RateUS::rate(int stars) {
    PannelAnimClose->setEnabled(false);
    Hand->setActive(false);
    // Lights the stars up to the pressed one: rate(3) lights indices 0 to 2.
    for (int i = 0; i < static_cast<int>(Star_Glow.size()); ++i)
        Star_Glow[i]->setActive(i < stars);
    const bool high = stars >= 4;
    RateUsButton->setActive(high);
    Thanks->setActive(!high);
}

void RateUS::RateUs() {
    store().setInt("RateUs", 1);
    LevelCompletePannel->setActive(true);
    Services& services = runtime().services();
    services.urls->open(services.settings.string("links/rating_page"));
    RateUsPannels->setActive(false);
}

// Unlike RateUs(), this way out leaves the RateUs key unwritten.
void RateUS::Thanks_Close() {
    LevelCompletePannel->setActive(true);
    RateUsPannels->setActive(false);
    Thanks->setActive(false);
}

} // namespace drovix
