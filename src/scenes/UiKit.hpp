#pragma once

#include "platform/core/Scene.hpp"
#include "platform/ui/Widgets.hpp"

#include <functional>
#include <string>

namespace drovix {

// Dusk: a blue-violet night behind, sunset orange for the one action of a screen, gold for coins and
// rewards, cyan for boosts, red for danger, green for a win.
namespace palette {
inline constexpr Vec4 kScrim{0.0f, 0.0f, 0.02f, 0.60f};
inline constexpr Vec4 kPanel{0.137f, 0.157f, 0.271f, 0.94f}; // cards: #232845
inline constexpr Vec4 kRim{0.30f, 0.33f, 0.52f, 1.0f};      // their lighter top edge
inline constexpr Vec4 kButton{1.0f, 0.478f, 0.102f, 1.0f};   // #ff7a1a
inline constexpr Vec4 kButtonQuiet{0.20f, 0.23f, 0.40f, 1.0f};
inline constexpr Vec4 kText{1, 1, 1, 1};
inline constexpr Vec4 kMuted{0.66f, 0.69f, 0.82f, 1};
inline constexpr Vec4 kGold{1.0f, 0.784f, 0.239f, 1.0f};     // #ffc83d
inline constexpr Vec4 kCyan{0.18f, 0.90f, 0.84f, 1.0f};      // #2ee6d6
inline constexpr Vec4 kRed{1.0f, 0.23f, 0.31f, 1.0f};        // #ff3b4e
inline constexpr Vec4 kGreen{0.24f, 0.86f, 0.52f, 1.0f};     // #3ddc84
inline constexpr Vec4 kBackdrop{0.078f, 0.094f, 0.20f, 1.0f}; // #141833, at the top
inline constexpr Vec4 kBackdropLow{0.122f, 0.137f, 0.314f, 1.0f}; // #1f2350, at the bottom
} // namespace palette

// Builds the screens' widgets in a few lines each. Rectangles are in the parent's canvas units; on a
// parent as big as the screen they are drawn for the reference canvas and pinned to its nearest edges
// (RectTransform::pin), so that corners stay in corners on every aspect. An empty rectangle fills the
// parent, and the whole screen when the parent is the screen.
class UiKit {
public:
    static constexpr float kCardRadius = 18; // canvas units

    explicit UiKit(Scene& scene) : scene_(scene) {}

    GameObject& canvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
    // A rectangle with an image; the whole parent when `r` is empty.
    GameObject& panel(GameObject& parent, std::string name, Rect r, Vec4 color, bool active = true);
    Text& label(GameObject& parent, std::string name, Rect r, std::string text, float size,
                Vec4 color = palette::kText, TextAlign align = TextAlign::Centre);
    Button& button(GameObject& parent, std::string name, Rect r, std::string caption, std::function<void()> onClick,
                   Vec4 color = palette::kButton);
    // A button with an icon (see iconStrokes) and, under it, a short caption where the icon alone could
    // be misread; without one the icon fills the button's middle.
    Button& iconButton(GameObject& parent, std::string name, Rect r, std::string sprite, std::string caption,
                       std::function<void()> onClick, Vec4 color = palette::kButtonQuiet);
    // An icon drawn in `r` that catches no pointer.
    GameObject& icon(GameObject& parent, std::string name, Rect r, std::string sprite, Vec4 color = palette::kText);
    // The night backdrop over the whole screen: a gradient.
    GameObject& backdrop(GameObject& parent, std::string name, bool active = true);
    // An opaque card with its lighter top edge.
    GameObject& card(GameObject& parent, std::string name, Rect r, bool active = true);
    Slider& slider(GameObject& parent, std::string name, Rect r);
    // A centred card of height `h` with a title, on a full-screen scrim that dims what is behind to 60 % and
    // blocks it; it fades and slides in. The scrim (the card's parent) is inactive.
    GameObject& dialog(GameObject& parent, const std::string& name, const std::string& title, float h);
    // A part of a screen over the whole parent that holds other widgets and catches no pointer.
    GameObject& group(GameObject& parent, std::string name);
    // A rectangle with nothing drawn that holds widgets laid out as one (a row that stays a row); the
    // whole parent when `r` is empty.
    GameObject& area(GameObject& parent, std::string name, Rect r);
    // `o` slides in from `from` canvas units away, easing out, every time it is shown.
    static void slideIn(GameObject& o, Vec2 from);
    // A gold chip NAME+"Box": the icon, a small caption over the number; returns the number, which
    // shrinks to fit however long it grows.
    Text& counter(GameObject& parent, const std::string& name, Rect r, const std::string& caption,
                  std::string valueName, std::string sprite = "coin");

    // Gives `o` its rectangle as the builders above do.
    static void layout(GameObject& o, Rect r);

private:
    Scene& scene_;
};

} // namespace drovix
