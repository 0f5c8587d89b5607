#pragma once

#include "platform/services/AdNetworks.hpp"
#include "platform/ui/Widgets.hpp"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace drovix {

class Runtime;
class Keyboard;
class UiSystem;
struct PointerEvent;

// The desktop's simulated ad networks. A load takes a set time and brings an ad at a set fill rate. A
// full-screen ad is a card over the game that takes the pointers while it is up: an interstitial can be
// closed after a few seconds; a video counts down with a Skip button and ends "finished" when it is
// closed after the countdown. The renderer draws card() and banner(); state, timing and input are here.
class AdCards : public AdSource {
  public:
    static constexpr float kInterstitialLock = 3.0f;
    static constexpr float kVideoSeconds = 10.0f;
    // Where the close and Skip buttons and the banner stand on a screen: in the corners of its safe area,
    // as a phone's ads put them, and the banner centred along its top edge.
    static Rect closeButton(const CanvasArea& screen);
    static Rect skipButton(const CanvasArea& screen);
    static Rect bannerRect(const CanvasArea& screen);

    enum class Kind { Interstitial, Video };
    struct Card {
        Kind kind = Kind::Interstitial;
        std::string placement;
        float secondsLeft = 0;  // interstitial: until it can be closed; video: until it has played
        bool closable = false;  // the close button is up
        bool skippable = false; // the Skip button is up: a video still playing
    };

    AdCards(double fillRate, double loadSeconds, std::uint32_t seed);
    // Runs the cards with the frames of `runtime` (unscaled time) and puts them above the game's pointers.
    void attach(Runtime& runtime, UiSystem& ui, Keyboard& keyboard);

    void load(Format format, Report report) override;
    void present(Format format, const std::string& placement, Closed closed) override;
    void setBannerVisible(bool visible) override { bannerVisible_ = visible; }

    void advance(float seconds);
    // True when the card takes the event. A finger that was down before the card came up may still
    // lift, so that held controls of the game let go.
    bool pointer(PointerEvent& e);

    const Card* card() const { return card_ ? &*card_ : nullptr; }
    bool bannerVisible() const { return bannerVisible_; }

  private:
    struct Pending {
        double due;
        Report report;
    };
    void close(ShowResult result);

    Runtime* runtime_ = nullptr; // its screen, for where the buttons stand
    double fillRate_;
    double loadSeconds_;
    std::mt19937 random_;
    double now_ = 0;
    std::vector<Pending> pending_;
    std::optional<Card> card_;
    Closed closed_;
    std::set<int> fingers_; // went down on the card
    bool bannerVisible_ = false;
};

} // namespace drovix
