#include "scenes/UiKit.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

namespace {
void layout(GameObject& o, Rect r) {
    auto& rt = o.add<RectTransform>();
    if (r.w <= 0 || r.h <= 0) {
        rt.fill();
    } else {
        rt.place(r.x, r.y, r.w, r.h);
    }
}
} // namespace

GameObject& UiKit::canvas(std::string name, int sortOrder) {
    GameObject& o = scene_.create(std::move(name));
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
    if (!caption.empty()) label(o, name + "_Text", {}, std::move(caption), r.h * 0.42f).bold = true;
    return b;
}

Slider& UiKit::slider(GameObject& parent, std::string name, Rect r) {
    GameObject& o = panel(parent, std::move(name), r, palette::kButtonQuiet);
    o.get<Image>()->cornerRadius = r.h * 0.5f;
    return o.add<Slider>();
}

} // namespace drovix
