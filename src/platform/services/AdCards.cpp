/*
 * Simulates ad loading and full-screen ads on one clock, which advance() moves forward. load()
 * queues a report with its due time; advance() answers the due ones by chance, then counts down
 * the card that present() put up. While a card is up, pointer() takes the input and ends the card
 * through close(), which hands the result to the callback given to present().
 */
#include "platform/services/AdCards.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"

namespace drovix {

namespace {

class AdCardsClock : public System {
  public:
    explicit AdCardsClock(AdCards& cards) : cards_(cards) {}
    // Unscaled time keeps loads and countdowns going while the game slows or stops its own time.
    void onInput(Scene& scene) override { cards_.advance(scene.runtime().time().unscaledDeltaTime()); }

  private:
    AdCards& cards_;
};

} // namespace

AdCards::AdCards(double fillRate, double loadSeconds, std::uint32_t seed)
    : fillRate_(fillRate), loadSeconds_(loadSeconds), random_(seed) {}

Rect AdCards::closeButton(const CanvasArea& screen) {
    const Rect& s = screen.safe;
    // The offset is the 80 of the button plus a margin of 32: a safe area at x 0 with width 1080
    // puts it at x 968.
    return {s.x + s.w - 112, s.y + 32, 80, 80};
}

Rect AdCards::skipButton(const CanvasArea& screen) {
    const Rect& s = screen.safe;
    return {s.x + s.w - 272, s.y + s.h - 112, 240, 80};
}

Rect AdCards::bannerRect(const CanvasArea& screen) { return {(screen.size.x - 320) / 2, 0, 320, 50}; }

void AdCards::attach(Runtime& runtime, UiSystem& ui, Keyboard& keyboard) {
    runtime_ = &runtime;
    // The clock and both callbacks below refer to this object by address, so it must outlive their
    // use.
    runtime.addSystem<AdCardsClock>(*this);
    ui.overlay = [this](PointerEvent& e) { return pointer(e); };
    keyboard.suspended = [this] { return card_.has_value(); };
}

void AdCards::load(Format, Report report) { pending_.push_back({now_ + loadSeconds_, std::move(report)}); }

void AdCards::present(Format format, const std::string& placement, Closed closed) {
    if (card_) {
        closed(ShowResult::Failed);
        return;
    }
    Card card;
    card.placement = placement;
    if (format == Format::Video) {
        card.kind = Kind::Video;
        card.secondsLeft = kVideoSeconds;
        card.skippable = true;
    } else {
        card.secondsLeft = kInterstitialLock;
    }
    card_ = card;
    closed_ = std::move(closed);
}

void AdCards::advance(float seconds) {
    now_ += seconds;
    // Due reports leave pending_ before the first one runs, because a report may call load() and
    // so grow the vector.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now_) return false;
        due.push_back(std::move(p));
        return true;
    });
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (Pending& p : due)
        p.report(chance(random_) < fillRate_);

    if (!card_ || card_->closable) return;
    card_->secondsLeft -= seconds;
    if (card_->secondsLeft > 0) return;
    card_->secondsLeft = 0;
    card_->closable = true;
    card_->skippable = false;
}

bool AdCards::pointer(PointerEvent& e) {
    // Must be read before the erase below, which forgets a lifted finger even when no card is up.
    const bool mine = fingers_.count(e.finger) != 0;
    if (e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel) fingers_.erase(e.finger);
    if (!card_) return false;
    switch (e.kind) {
    case PointerEvent::Kind::Down:
        fingers_.insert(e.finger);
        return true;
    case PointerEvent::Kind::Move:
        return true;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel:
        break;
    }
    if (!mine) {
        // A finger from before the card lets its control go, but clicks nothing under the card.
        e.kind = PointerEvent::Kind::Cancel;
        return false;
    }
    const CanvasArea screen = runtime_ ? runtime_->state<CanvasArea>() : CanvasArea{};
    if (card_->closable && closeButton(screen).contains(e.position)) {
        close(ShowResult::Finished);
    } else if (card_->skippable && skipButton(screen).contains(e.position)) {
        close(ShowResult::Skipped);
    }
    return true;
}

void AdCards::close(ShowResult result) {
    // Card and callback are cleared before the call, so that the callback can present the next
    // card without being refused.
    card_.reset();
    const Closed closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(result);
}

} // namespace drovix
