#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <functional>
#include <optional>
#include <string>

namespace drovix {

// Reference canvas size: screens are designed for it, and the canvas of any screen holds it whole
// (see CanvasFit).
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 800.0f;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // canvas units, y down from the top-left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Grown about its centre to at least `side` on each axis.
    Rect atLeast(float side) const;
};

// The screen as the layout sees it, in canvas units. The window sets it every frame; a run without
// one keeps the reference canvas.
struct CanvasArea {
    Vec2 size{kCanvasWidth, kCanvasHeight};
    Rect safe{0, 0, kCanvasWidth, kCanvasHeight}; // clear of notches and rounded corners
    float minTouch = 0;                           // the least side of a button under a finger
};

// A root of UI; switching it off hides and disables everything under it.
class Canvas : public Component {
  public:
    int sortOrder = 0;
};

// Anchored rectangle: anchors are fractions of the parent rectangle, offsets canvas units from them.
// The object's local position (x, y) shifts the rectangle and its children, for slides.
// The outermost rectangles lie in the screen's safe area. A `bleed` one covers the whole screen, notch
// included, whatever its anchors; its children lie in the safe area again.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0, 0}, anchorMax{1, 1};
    Vec2 offsetMin{0, 0}, offsetMax{0, 0};
    bool bleed = false; // backdrops and dimming

    Rect rect() const;
    // A fixed-size rectangle at (x, y) of the parent, top-left corner.
    RectTransform& place(float x, float y, float w, float h);
    // Stretch over the parent with a margin.
    RectTransform& fill(float margin = 0);
    // A fixed-size rectangle centred on an anchor point of the parent.
    RectTransform& centreOn(Vec2 anchor, float w, float h, Vec2 offset = {0, 0});
    // `r` as drawn on a reference-sized parent, pinned to the parent's nearest edges so that it keeps its
    // distance from them on any aspect: on each axis a rectangle in the first third keeps its start, in
    // the last third its end, in between its centre; one spanning most of the axis stretches with it.
    RectTransform& pin(const Rect& r);
    // `r` as drawn on a reference-sized parent, kept at its distance from the parent's `anchor` point
    // (fractions: {1, 1} the bottom-right corner).
    RectTransform& pinTo(const Rect& r, Vec2 anchor);
};

class Graphic : public Component {
  public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
};

enum class TextAlign { Left, Centre, Right };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 28;
    TextAlign align = TextAlign::Centre;
    bool bold = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
  public:
    std::string sprite; // a procedural sprite of the renderer ("circle", an icon); empty: a rectangle
    std::optional<Vec4> bottomColor; // a vertical gradient from `color` at the top
    std::optional<Vec4> rim;         // a 2-unit lighter edge along the top, as a card's
    FillMethod fillMethod = FillMethod::None;
    float cornerRadius = 0;
    float outline = 0; // when more than 0, only its edge is drawn, this wide (canvas units), as a frame
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

  private:
    float fillAmount_ = 1.0f;
};

// Shows the whole number of its object's text counting up to a new, larger value over half a second,
// as coins credited; the text itself, which scripts read, changes at once. The value it first sees,
// each time it shows, is shown as it is.
class CountUp : public Component {
  public:
    static constexpr float kSeconds = 0.5f;
    void onEnable() override { settled_ = false; }
    void update() override;
    // What to draw: the counting number, or the text as it is.
    std::string shown(const std::string& text) const;

  private:
    long long current() const;
    long long from_ = 0, to_ = 0;
    double since_ = 0; // unscaled seconds
    bool settled_ = false;
};

// Fades its object in (or out), with everything under it, each time it shows: after `delay`, over
// `seconds`, easing out.
class Fade : public Component {
  public:
    float seconds = 0.2f;
    float delay = 0.0f;
    bool out = false;
    void onEnable() override;
    float alpha(double now) const; // `now` in unscaled seconds

  private:
    double shownAt_ = -1;
};

// Raises its object, with everything under it, while `whileShown` is active: `height` canvas units, easing
// out over `seconds`, and back down the same way, a soft `shadow` staying on the ground under it. Only the
// drawing moves: the rectangles, where fingers find things, stay put.
class Lift : public Component {
  public:
    GameObject* whileShown = nullptr;
    float height = 8;
    float seconds = 0.2f;
    float cornerRadius = 0;      // of the shadow, as of the shape lifted
    Vec4 shadow{0, 0, 0, 0.65f}; // as dark as it gets, under the middle of the shape
    void update() override;
    float raised(double now) const; // 0 on the ground to 1 up; `now` in unscaled seconds

  private:
    bool up_ = false;
    float from_ = 0;
    double changedAt_ = -1;
};

class Button : public Component {
  public:
    std::function<void()> onClick;
    std::function<void()> onPointerDown; // held controls: finger down ("In")
    std::function<void()> onPointerUp;   // finger up ("Out")
    bool interactable = true;
    bool pressed() const { return fingers_ > 0; }
    // The size it is drawn at, `now` in unscaled seconds: 94 % at once under a finger, springing back
    // over 120 ms after it lets go.
    float pressScale(double now) const;

  private:
    friend class UiSystem;
    int fingers_ = 0;
    double releasedAt_ = -1; // unscaled seconds
};

class Slider : public Component {
  public:
    float minValue = 0, maxValue = 1;
    std::function<void(float)> onValueChanged;
    float value() const { return value_; }
    // Setting the value notifies the handler, as a drag does. NaN is ignored, here and by the other
    // setters of positions and amounts.
    void setValue(float v);

  private:
    float value_ = 0;
};

// Horizontal scroll of its `content` child; 0 shows the start, 1 the end. Moving it lays the content out.
class ScrollRect : public Component {
  public:
    GameObject* content = nullptr;
    float contentWidth = 0; // canvas units
    float horizontalNormalizedPosition() const { return position_; }
    void setHorizontalNormalizedPosition(float p);
    float offset() const; // canvas units the content is moved left by
    // Scrolls as little as it takes to bring the rectangle (canvas units) into the view.
    void reveal(const Rect& r);

  private:
    float position_ = 0;
};

} // namespace drovix
