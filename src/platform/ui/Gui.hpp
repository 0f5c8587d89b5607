#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/Widgets.hpp"

#include <string>
#include <vector>

namespace drovix {

struct GuiStyle {
    float fontSize = 14;
    Vec4 color{1, 1, 1, 1};
    bool bold = false;
};

// Immediate-mode drawing: in the rendering phase every live GuiBehaviour draws its labels afresh.
// Rectangles are in screen pixels (y down) after `scale`, which a behaviour sets to draw in its own
// virtual screen; the window draws the list on top of everything else.
class Gui : public System {
  public:
    struct Label {
        Rect rect; // screen pixels
        std::string text;
        GuiStyle style;
        Vec2 scale; // of the glyphs
    };

    Vec2 screenSize{kCanvasWidth, kCanvasHeight};
    Vec2 scale{1, 1};

    void label(const Rect& rect, std::string text, const GuiStyle& style);
    const std::vector<Label>& labels() const { return labels_; }

    void onRender(Scene& scene) override;

  private:
    std::vector<Label> labels_;
};

class GuiBehaviour : public Component {
  public:
    virtual void onGUI(Gui& gui) = 0;
};

} // namespace drovix
