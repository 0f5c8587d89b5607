#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <functional>
#include <string>

namespace drovix {

// Reference canvas size; the window scales it to fit without stretching.
inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 800.0f;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // canvas units, y down from the top-left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// A root of UI; switching it off hides and disables everything under it.
class Canvas : public Component {
  public:
    int sortOrder = 0;
};

// Anchored rectangle: anchors are fractions of the parent rectangle, offsets canvas units from them.
// The object's local position (x, y) shifts the rectangle and its children, for slides.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0, 0}, anchorMax{1, 1};
    Vec2 offsetMin{0, 0}, offsetMax{0, 0};

    Rect rect() const;
    // A fixed-size rectangle at (x, y) of the parent, top-left corner.
    RectTransform& place(float x, float y, float w, float h);
    // Stretch over the parent with a margin.
    RectTransform& fill(float margin = 0);
    // A fixed-size rectangle centred on an anchor point of the parent.
    RectTransform& centreOn(Vec2 anchor, float w, float h, Vec2 offset = {0, 0});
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
    std::string sprite; // a procedural sprite of the renderer; empty: a flat rectangle
    FillMethod fillMethod = FillMethod::None;
    float cornerRadius = 0;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

  private:
    float fillAmount_ = 1.0f;
};

class Button : public Component {
  public:
    std::function<void()> onClick;
    std::function<void()> onPointerDown; // held controls: finger down ("In")
    std::function<void()> onPointerUp;   // finger up ("Out")
    bool interactable = true;
    bool pressed() const { return fingers_ > 0; }

  private:
    friend class UiSystem;
    int fingers_ = 0;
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
