/*
 * Creates the interface objects of a scene and gives them a shared look. Most pieces go through
 * layout, which picks one of three placements from the rectangle and from whether the parent
 * covers the screen. Buttons, icons, cards and sliders are panels with more added, and dialogs and
 * counters are put together from those. An object therefore needs its parent before it is laid
 * out, and an empty rectangle means filling that parent.
 */
#include "scenes/UiKit.hpp"

#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"

#include <algorithm>

namespace drovix {

namespace {
constexpr float kSlideTime = 0.2f; // seconds: a panel is in place before it is read

// Whether the object's rectangle is the whole screen (or its safe area), as a canvas is.
bool spansScreen(const GameObject* o) {
    // Climbs until something settles it. A parent that exactly fills its own parent passes the
    // question upwards, one with a smaller or shifted rectangle ends it with false, and running
    // out of rectangles or parents means the screen was reached.
    for (; o; o = o->parent()) {
        const auto* r = o->get<RectTransform>();
        if (!r) return true;
        // No need to climb further: layout sets this flag only where the parent has already passed
        // this same test.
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
    // Asks about the parent, not the object, whose own rectangle is not set yet.
    const bool onScreen = spansScreen(o.parent());
    // One missing dimension is enough to fill the parent, and x and y are then ignored.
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
    // A screen comes in as a fade, not a cut.
    o.add<Fade>().seconds = 0.3f;
    return o;
}

GameObject& UiKit::panel(GameObject& parent, std::string name, Rect r, Vec4 color, bool active) {
    GameObject& o = scene_.create(std::move(name), &parent);
    layout(o, r);
    o.add<Image>().color = color;
    // Set last, once the rectangle and image are in place. Children can still be added to an
    // inactive panel.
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
    // The name is copied, not moved, because the caption's name is built from it further down.
    GameObject& o = panel(parent, name, r, color);
    Image& face = *o.get<Image>();
    face.cornerRadius = 16;
    // Opaque buttons alone get a rim, 30% of the way to white: a channel of 0.5 becomes 0.65.
    if (color.w >= 1) face.rim = Vec4(glm::mix(Vec3(color), Vec3(1), 0.3f), 1);
    auto& b = o.add<Button>();
    b.onClick = std::move(onClick);
    // Bold capitals are about 0.7 em wide: the caption shrinks to fit the button's width.
    const float fit = r.w * 0.88f / (0.7f * static_cast<float>(std::max<std::size_t>(caption.size(), 1)));
    // On a button of 200 by 60, "GO" is limited by the height to 25.2, while a caption of 20
    // characters is limited by the width to about 12.6. The empty rectangle lets the text fill the
    // button, and an empty caption makes no text object.
    if (!caption.empty()) label(o, name + "_Text", {}, std::move(caption), std::min(r.h * 0.42f, fit)).bold = true;
    return b;
}

Button& UiKit::iconButton(GameObject& parent, std::string name, Rect r, std::string sprite, std::string caption,
                          std::function<void()> onClick, Vec4 color) {
    // The empty caption keeps button from adding its own text, which would cover the icon.
    Button& b = button(parent, name, r, "", std::move(onClick), color);
    const float side = std::min(r.w, r.h);
    // The icon alone is centred at 60% of the shorter side: on 100 by 80 it is 48 wide and sits at
    // 26, 16.
    if (caption.empty()) {
        icon(b.gameObject(), name + "_Icon", {(r.w - side * 0.6f) / 2, (r.h - side * 0.6f) / 2, side * 0.6f, side * 0.6f},
             std::move(sprite));
        return b;
    }
    // The art starts 10% down and takes at most half the height, so it ends by 60%, above the
    // caption at 64%. This caption's size follows the height only and does not shrink for long
    // words.
    const float art = std::min(r.w * 0.6f, r.h * 0.5f);
    icon(b.gameObject(), name + "_Icon", {(r.w - art) / 2, r.h * 0.1f, art, art}, std::move(sprite));
    label(b.gameObject(), name + "_Text", {6, r.h * 0.64f, r.w - 12, r.h * 0.3f}, std::move(caption), r.h * 0.2f)
        .bold = true;
    return b;
}

GameObject& UiKit::icon(GameObject& parent, std::string name, Rect r, std::string sprite, Vec4 color) {
    GameObject& o = panel(parent, std::move(name), r, color);
    Image& image = *o.get<Image>();
    image.sprite = std::move(sprite);
    // The icon lies on top of its button, so it must let the pointer through for the button to get
    // the press.
    image.raycastTarget = false;
    return o;
}

GameObject& UiKit::backdrop(GameObject& parent, std::string name, bool active) {
    GameObject& o = panel(parent, std::move(name), {}, palette::kBackdrop, active);
    o.get<Image>()->bottomColor = palette::kBackdropLow;
    return o;
}

GameObject& UiKit::card(GameObject& parent, std::string name, Rect r, bool active) {
    GameObject& o = panel(parent, std::move(name), r, palette::kPanel, active);
    Image& image = *o.get<Image>();
    image.cornerRadius = kCardRadius;
    image.rim = palette::kRim;
    return o;
}

Slider& UiKit::slider(GameObject& parent, std::string name, Rect r) {
    GameObject& o = panel(parent, std::move(name), r, palette::kButtonQuiet);
    o.get<Image>()->cornerRadius = r.h * 0.5f;
    return o.add<Slider>();
}

// Returns the box for the caller to fill, but it is the scrim, its parent, that starts inactive
// and has to be switched on to show the dialog. The box is centred on y = 400: a height of 300
// spans 250 to 550.
GameObject& UiKit::dialog(GameObject& parent, const std::string& name, const std::string& title, float h) {
    GameObject& scrim = panel(parent, name, {}, palette::kScrim, false);
    scrim.add<Fade>();
    GameObject& box = card(scrim, name + "_Box", {390, 400 - h / 2, 500, h});
    slideIn(box, {0, 40});
    label(box, name + "_Title", {20, 24, 460, 60}, title, 38, palette::kGold).bold = true;
    return box;
}

GameObject& UiKit::area(GameObject& parent, std::string name, Rect r) {
    GameObject& o = scene_.create(std::move(name), &parent);
    // Without an image the object draws nothing itself and only gives its children a place.
    layout(o, r);
    return o;
}

GameObject& UiKit::group(GameObject& parent, std::string name) {
    GameObject& o = scene_.create(std::move(name), &parent);
    // Calls fill directly, not layout, so bleed is not turned on here even right under a canvas.
    o.add<RectTransform>().fill();
    return o;
}

void UiKit::slideIn(GameObject& o, Vec2 from) {
    auto& slide = o.add<Animation>();
    // Two keys: the starting offset at time 0 and no offset at the end, with the scale held at 1,
    // so the object comes to rest where it was laid out.
    slide.clips["In"] = {{{0.0f, {from.x, from.y, 0}, Vec3(1)}, {kSlideTime, Vec3(0), Vec3(1)}}, false, Animation::Ease::Out};
    slide.playOnEnable = "In";
}

Text& UiKit::counter(GameObject& parent, const std::string& name, Rect r, const std::string& caption,
                     std::string valueName, std::string sprite) {
    GameObject& box = panel(parent, name + "Box", r, palette::kPanel);
    box.get<Image>()->cornerRadius = r.h * 0.5f;
    const float art = r.h * 0.7f;
    icon(box, name + "Icon", {r.h * 0.15f, r.h * 0.15f, art, art}, std::move(sprite), palette::kGold);
    // The text takes what the icon leaves. For 200 by 60 the art is 42, the text starts at 61 and
    // is 115 wide, which keeps 24 free at the rounded right end.
    const float left = r.h * 0.15f + art + 10, width = r.w - left - r.h * 0.4f;
    label(box, name + "Caption", {left, r.h * 0.08f, width, r.h * 0.3f}, caption, r.h * 0.22f, palette::kGold,
          TextAlign::Right);
    Text& value = label(box, std::move(valueName), {left, r.h * 0.34f, width, r.h * 0.58f}, "0", r.h * 0.46f,
                        palette::kText, TextAlign::Right);
    value.bold = true;
    // Goes on the value's own object, beside the text that is returned to the caller.
    value.gameObject().add<CountUp>();
    return value;
}

} // namespace drovix
