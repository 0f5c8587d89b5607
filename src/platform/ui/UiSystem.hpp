#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/Widgets.hpp"

#include <functional>
#include <map>
#include <vector>

namespace drovix {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel }; // Cancel: the finger lets go without a click
    Kind kind;
    int finger;
    Vec2 position; // canvas units
};

// Routes pointers to the topmost widget under them in the input phase of the frame: button clicks and
// held-button down / up, slider drags, strip scrolling by dragging.
class UiSystem : public System {
  public:
    void push(const PointerEvent& e) { queue_.push_back(e); }
    void onInput(Scene& scene) override;
    void onSceneUnloading(Scene&) override { fingers_.clear(); }

    // The widget object that would receive a pointer at `p`, or null (nothing, or a plain image on top).
    GameObject* receiverAt(Scene& scene, Vec2 p) const;
    // Whether the object is drawn: active, and no canvas above it switched off.
    static bool visible(const GameObject& object);
    // Where a pointer hits the object: its rectangle, grown to a finger's size for a button.
    static Rect hitRect(const GameObject& object);
    // The sort order of the nearest canvas above the object; higher orders are drawn and hit on top.
    static int sortOrderOf(const GameObject& object);
    // Where a finger touches the object (which has a RectTransform): its centre, once the scroll views it
    // sits in have brought it into view.
    static Vec2 touchPoint(const GameObject& object);
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

    // Something above the game (a full-screen ad card) that takes pointers first; true = consumed. It may
    // turn an event into a Cancel.
    std::function<bool(PointerEvent&)> overlay;

  private:
    struct Finger {
        Ref<GameObject> target;
        Ref<GameObject> scroll;
        Vec2 start{};
        float startPosition = 0;
        bool dragging = false;
    };
    static GameObject* topmostAt(Scene& scene, Vec2 p, bool grown);
    void down(Scene& scene, const PointerEvent& e);
    void move(const PointerEvent& e);
    void up(Scene& scene, const PointerEvent& e);

    std::vector<PointerEvent> queue_;
    std::map<int, Finger> fingers_;
};

} // namespace drovix
