/*
 * Shows feedback for a pressed star and opens the rating page or a mail draft through the URL
 * service. StarsPressed() swaps the no button for one of two texts; CancelRate() restores what
 * start() sets up and also turns the stars off. SendEmail() escapes the subject with MyEscapeURL()
 * so that its characters cannot break the query.
 */
#include "shell/RateUsHandler.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"

#include <cctype>
#include <cstdio>

namespace drovix {

void RateUsHandler::start() {
    good_text->setActive(false);
    bad_text->setActive(false);
    no_btn->setActive(true);
}

void RateUsHandler::StarsPressed(int count) {
    // The pressed index is included: index 2 lights three stars and still counts as bad, index 3
    // is the first good one.
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
        stars_[i]->setActive(i <= count);
    const bool bad = count < 3;
    bad_text->setActive(bad);
    good_text->setActive(!bad);
    no_btn->setActive(false);
}

void RateUsHandler::OnRateUs() {
    Services& services = runtime().services();
    services.urls->open(services.settings.string("links/rating_page"));
}

void RateUsHandler::SendEmail() {
    Services& services = runtime().services();
    services.urls->open("mailto:" + services.settings.string("links/support_email") +
                        "?subject=" + MyEscapeURL(kTitle) + "&body=" + MyEscapeURL(""));
}

void RateUsHandler::NoBTn() { gameObject().setActive(false); }

void RateUsHandler::CancelRate() {
    bad_text->setActive(false);
    good_text->setActive(false);
    no_btn->setActive(true);
    for (GameObject* star : stars_)
        star->setActive(false);
}

std::string RateUsHandler::MyEscapeURL(const std::string& url) {
    std::string out;
    // The byte is unsigned because isalnum is undefined for negative values other than EOF.
    for (const unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for the percent sign, two hex digits and the terminator: an ampersand becomes
            // %26.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace drovix
