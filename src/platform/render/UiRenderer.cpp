#include "platform/render/UiRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Icons.hpp"
#include "platform/services/AdCards.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace drovix {

namespace {

// A radial fill is cut at a "diamond angle": 0..4 clockwise from the top, monotonic in the true angle
// and cheap to compute per pixel. 4 or more: no cut.
constexpr float kWholeTurn = 4.0f;

float diamondAngle(float up, float right) {
    const float sum = std::abs(up) + std::abs(right);
    if (sum <= 0) return 0;
    if (right >= 0) return up >= 0 ? right / sum : 1 - up / sum;
    return up <= 0 ? 2 - right / sum : 3 + up / sum;
}

float radialCut(float fill) {
    if (fill >= 1) return kWholeTurn + 1;
    const float turn = 6.28318530718f * fill;
    return diamondAngle(std::cos(turn), std::sin(turn));
}

constexpr float kPressedLight = 0.25f;
constexpr Vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr Vec4 kSliderFill{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Vec4 kSliderKnob{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kSliderKnobRim{0.05f, 0.05f, 0.08f, 0.55f};
constexpr Vec4 kAdCard{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Vec4 kAdBanner{0.85f, 0.87f, 0.90f, 1.0f};
constexpr Vec4 kAdButton{0.30f, 0.32f, 0.38f, 1.0f};
constexpr Vec4 kAdText{0.95f, 0.95f, 0.95f, 1.0f};

const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vec2 clip = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = topDown(vec4(clip, 0.0, 1.0));
}
)";

// Each kind of quad has its own program: a software renderer runs every line of a fragment shader for
// every pixel, branch or not, so a plain pixel would pay for a shape's outline and a shape for the glyphs'
// texture read. The middle of a large shape is plain; the rest is cut to a rounded rectangle by its
// distance from the edge, and a radial fill also by its angle from the top.
const char* const kPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kGlyphFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
}
)";

// Shapes and radial fills start with this: how much of a rounded rectangle covers the pixel.
const char* const kRounded = R"(
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
out vec4 fragColor;
float rounded() {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    return clamp(0.5 - (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z), 0.0, 1.0);
}
)";

const char* const kShapeFragment = R"(
void main() { fragColor = vec4(vColor.rgb, vColor.a * rounded()); }
)";

const char* const kRadialFragment = R"(
void main() {
    float s = abs(vLocal.x) + abs(vLocal.y) + 1e-6;
    float right = vLocal.x / s;
    float up = -vLocal.y / s;
    float turn = right >= 0.0 ? (up >= 0.0 ? right : 1.0 - up) : (up <= 0.0 ? 2.0 - right : 3.0 + up);
    fragColor = vec4(vColor.rgb, vColor.a * rounded() * step(turn, vShape.w));
}
)";

// Pixels whose centre lies this far inside a shape's straight edge are whole.
constexpr float kEdgeBand = 0.5f;
constexpr float kBlock = 4.0f;          // pixels
constexpr float kLeastMiddle = 2048.0f; // square pixels of a shape's middle worth drawing apart

// Icons: each stroke a quad around it, cut to the stroke's distance; lines and rings have a program
// each, so that neither pays for the other's distance. Rings carry their radius in the texture
// coordinates' second slot; a part of a ring is cut by its angle, its ends rounded.
const char* const kStrokeInputs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
out vec4 fragColor;
void ink(float d) { fragColor = vec4(vColor.rgb, vColor.a * clamp(vUv.x - d + 0.5, 0.0, 1.0)); }
)";

const char* const kLineFragment = R"(
void main() {
    vec2 b = vShape.xy;
    float h = clamp(dot(vLocal, b) / max(dot(b, b), 1e-6), 0.0, 1.0);
    ink(length(vLocal - b * h));
}
)";

const char* const kRingFragment = R"(
void main() {
    float d = abs(length(vLocal) - vUv.y);
    if (vShape.w < 6.283) {
        float a = mod(atan(vLocal.y, vLocal.x) - vShape.z, 6.2831853);
        if (a > vShape.w) {
            vec2 e0 = vUv.y * vec2(cos(vShape.z), sin(vShape.z));
            vec2 e1 = vUv.y * vec2(cos(vShape.z + vShape.w), sin(vShape.z + vShape.w));
            d = min(length(vLocal - e0), length(vLocal - e1));
        }
    }
    ink(d);
}
)";

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Descendants of a scroll view are cut to its rectangle.
std::optional<Rect> clipOf(const GameObject& o, const CanvasFit& fit) {
    std::optional<Rect> clip;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->get<ScrollRect>())
            if (const auto* r = p->get<RectTransform>()) clip = intersect(clip, fit.toScreen(r->rect()));
    return clip;
}

Vec4 tinted(const GameObject& o, Vec4 color) {
    const auto* button = o.get<Button>();
    if (!button) return color;
    if (!button->interactable || !button->enabled()) return color * kDisabledTint;
    if (!button->pressed()) return color;
    // Lit: towards white, and a translucent face a little more solid.
    return {glm::mix(Vec3(color), Vec3(1), kPressedLight), std::min(1.0f, color.w + kPressedLight)};
}

// What the object's ancestors do to it: a pressed button draws smaller about its centre with everything
// on it, a lifted card draws higher, a fading panel makes all of it translucent.
struct Look {
    float scale = 1;
    Vec2 about{0, 0};
    float rise = 0; // canvas units
    float alpha = 1;
    Rect apply(const Rect& r) const {
        return {about.x + (r.x - about.x) * scale, about.y + (r.y - about.y) * scale - rise, r.w * scale,
                r.h * scale};
    }
};

Look lookOf(const GameObject& o, double now) {
    Look look;
    bool pressed = false;
    for (const GameObject* a = &o; a; a = a->parent()) {
        if (const auto* b = a->get<Button>(); b && !pressed) {
            pressed = true;
            look.scale = b->pressScale(now);
            look.about = a->get<RectTransform>()->rect().centre();
        }
        if (const auto* lift = a->get<Lift>()) look.rise += lift->height * lift->raised(now);
        if (const auto* fade = a->get<Fade>()) look.alpha *= fade->alpha(now);
    }
    return look;
}

// A lifted shape's shadow: layers growing from inside its edge to outside it, so that their sum fades out
// across the edge; a little below where the shape stands.
constexpr int kShadowLayers = 4;
constexpr float kShadowSpread = 16.0f, kShadowDrop = 8.0f; // canvas units

} // namespace

UiRenderer::UiRenderer(const FontAtlas& font, bool es)
    : font_(font), plain_("ui plain", kVertex, kPlainFragment, es),
      shapes_("ui shapes", kVertex, std::string(kRounded) + kShapeFragment, es),
      radial_("ui radial fills", kVertex, std::string(kRounded) + kRadialFragment, es),
      glyphs_("ui glyphs", kVertex, kGlyphFragment, es),
      lines_("ui lines", kVertex, std::string(kStrokeInputs) + kLineFragment, es),
      rings_("ui rings", kVertex, std::string(kStrokeInputs) + kRingFragment, es) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 4, offsetof(Vertex, shape));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &atlas_);
}

void UiRenderer::layout(Scene& scene, const std::vector<Gui::Label>& labels, const AdCards* cards,
                        const CanvasFit& fit) {
    layers_.clear();
    backdrop_.reset();
    screen_ = fit.toScreen(fit.size);
    now_ = scene.runtime().time().unscaledTime();

    struct Item {
        int order;
        GameObject* object;
    };
    std::vector<Item> items;
    scene.forEachActive([&](GameObject& o) {
        if (o.get<RectTransform>() && UiSystem::visible(o)) items.push_back({UiSystem::sortOrderOf(o), &o});
    });
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& item : items)
        object(*item.object, fit, clipOf(*item.object, fit));

    for (const Gui::Label& label : labels) {
        const Vec2 scale = glm::max(label.scale, Vec2(1e-4f));
        const Rect box{label.rect.x / scale.x, label.rect.y / scale.y, label.rect.w / scale.x,
                       label.rect.h / scale.y};
        TextStyle style;
        style.size = label.style.fontSize;
        style.face = label.style.bold ? FontFace::Bold : FontFace::Regular;
        text(label.text, style, box, label.style.color, std::nullopt, scale, {0, 0});
    }
    if (cards) ads(*cards, fit);
    if (portrait(screen_)) turnNotice(fit);
    vertices_.clear();
    for (const Layer& layer : layers_)
        vertices_.insert(vertices_.end(), layer.vertices.begin(), layer.vertices.end());
}

void UiRenderer::place(Ink ink) {
    if (pending_.empty()) return;
    Vec2 low = pending_.front().position, high = low;
    for (const Vertex& v : pending_) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const Rect cover{low.x, low.y, high.x - low.x, high.y - low.y};
    const auto overlaps = [&](const Rect& r) {
        return r.x < cover.x + cover.w && cover.x < r.x + r.w && r.y < cover.y + cover.h &&
               cover.y < r.y + r.h;
    };
    // The earliest layer of this ink that nothing drawn after it overlaps: joining it keeps the order of
    // every pair of overlapping quads.
    Layer* target = nullptr;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (it->ink == ink) target = &*it;
        if (std::any_of(it->covers.begin(), it->covers.end(), overlaps)) break;
    }
    if (!target) target = &layers_.emplace_back(Layer{ink, {}, {}});
    target->vertices.insert(target->vertices.end(), pending_.begin(), pending_.end());
    target->covers.push_back(cover);
    pending_.clear();
}

const GlProgram& UiRenderer::program(Ink ink) const {
    switch (ink) {
    case kShapes:
        return shapes_;
    case kRadial:
        return radial_;
    case kGlyphs:
        return glyphs_;
    case kLines:
        return lines_;
    case kRings:
        return rings_;
    default:
        return plain_;
    }
}

void UiRenderer::draw() {
    drawCalls_ = 0;
    if (backdrop_) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(backdrop_->x, backdrop_->y, backdrop_->z, backdrop_->w);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (vertices_.empty()) return;

    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GlProgram* p : {&plain_, &shapes_, &radial_, &glyphs_, &lines_, &rings_}) {
        p->use();
        p->set("uScreen", screen_);
    }
    glyphs_.set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    GLint first = 0;
    for (const Layer& layer : layers_) {
        program(layer.ink).use();
        // Blending an opaque quad gives its own colour: writing it is cheaper than reading what is under it.
        if (layer.ink == kSolid) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        const auto count = static_cast<GLint>(layer.vertices.size());
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::object(GameObject& o, const CanvasFit& fit, const std::optional<Rect>& clip) {
    const Look look = lookOf(o, now_);
    const Rect laid = look.apply(o.get<RectTransform>()->rect());
    const Rect r = fit.toScreen(laid);
    const Vec4 fade{1, 1, 1, look.alpha};
    if (const auto* lift = o.get<Lift>(); lift && lift->enabled()) {
        const float raised = lift->raised(now_);
        const float darkest = lift->shadow.w * raised;
        const Vec4 layer = Vec4(Vec3(lift->shadow), 1 - std::pow(1 - darkest, 1.0f / kShadowLayers)) * fade;
        for (int i = 0; i < kShadowLayers; ++i) {
            const float grow = kShadowSpread * (static_cast<float>(i) / (kShadowLayers - 1) - 0.5f);
            const Rect ground{laid.x - grow, laid.y + lift->height * raised + kShadowDrop - grow,
                              laid.w + 2 * grow, laid.h + 2 * grow};
            shape(fit.toScreen(ground), layer, std::max(0.0f, lift->cornerRadius + grow) * fit.scale, clip);
        }
    }
    if (const auto* image = o.get<Image>(); image && image->enabled()) {
        const Vec4 color = tinted(o, image->color) * fade;
        const float radius = image->sprite == "circle" ? std::min(r.w, r.h) * 0.5f
                                                       : image->cornerRadius * fit.scale * look.scale;
        const float f = image->fillAmount();
        if (image->rim) shape({r.x, r.y - 2 * fit.scale, r.w, r.h}, *image->rim * fade, radius, clip);
        const std::span<const Stroke> strokes = iconStrokes(image->sprite);
        if (image->sprite == "gauge") {
            // A dial's arc, its fill amount of the way round from the lower left.
            const Stroke dial[] = {{{0.5f, 0.5f}, {0.5f, 0.5f}, 0.46f, 0.05f, 150, 240, 0.3f},
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, 0.46f, 0.05f, 150, 240 * f, 1}};
            icon(r, f > 0 ? std::span<const Stroke>(dial) : std::span<const Stroke>(dial, 1), color, clip);
        } else if (!strokes.empty()) {
            icon(r, strokes, color, clip);
        } else if (image->outline > 0) {
            outline(r, color, radius, image->outline * fit.scale * look.scale, clip);
        } else {
            switch (image->fillMethod) {
            case FillMethod::None:
                if (image->bottomColor) {
                    gradient(r, color, tinted(o, *image->bottomColor) * fade, radius, clip);
                } else {
                    shape(r, color, radius, clip);
                }
                break;
            case FillMethod::Horizontal: {
                const Rect part{r.x, r.y, r.w * f, r.h};
                if (f > 0) shape(r, color, radius, clip, 1, &part);
                break;
            }
            case FillMethod::Vertical: {
                const Rect part{r.x, r.y + r.h * (1 - f), r.w, r.h * f};
                if (f > 0) shape(r, color, radius, clip, 1, &part);
                break;
            }
            case FillMethod::Radial:
                if (f > 0) shape(r, color, radius, clip, f);
                break;
            }
        }
    }
    if (const auto* slider = o.get<Slider>(); slider && slider->enabled()) {
        const float range = slider->maxValue - slider->minValue;
        const float t = range > 0 ? (slider->value() - slider->minValue) / range : 0.0f;
        const float inset = r.h * 0.2f;
        const Rect track{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
        const Rect filled{track.x, track.y, track.w * t, track.h};
        if (t > 0) shape(track, kSliderFill * fade, track.h * 0.5f, clip, 1, &filled);
        const float knob = r.h * 1.15f;
        const Rect knobRect{track.x + track.w * t - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob};
        shape(knobRect, kSliderKnobRim * fade, knob * 0.5f, clip);
        const float rim = knob * 0.1f;
        shape({knobRect.x + rim, knobRect.y + rim, knob - 2 * rim, knob - 2 * rim}, kSliderKnob * fade,
              knob * 0.5f - rim, clip);
    }
    if (const auto* t = o.get<Text>(); t && t->enabled() && !t->text.empty()) {
        const auto* count = o.get<CountUp>();
        const std::string& written = count ? count->shown(t->text) : t->text;
        TextStyle style;
        style.size = t->fontSize;
        style.face = t->bold ? FontFace::Bold : FontFace::Regular;
        style.align = t->align;
        style.centreVertically = true;
        style.wrap = true;
        const Rect box = o.get<RectTransform>()->rect();
        style.size = fitTextSize(font_, written, style, box);
        const float k = fit.scale * look.scale;
        text(written, style, box, t->color * fade, clip, Vec2(k),
             (look.about * (1 - look.scale) - Vec2(0, look.rise)) * fit.scale);
    }
}

void UiRenderer::turnNotice(const CanvasFit& fit) {
    shape({0, 0, screen_.x, screen_.y}, kAdCard, 0, std::nullopt);
    const float middle = fit.size.y * 0.5f, side = std::min(fit.size.x * 0.4f, 260.0f);
    const Rect art{(fit.size.x - side) * 0.5f, middle - side - 40, side, side};
    icon(fit.toScreen(art), iconStrokes("turn"), kAdText, std::nullopt);
    caption("TURN YOUR PHONE", {40, middle, fit.size.x - 80, 120}, 72, fit);
    caption("Drovix is played sideways.", {40, middle + 130, fit.size.x - 80, 160}, 40, fit, FontFace::Regular);
}

void UiRenderer::caption(const std::string& s, const Rect& box, float size, const CanvasFit& fit, FontFace face) {
    TextStyle style;
    style.size = size;
    style.face = face;
    style.align = TextAlign::Centre;
    style.centreVertically = true;
    style.wrap = true;
    style.size = fitTextSize(font_, s, style, box);
    text(s, style, box, kAdText, std::nullopt, Vec2(fit.scale), {0, 0});
}

void UiRenderer::ads(const AdCards& cards, const CanvasFit& fit) {
    const CanvasArea screen = fit.area();
    if (cards.bannerVisible()) {
        const Rect banner = AdCards::bannerRect(screen);
        shape(fit.toScreen(banner), kAdBanner, 0, std::nullopt);
        caption("Advertisement", banner, 20, fit);
    }
    const AdCards::Card* card = cards.card();
    if (!card) return;
    shape({0, 0, screen_.x, screen_.y}, kAdCard, 0, std::nullopt);
    const bool video = card->kind == AdCards::Kind::Video;
    caption(video ? "VIDEO AD" : "ADVERTISEMENT", {0, 280, fit.size.x, 120}, 72, fit);
    if (card->secondsLeft > 0) {
        const int seconds = static_cast<int>(std::ceil(card->secondsLeft));
        caption((video ? "Ends in " : "Close in ") + std::to_string(seconds) + " s",
                {0, 420, fit.size.x, 60}, 32, fit);
    }
    if (card->closable) {
        const Rect button = AdCards::closeButton(screen);
        shape(fit.toScreen(button), kAdButton, 40 * fit.scale, std::nullopt);
        caption("X", button, 40, fit);
    }
    if (card->skippable) {
        const Rect button = AdCards::skipButton(screen);
        shape(fit.toScreen(button), kAdButton, 16 * fit.scale, std::nullopt);
        caption("SKIP", button, 34, fit);
    }
}

void UiRenderer::shape(const Rect& r, Vec4 color, float radius, const std::optional<Rect>& clip,
                       float radialFill, const Rect* part) {
    if (color.w <= 0 || r.w <= 0 || r.h <= 0) return;
    const Rect& drawn = part ? *part : r;
    const Vec2 centre = r.centre();
    const Vec4 s{r.w * 0.5f, r.h * 0.5f, std::min({radius, r.w * 0.5f, r.h * 0.5f}), radialCut(radialFill)};
    // A plain opaque rectangle over the whole window hides everything before it: clearing to its colour
    // gives the same pixels for a fraction of the cost of shading and blending every one of them.
    const bool wholeWindow = r.x <= 0 && r.y <= 0 && r.x + r.w >= screen_.x && r.y + r.h >= screen_.y;
    if (wholeWindow && !part && !clip && s.z <= 0 && radialFill >= 1 && color.w >= 1) {
        layers_.clear();
        backdrop_ = color;
        return;
    }
    // The piece of the shape between two corners, as far as it is drawn.
    const auto piece = [&](float x0, float y0, float x1, float y1) {
        x0 = std::max(x0, drawn.x), y0 = std::max(y0, drawn.y);
        x1 = std::min(x1, drawn.x + drawn.w), y1 = std::min(y1, drawn.y + drawn.h);
        if (x1 <= x0 || y1 <= y0) return;
        quad({x0, y0, x1 - x0, y1 - y0}, {0, 0}, {0, 0}, color, Vec2(x0, y0) - centre, Vec2(x1, y1) - centre,
             s, clip);
    };
    if (radialFill < 1) {
        piece(r.x, r.y, r.x + r.w, r.y + r.h);
        place(kRadial);
        return;
    }
    // The software renderer shades a block of 4 x 4 pixels at a time, all of it wherever a triangle
    // touches it: a large shape's whole middle, on whole blocks, is cut out and drawn plain; its rim and
    // corners (and all of a small shape) are cut to the rounded outline.
    const float band = std::min(kEdgeBand, std::min(r.w, r.h) * 0.5f), corner = std::max(s.z, band);
    const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    // The larger of the two arms of the cross that is whole: inside the rim and clear of the corners.
    const bool across = (r.w - 2 * band) * (r.h - 2 * corner) > (r.w - 2 * corner) * (r.h - 2 * band);
    const auto up = [](float v) { return std::ceil(v / kBlock) * kBlock; };
    const auto down = [](float v) { return std::floor(v / kBlock) * kBlock; };
    const float a0 = up(x0 + (across ? band : corner)), a1 = down(x1 - (across ? band : corner));
    const float b0 = up(y0 + (across ? corner : band)), b1 = down(y1 - (across ? corner : band));
    if ((a1 - a0) * (b1 - b0) < kLeastMiddle) {
        piece(x0, y0, x1, y1);
        place(kShapes);
        return;
    }
    piece(a0, b0, a1, b1);
    place(color.w >= 1 ? kSolid : kPlain);
    piece(x0, y0, x1, b0);
    piece(x0, b1, x1, y1);
    piece(x0, b0, a0, b1);
    piece(a1, b0, x1, b1);
    place(kShapes);
}

void UiRenderer::gradient(const Rect& r, Vec4 top, Vec4 bottom, float radius, const std::optional<Rect>& clip) {
    if (r.w <= 0 || r.h <= 0) return;
    const Vec2 centre = r.centre();
    const Vec4 s{r.w * 0.5f, r.h * 0.5f, std::min({radius, r.w * 0.5f, r.h * 0.5f}), radialCut(1)};
    quad(r, {0, 0}, {0, 0}, top, Vec2(r.x, r.y) - centre, Vec2(r.x + r.w, r.y + r.h) - centre, s, clip);
    // The quad's lower corners take the bottom colour (a quad cut off by its clip has none).
    if (pending_.empty()) return;
    const float lowest = pending_.back().position.y;
    for (Vertex& v : pending_)
        if (v.position.y >= lowest) v.color = bottom;
    place(kShapes);
}

// Bands along the straight sides, and in each corner's square a ring about the rounding's centre, cut to
// the square so that nothing is drawn twice.
void UiRenderer::outline(const Rect& r, Vec4 color, float radius, float width,
                         const std::optional<Rect>& clip) {
    radius = std::clamp(radius, width, std::min(r.w, r.h) * 0.5f);
    const float right = r.x + r.w, bottom = r.y + r.h;
    for (const Rect& side : {Rect{r.x + radius, r.y, r.w - 2 * radius, width},
                             Rect{r.x + radius, bottom - width, r.w - 2 * radius, width},
                             Rect{r.x, r.y + radius, width, r.h - 2 * radius},
                             Rect{right - width, r.y + radius, width, r.h - 2 * radius}})
        shape(side, color, 0, clip);
    const Vec2 ring{width * 0.5f, radius - width * 0.5f}; // half its width, its radius
    for (const bool atRight : {false, true})
        for (const bool atBottom : {false, true}) {
            const Vec2 centre{atRight ? right - radius : r.x + radius,
                              atBottom ? bottom - radius : r.y + radius};
            const Rect square{atRight ? centre.x : r.x, atBottom ? centre.y : r.y, radius, radius};
            const Vec2 low{square.x, square.y};
            quad(square, ring, ring, color, low - centre, low + radius - centre,
                 {0, 0, 0, glm::radians(360.0f)}, intersect(clip, square));
        }
    place(kRings);
}

void UiRenderer::icon(const Rect& r, std::span<const Stroke> strokes, Vec4 color,
                      const std::optional<Rect>& clip) {
    if (color.w <= 0 || r.w <= 0 || r.h <= 0) return;
    // The icon's unit box is the largest square centred in the rectangle.
    const float side = std::min(r.w, r.h);
    const Vec2 origin = r.centre() - Vec2(side * 0.5f);
    Ink run = kLines;
    for (const Stroke& s : strokes) {
        // Each run of lines or of rings is placed at once, so that the strokes keep their order.
        const Ink ink = s.radius > 0 ? kRings : kLines;
        if (ink != run) place(run);
        run = ink;
        const Vec2 a = origin + s.a * side, b = origin + s.b * side;
        const float half = s.width * side * 0.5f, radius = s.radius * side;
        const Vec2 reach = Vec2(half + radius + 1.0f);
        const Vec2 low = glm::min(a, b) - reach, high = glm::max(a, b) + reach;
        const Vec4 shape{b - a, glm::radians(s.from), glm::radians(s.sweep)};
        const Vec4 shade{Vec3(color) * s.shade, color.w};
        quad({low.x, low.y, high.x - low.x, high.y - low.y}, {half, radius}, {half, radius}, shade, low - a,
             high - a, shape, clip);
    }
    place(run);
}

void UiRenderer::text(const std::string& s, const TextStyle& style, const Rect& box, Vec4 color,
                      const std::optional<Rect>& clip, Vec2 scale, Vec2 offset) {
    if (color.w <= 0) return;
    for (const GlyphQuad& g : layoutText(font_, s, style, box)) {
        const Rect r{offset.x + g.rect.x * scale.x, offset.y + g.rect.y * scale.y, g.rect.w * scale.x,
                     g.rect.h * scale.y};
        quad(r, g.uv0, g.uv1, color, {0, 0}, {0, 0}, Vec4(0), clip);
    }
    place(kGlyphs);
}

void UiRenderer::quad(Rect r, Vec2 uv0, Vec2 uv1, Vec4 color, Vec2 local0, Vec2 local1, Vec4 s,
                      const std::optional<Rect>& clip) {
    if (clip) {
        // Cut the quad to the clip rectangle, carrying the texture and shape coordinates along.
        const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
        const float x1 = std::min(r.x + r.w, clip->x + clip->w), y1 = std::min(r.y + r.h, clip->y + clip->h);
        if (x1 <= x0 || y1 <= y0) return;
        const auto lerp = [&](Vec2 a, Vec2 b, float x, float y) {
            return Vec2(a.x + (b.x - a.x) * (x - r.x) / r.w, a.y + (b.y - a.y) * (y - r.y) / r.h);
        };
        const Vec2 uvA = lerp(uv0, uv1, x0, y0), uvB = lerp(uv0, uv1, x1, y1);
        const Vec2 lA = lerp(local0, local1, x0, y0), lB = lerp(local0, local1, x1, y1);
        uv0 = uvA, uv1 = uvB, local0 = lA, local1 = lB;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    const Vertex tl{{r.x, r.y}, uv0, color, local0, s};
    const Vertex tr{{r.x + r.w, r.y}, {uv1.x, uv0.y}, color, {local1.x, local0.y}, s};
    const Vertex bl{{r.x, r.y + r.h}, {uv0.x, uv1.y}, color, {local0.x, local1.y}, s};
    const Vertex br{{r.x + r.w, r.y + r.h}, uv1, color, local1, s};
    pending_.insert(pending_.end(), {tl, tr, br, tl, br, bl});
}

} // namespace drovix
