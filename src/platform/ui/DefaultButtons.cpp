/*
 * Turns keys going down into clicks on panel buttons. Each input phase compares the held keys with
 * those of the frame before, and a fresh press looks up the topmost visible marked panel and runs
 * the handler of its matching button.
 */
#include "platform/ui/DefaultButtons.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"

namespace drovix {

namespace {

const DefaultButtons* topmost(const Scene& scene) {
    const DefaultButtons* top = nullptr;
    int topOrder = 0;
    scene.forEachActive([&](GameObject& o) {
        const auto* marks = o.get<DefaultButtons>();
        if (!marks || !marks->enabled() || !UiSystem::visible(o)) return;
        const int order = UiSystem::sortOrderOf(o);
        // `>=` lets a later object win a tie: of two panels with order 0, the one visited last
        // answers.
        if (!top || order >= topOrder) {
            top = marks;
            topOrder = order;
        }
    });
    return top;
}

void press(const Scene& scene, Ref<Button> DefaultButtons::*which) {
    const DefaultButtons* panel = topmost(scene);
    Button* button = panel ? (panel->*which).get() : nullptr;
    if (!button || !button->enabled() || !button->interactable || !UiSystem::visible(button->gameObject()))
        return;
    if (button->onClick) button->onClick();
}

} // namespace

DefaultButtons& DefaultButtons::mark(GameObject& panel, Button* confirm, Button* back) {
    // Marking a panel again reuses its component and replaces both buttons, while `away` keeps
    // what it had.
    auto& marks = panel.get<DefaultButtons>() ? *panel.get<DefaultButtons>() : panel.add<DefaultButtons>();
    marks.confirm = confirm ? confirm->ref<Button>() : nullptr;
    marks.back = back ? back->ref<Button>() : nullptr;
    return marks;
}

void DefaultButtonKeys::onInput(Scene& scene) {
    const auto* keyboard = scene.runtime().system<Keyboard>();
    if (!keyboard) return;
    // The two keys count as one, so pressing one while the other is held is no new press.
    const bool confirm = keyboard->held("Return") || keyboard->held("KeypadEnter");
    const bool back = keyboard->held("Escape");
    const bool confirmPressed = confirm && !confirmHeld_;
    const bool backPressed = back && !backHeld_;
    confirmHeld_ = confirm;
    backHeld_ = back;
    // Each press searches afresh, so a panel opened by the confirm click already answers a back
    // press in the same frame.
    if (confirmPressed) press(scene, &DefaultButtons::confirm);
    if (backPressed) press(scene, &DefaultButtons::back);
    if (awayPending_) press(scene, &DefaultButtons::away);
    awayPending_ = false;
}

} // namespace drovix
