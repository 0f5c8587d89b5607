/*
 * Works out where widgets sit and how they look while moving. A rectangle is not stored but
 * derived from anchors, offsets and the nearest RectTransform above whenever it is asked for, so a
 * moved parent carries its children along. Counts, fades, lifts and button presses are likewise
 * computed from a start time and the unscaled clock; the update methods just notice a new target
 * and restart the motion. The fill, slider and scroll setters clamp their value and ignore NaN.
 */
#include "platform/ui/Widgets.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace drovix {

Rect Rect::atLeast(float side) const {
    // Grows around the centre, and only where the side is too short: 20 wide at x 100 with a side
    // of 50 becomes 50 wide at x 85.
    const float gw = std::max(0.0f, side - w), gh = std::max(0.0f, side - h);
    return {x - gw * 0.5f, y - gh * 0.5f, w + gw, h + gh};
}

Rect RectTransform::rect() const {
    const CanvasArea& area = gameObject().scene().runtime().state<CanvasArea>();
    // What an animation moves: the rectangle, with everything under it.
    const Vec3 moved = transform().localPosition();
    // Anchors and offsets play no part for a bleeding rectangle; it covers the whole canvas.
    if (bleed) return {moved.x, moved.y, area.size.x, area.size.y};
    Rect parent = area.safe;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (const auto* r = p->get<RectTransform>()) {
            const Rect pr = r->rect();
            // Children of a bleeding panel are laid out in the safe area, shifted by the panel's
            // own movement, so the background reaches the screen edges while its contents do not.
            parent = r->bleed ? Rect{pr.x + area.safe.x, pr.y + area.safe.y, area.safe.w, area.safe.h} : pr;
            break;
        }
    }
    const float x0 = parent.x + parent.w * anchorMin.x + offsetMin.x;
    const float y0 = parent.y + parent.h * anchorMin.y + offsetMin.y;
    const float x1 = parent.x + parent.w * anchorMax.x + offsetMax.x;
    const float y1 = parent.y + parent.h * anchorMax.y + offsetMax.y;
    // Movement shifts the rectangle but not its size. In a parent 1000 wide at x 0, anchors 0 and
    // 1 with offsets 10 and -10 give x 10 and width 980.
    return {x0 + moved.x, y0 + moved.y, x1 - x0, y1 - y0};
}

RectTransform& RectTransform::place(float x, float y, float w, float h) {
    anchorMin = anchorMax = {0, 0};
    offsetMin = {x, y};
    offsetMax = {x + w, y + h};
    return *this;
}

RectTransform& RectTransform::fill(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
    return *this;
}

RectTransform& RectTransform::centreOn(Vec2 anchor, float w, float h, Vec2 offset) {
    anchorMin = anchorMax = anchor;
    offsetMin = offset - Vec2{w, h} * 0.5f;
    offsetMax = offset + Vec2{w, h} * 0.5f;
    return *this;
}

RectTransform& RectTransform::pinTo(const Rect& r, Vec2 anchor) {
    const Vec2 reference{kCanvasWidth, kCanvasHeight};
    anchorMin = anchorMax = anchor;
    // The rectangle is given on the reference canvas. With anchor x 1, a left edge 100 short of
    // the reference width becomes offset -100 and stays 100 from the right edge of a wider parent.
    offsetMin = Vec2(r.x, r.y) - anchor * reference;
    offsetMax = offsetMin + Vec2(r.w, r.h);
    return *this;
}

RectTransform& RectTransform::pin(const Rect& r) {
    constexpr float kStretch = 0.6f; // of the axis: wider rectangles stretch
    const auto axis = [](float start, float length, float reference, float& aMin, float& aMax, float& oMin,
                         float& oMax) {
        const float centre = start + length * 0.5f;
        if (length >= kStretch * reference) {
            aMin = 0, aMax = 1;
            // Keeps the margins at both ends, so the length takes up all the extra room.
            oMin = start, oMax = start + length - reference;
            return;
        }
        // The third of the axis holding the centre picks the anchor. On a reference of 900, start
        // 700 and length 100 put the centre at 750, so the anchor is 1 and the offsets are -200
        // and -100.
        const float anchor = centre < reference / 3 ? 0.0f : centre > reference * 2 / 3 ? 1.0f : 0.5f;
        aMin = aMax = anchor;
        oMin = start - anchor * reference;
        oMax = oMin + length;
    };
    axis(r.x, r.w, kCanvasWidth, anchorMin.x, anchorMax.x, offsetMin.x, offsetMax.x);
    axis(r.y, r.h, kCanvasHeight, anchorMin.y, anchorMax.y, offsetMin.y, offsetMax.y);
    return *this;
}

namespace {
// The share of a motion done `elapsed` seconds into it, fast at first and settling.
float easedOut(double elapsed, double seconds) {
    const float t = std::clamp(static_cast<float>(elapsed / seconds), 0.0f, 1.0f);
    // Half the time gives 0.75 of the way. A time before the start is clamped to 0.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// A whole number written out in full, or nothing.
std::optional<long long> wholeNumber(const std::string& s) {
    long long v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters or a number too large for the type make the text count as no number.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
} // namespace

void CountUp::update() {
    const auto* text = gameObject().get<Text>();
    const auto value = text ? wholeNumber(text->text) : std::nullopt;
    if (!value || *value == to_) return;
    const double now = time().unscaledTime();
    // The first number and any drop are taken over at once; only a rise is counted through.
    if (!settled_ || *value < to_) {
        from_ = to_ = *value;
        settled_ = true;
        return;
    }
    // Counting on from wherever the count has got to.
    from_ = current();
    // Must follow the call to `current()`, which still needs the old target and start time.
    to_ = *value;
    since_ = now;
}

long long CountUp::current() const {
    const float eased = easedOut(time().unscaledTime() - since_, kSeconds);
    // From 100 to 200, half of `kSeconds` gives 175.
    return from_ + static_cast<long long>(static_cast<double>(to_ - from_) * eased);
}

std::string CountUp::shown(const std::string& text) const {
    const auto value = wholeNumber(text);
    // Other text, or a number `update` has not taken up yet, is shown as it stands.
    if (!value || *value != to_) return text;
    return std::to_string(current());
}

void Fade::onEnable() { shownAt_ = time().unscaledTime(); }

float Fade::alpha(double now) const {
    if (shownAt_ < 0 || seconds <= 0) return out ? 0.0f : 1.0f;
    // During the delay the elapsed time is negative and clamps to 0, so a fade in stays
    // transparent and a fade out stays opaque.
    const float in = easedOut(now - shownAt_ - delay, seconds);
    return out ? 1.0f - in : in;
}

void Lift::update() {
    const bool up = whileShown && whileShown->activeInHierarchy();
    if (up == up_) return;
    // From wherever it has got to, so that a quick change of mind does not jump.
    const double now = time().unscaledTime();
    // Read before `up_` and `changedAt_` change, as `raised` depends on both.
    from_ = raised(now);
    up_ = up;
    changedAt_ = now;
}

float Lift::raised(double now) const {
    const float to = up_ ? 1.0f : 0.0f;
    if (changedAt_ < 0 || seconds <= 0) return to;
    return from_ + (to - from_) * easedOut(now - changedAt_, seconds);
}

float Button::pressScale(double now) const {
    constexpr float kPressed = 0.94f;
    constexpr double kSpringBack = 0.12;
    if (pressed()) return kPressed;
    const double since = now - releasedAt_;
    if (releasedAt_ < 0 || since >= kSpringBack) return 1.0f;
    // Ease-out back: a little past full size before it settles.
    const float t = static_cast<float>(std::max(0.0, since) / kSpringBack);
    const float u = t - 1.0f;
    // Runs from 0 at t = 0 to 1 at t = 1. At t = 0.5 it is 1.0875, which makes the scale about
    // 1.005.
    const float back = 1.0f + 2.7f * u * u * u + 1.7f * u * u;
    return kPressed + (1.0f - kPressed) * back;
}

void Image::setFillAmount(float f) {
    if (!std::isnan(f)) fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    value_ = std::clamp(v, minValue, maxValue);
    // The handler gets the clamped value, and runs even when the value is the same as before.
    if (onValueChanged) onValueChanged(value_);
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    if (std::isnan(p)) return;
    position_ = std::clamp(p, 0.0f, 1.0f);
    // `offset()` reads `position_`, so the position is stored first. Content 1000 wide in a view
    // of 600 at position 0.5 then spans -200 to 800.
    if (auto* r = content ? content->get<RectTransform>() : nullptr) {
        r->anchorMin = {0, 0};
        r->anchorMax = {0, 1};
        r->offsetMin = {-offset(), 0};
        r->offsetMax = {contentWidth - offset(), 0};
    }
}

void ScrollRect::reveal(const Rect& r) {
    const auto* view = gameObject().get<RectTransform>();
    if (!view) return;
    const Rect v = view->rect();
    const float range = contentWidth - v.w;
    if (range <= 0) return;
    // Zero when the rectangle is already in view. In a view from 0 to 600, one from 650 to 750
    // needs a shift of 150; with a range of 400 and no offset yet, the position becomes 0.375.
    const float shift = r.x < v.x ? r.x - v.x : std::max(0.0f, r.x + r.w - (v.x + v.w));
    setHorizontalNormalizedPosition((offset() + shift) / range);
}

float ScrollRect::offset() const {
    const auto* view = gameObject().get<RectTransform>();
    const float visible = view ? view->rect().w : kCanvasWidth;
    // Content narrower than the view stays at offset 0 whatever the position.
    return std::max(0.0f, contentWidth - visible) * position_;
}

} // namespace drovix
