#include "platform/ui/Widgets.hpp"

#include "platform/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

Rect RectTransform::rect() const {
    Rect parent{0, 0, kCanvasWidth, kCanvasHeight};
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (const auto* r = p->get<RectTransform>()) {
            parent = r->rect();
            break;
        }
    }
    const float x0 = parent.x + parent.w * anchorMin.x + offsetMin.x;
    const float y0 = parent.y + parent.h * anchorMin.y + offsetMin.y;
    const float x1 = parent.x + parent.w * anchorMax.x + offsetMax.x;
    const float y1 = parent.y + parent.h * anchorMax.y + offsetMax.y;
    // What an animation moves: the rectangle, with everything under it.
    const Vec3 moved = transform().localPosition();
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

void Image::setFillAmount(float f) {
    if (!std::isnan(f)) fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    value_ = std::clamp(v, minValue, maxValue);
    if (onValueChanged) onValueChanged(value_);
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    if (std::isnan(p)) return;
    position_ = std::clamp(p, 0.0f, 1.0f);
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
    const float shift = r.x < v.x ? r.x - v.x : std::max(0.0f, r.x + r.w - (v.x + v.w));
    setHorizontalNormalizedPosition((offset() + shift) / range);
}

float ScrollRect::offset() const {
    const auto* view = gameObject().get<RectTransform>();
    const float visible = view ? view->rect().w : kCanvasWidth;
    return std::max(0.0f, contentWidth - visible) * position_;
}

} // namespace drovix
