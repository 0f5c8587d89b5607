#pragma once

#include "platform/core/Scene.hpp"
#include "platform/ui/Widgets.hpp"

#include <functional>
#include <string>

namespace drovix {

namespace palette {
inline constexpr Vec4 kScrim{0.02f, 0.03f, 0.06f, 0.82f};
inline constexpr Vec4 kPanel{0.10f, 0.12f, 0.18f, 0.96f};
inline constexpr Vec4 kButton{0.93f, 0.36f, 0.10f, 1.0f};
inline constexpr Vec4 kButtonQuiet{0.22f, 0.26f, 0.36f, 1.0f};
inline constexpr Vec4 kText{1, 1, 1, 1};
inline constexpr Vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr Vec4 kBackdrop{0.05f, 0.08f, 0.14f, 1.0f};
} // namespace palette

// Builds the screens' widgets in a few lines each. Rectangles are in the parent's canvas units; on a
// parent as big as the screen they are drawn for the reference canvas and pinned to its nearest edges
// (RectTransform::pin), so that corners stay in corners on every aspect. An empty rectangle fills the
// parent, and the whole screen when the parent is the screen.
class UiKit {
public:
    explicit UiKit(Scene& scene) : scene_(scene) {}

    GameObject& canvas(std::string name, int sortOrder = 0, GameObject* parent = nullptr);
    // A rectangle with an image; the whole parent when `r` is empty.
    GameObject& panel(GameObject& parent, std::string name, Rect r, Vec4 color, bool active = true);
    Text& label(GameObject& parent, std::string name, Rect r, std::string text, float size,
                Vec4 color = palette::kText, TextAlign align = TextAlign::Centre);
    Button& button(GameObject& parent, std::string name, Rect r, std::string caption, std::function<void()> onClick,
                   Vec4 color = palette::kButton);
    Slider& slider(GameObject& parent, std::string name, Rect r);
    // A centred box of height `h` with a title, on a full-screen scrim that dims and blocks what is behind.
    // The scrim (the box's parent) is inactive.
    GameObject& dialog(GameObject& parent, const std::string& name, const std::string& title, float h);
    // A part of a screen over the whole parent that holds other widgets and catches no pointer.
    GameObject& group(GameObject& parent, std::string name);
    // `o` slides in from `from` canvas units away, easing out, every time it is shown.
    static void slideIn(GameObject& o, Vec2 from);
    // A rounded box NAME+"Box" with a caption on the left and a number on the right; returns the number.
    Text& counter(GameObject& parent, const std::string& name, Rect r, const std::string& caption,
                  std::string valueName);

    // Gives `o` its rectangle as the builders above do.
    static void layout(GameObject& o, Rect r);

private:
    Scene& scene_;
};

} // namespace drovix
