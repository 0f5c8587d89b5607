#include "scenes/UiKit.hpp"

#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"

#include <algorithm>

namespace drovix {

namespace {
constexpr float kSlideTime = 0.2f; // seconds: a panel is in place before it is read

// Whether the object's rectangle is the whole screen (or its safe area), as a canvas is.
bool spansScreen(const GameObject* o) {
    for (; o; o = o->parent()) {
        const auto* r = o->get<RectTransform>();
        if (!r) return true;
        if (r->bleed) return true;
        if (r->anchorMin != Vec2(0) || r->anchorMax != Vec2(1) || r->offsetMin != Vec2(0) ||
            r->offsetMax != Vec2(0))
            return false;
    }
    return true;
}

} // namespace

void UiKit::layout(GameObject& o, Rect r) {
    auto& rt = o.add<RectTransform>();
    const bool onScreen = spansScreen(o.parent());
    if (r.w <= 0 || r.h <= 0) {
        rt.fill();
        // What fills the screen fills it to the edges, under the notch too.
        rt.bleed = onScreen;
    } else if (onScreen) {
        rt.pin(r);
    } else {
        rt.place(r.x, r.y, r.w, r.h);
    }
}

GameObject& UiKit::canvas(std::string name, int sortOrder, GameObject* parent) {
    GameObject& o = scene_.create(std::move(name), parent);
    o.add<Canvas>().sortOrder = sortOrder;
    o.add<RectTransform>().fill();
    return o;
}

GameObject& UiKit::panel(GameObject& parent, std::string name, Rect r, Vec4 color, bool active) {
    GameObject& o = scene_.create(std::move(name), &parent);
    layout(o, r);
    o.add<Image>().color = color;
    o.setActive(active);
    return o;
}

Text& UiKit::label(GameObject& parent, std::string name, Rect r, std::string text, float size, Vec4 color,
                   TextAlign align) {
    GameObject& o = scene_.create(std::move(name), &parent);
    layout(o, r);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

Button& UiKit::button(GameObject& parent, std::string name, Rect r, std::string caption,
                      std::function<void()> onClick, Vec4 color) {
    GameObject& o = panel(parent, name, r, color);
    o.get<Image>()->cornerRadius = 14;
    auto& b = o.add<Button>();
    b.onClick = std::move(onClick);
    // Bold capitals are about 0.7 em wide: the caption shrinks to fit the button's width.
    const float fit = r.w * 0.88f / (0.7f * static_cast<float>(std::max<std::size_t>(caption.size(), 1)));
    if (!caption.empty()) label(o, name + "_Text", {}, std::move(caption), std::min(r.h * 0.42f, fit)).bold = true;
    return b;
}

Slider& UiKit::slider(GameObject& parent, std::string name, Rect r) {
    GameObject& o = panel(parent, std::move(name), r, palette::kButtonQuiet);
    o.get<Image>()->cornerRadius = r.h * 0.5f;
    return o.add<Slider>();
}

GameObject& UiKit::dialog(GameObject& parent, const std::string& name, const std::string& title, float h) {
    GameObject& scrim = panel(parent, name, {}, palette::kScrim, false);
    GameObject& box = panel(scrim, name + "_Box", {390, 400 - h / 2, 500, h}, palette::kPanel);
    box.get<Image>()->cornerRadius = 22;
    slideIn(box, {0, 40});
    label(box, name + "_Title", {20, 24, 460, 60}, title, 38, palette::kGold).bold = true;
    return box;
}

GameObject& UiKit::group(GameObject& parent, std::string name) {
    GameObject& o = scene_.create(std::move(name), &parent);
    o.add<RectTransform>().fill();
    return o;
}

void UiKit::slideIn(GameObject& o, Vec2 from) {
    auto& slide = o.add<Animation>();
    slide.clips["In"] = {{{0.0f, {from.x, from.y, 0}, Vec3(1)}, {kSlideTime, Vec3(0), Vec3(1)}}, false, Animation::Ease::Out};
    slide.playOnEnable = "In";
}

Text& UiKit::counter(GameObject& parent, const std::string& name, Rect r, const std::string& caption,
                     std::string valueName) {
    GameObject& box = panel(parent, name + "Box", r, palette::kPanel);
    box.get<Image>()->cornerRadius = r.h * 0.5f;
    label(box, name + "Caption", {18, 0, r.w * 0.42f, r.h}, caption, 24, palette::kGold, TextAlign::Left);
    return label(box, std::move(valueName), {r.w * 0.46f, 0, r.w * 0.48f, r.h}, "0", 30, palette::kText,
                 TextAlign::Right);
}

} // namespace drovix
