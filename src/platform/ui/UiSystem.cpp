/*
 * Turns queued pointer events into widget actions. A press looks for its receiver and is recorded
 * by finger, along with a scroll view under the point. Moves then drag the recorded slider or
 * strip, and the release removes the record and may click. Press and release use the same receiver
 * search, so a click needs the finger to end on the button it started on.
 */
#include "platform/ui/UiSystem.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {

constexpr float kDragThreshold = 12.0f; // canvas units a finger moves before a press becomes a drag

void dragSlider(GameObject& object, Vec2 p) {
    auto* slider = object.get<Slider>();
    const auto* r = object.get<RectTransform>();
    if (!slider || !r || r->rect().w <= 0) return;
    const Rect rect = r->rect();
    // A finger past either end holds the slider at that end. With a rectangle at x 100, 200 wide,
    // a finger at 150 gives t = 0.25, which on a slider from 0 to 10 sets 2.5.
    const float t = std::clamp((p.x - rect.x) / rect.w, 0.0f, 1.0f);
    slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
}

} // namespace

Rect UiSystem::hitRect(const GameObject& object) {
    // The object must have a RectTransform, as it is used unchecked.
    const Rect r = object.get<RectTransform>()->rect();
    if (!object.get<Button>()) return r;
    return r.atLeast(object.scene().runtime().state<CanvasArea>().minTouch);
}

int UiSystem::sortOrderOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* c = o->get<Canvas>()) return c->sortOrder;
    return 0;
}

bool UiSystem::visible(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    // Unlike the sort order, which the nearest canvas decides, one disabled canvas anywhere above
    // hides the object.
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* c = o->get<Canvas>(); c && !c->enabled()) return false;
    return true;
}

Vec2 UiSystem::touchPoint(const GameObject& object) {
    const auto& rect = *object.get<RectTransform>();
    // Goes from the innermost scroll view outwards. The rectangle is worked out again at each step
    // and at the end, because revealing it moves the content it sits in.
    for (const GameObject* a = object.parent(); a; a = a->parent())
        if (auto* view = a->get<ScrollRect>()) view->reveal(rect.rect());
    return rect.rect().centre();
}

GameObject* UiSystem::topmostAt(Scene& scene, Vec2 p, bool grown) {
    GameObject* top = nullptr;
    int topOrder = 0;
    scene.forEachActive([&](GameObject& o) {
        const auto* g = o.get<Graphic>();
        const auto* r = o.get<RectTransform>();
        if (!g || !r || !g->raycastTarget || !g->enabled() || !visible(o)) return;
        if (!(grown ? hitRect(o) : r->rect()).contains(p)) return;
        // What a scroll view cuts off is not drawn, and not there to touch.
        for (const GameObject* a = o.parent(); a; a = a->parent())
            if (const auto* view = a->get<RectTransform>();
                view && a->get<ScrollRect>() && !view->rect().contains(p))
                return;
        const int order = sortOrderOf(o);
        // On equal orders the object visited later wins, the same rule the default buttons use to
        // pick a panel.
        if (!top || order >= topOrder) {
            top = &o;
            topOrder = order;
        }
    });
    return top;
}

GameObject* UiSystem::receiverAt(Scene& scene, Vec2 p) const {
    const auto receiverOf = [](GameObject* top) -> GameObject* {
        // Walking up lets a label drawn on a button find that button. The first widget met
        // decides: a button that cannot be clicked, or a scroll view, ends the search with null
        // instead of passing the press further up.
        for (GameObject* o = top; o; o = o->parent()) {
            if (const auto* b = o->get<Button>()) return b->interactable && b->enabled() ? o : nullptr;
            if (o->get<Slider>()) return o;
            if (o->get<ScrollRect>()) return nullptr;
        }
        return nullptr;
    };
    // What is drawn under the finger first; where that takes nothing, a small button's finger-sized margin.
    if (GameObject* drawn = receiverOf(topmostAt(scene, p, false))) return drawn;
    return receiverOf(topmostAt(scene, p, true));
}

void UiSystem::onInput(Scene& scene) {
    // The queue is emptied before any handler runs, so an event pushed by a handler waits for the
    // next call instead of changing the list being walked.
    auto events = std::move(queue_);
    queue_.clear();
    for (PointerEvent& e : events) {
        if (overlay && overlay(e)) continue;
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            down(scene, e);
            break;
        case PointerEvent::Kind::Move:
            move(e);
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            up(scene, e);
            break;
        }
    }
}

void UiSystem::down(Scene& scene, const PointerEvent& e) {
    Finger finger;
    finger.start = e.position;
    GameObject* target = receiverAt(scene, e.position);
    if (target) {
        finger.target = target->ref();
        if (auto* b = target->get<Button>()) {
            // A count rather than a flag: with two fingers on the button, it is let go when the
            // last one lifts.
            b->fingers_++;
            if (b->onPointerDown) b->onPointerDown();
        } else {
            dragSlider(*target, e.position);
        }
    }
    // A press inside a scrolling strip may turn into a drag of the strip.
    scene.forEachActive([&](GameObject& o) {
        const auto* s = o.get<ScrollRect>();
        const auto* r = o.get<RectTransform>();
        // The strip is recorded even if a button took the press, so a swipe can start on a button.
        // Where strips overlap, the last one visited is kept.
        if (s && r && visible(o) && r->rect().contains(e.position)) {
            finger.scroll = o.ref();
            finger.startPosition = s->horizontalNormalizedPosition();
        }
    });
    fingers_[e.finger] = finger;
}

void UiSystem::move(const PointerEvent& e) {
    const auto it = fingers_.find(e.finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    // A slider takes the whole movement, so a strip it sits in does not scroll along.
    if (GameObject* t = f.target.get(); t && t->get<Slider>()) {
        dragSlider(*t, e.position);
        return;
    }
    GameObject* view = f.scroll.get();
    if (!view) return;
    const float dx = e.position.x - f.start.x;
    // Once the threshold is passed the drag lasts until release, even if the finger comes back to
    // its start, and the release then does not click.
    if (!f.dragging && std::abs(dx) < kDragThreshold) return;
    f.dragging = true;
    auto* s = view->get<ScrollRect>();
    const float range = s->contentWidth - view->get<RectTransform>()->rect().w;
    // Measured from where the press began, not from the last move. Content 1000 wide in a view of
    // 600 has a range of 400, so a finger 100 to the left moves the position on by 0.25.
    if (range > 0) s->setHorizontalNormalizedPosition(f.startPosition - dx / range);
}

void UiSystem::up(Scene& scene, const PointerEvent& e) {
    const auto it = fingers_.find(e.finger);
    if (it == fingers_.end()) return;
    // Copied and erased before the callbacks below, so a handler that leads to `fingers_` being
    // cleared does not pull the record away from under this method.
    const Finger f = it->second;
    fingers_.erase(it);
    GameObject* target = f.target.get();
    if (!target) return;
    auto* b = target->get<Button>();
    if (!b) return;
    b->fingers_ = std::max(0, b->fingers_ - 1);
    // The moment from which `Button::pressScale` springs back.
    if (b->fingers_ == 0) b->releasedAt_ = scene.runtime().time().unscaledTime();
    if (b->onPointerUp) b->onPointerUp();
    const bool click = e.kind == PointerEvent::Kind::Up && !f.dragging;
    // A cancelled or dragged press has still had its `onPointerUp`; just the click is left out.
    if (click && b->onClick && receiverAt(scene, e.position) == target) b->onClick();
}

} // namespace drovix
