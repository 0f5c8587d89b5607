/*
 * Rebuilds the label list in every rendering phase, scaling each rectangle to screen pixels as it
 * is added.
 */
#include "platform/ui/Gui.hpp"

#include "platform/core/Scene.hpp"

namespace drovix {

void Gui::label(const Rect& rect, std::string text, const GuiStyle& style) {
    labels_.push_back({{rect.x * scale.x, rect.y * scale.y, rect.w * scale.x, rect.h * scale.y},
                       std::move(text),
                       style,
                       scale});
}

void Gui::onRender(Scene& scene) {
    labels_.clear();
    for (GuiBehaviour* behaviour : scene.findObjectsOfType<GuiBehaviour>()) {
        // Reset for each behaviour, so that a scale set by one does not carry over to the next.
        scale = {1, 1};
        behaviour->onGUI(*this);
    }
}

} // namespace drovix
