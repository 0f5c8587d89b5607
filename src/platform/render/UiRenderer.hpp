#pragma once

#include "platform/render/Font.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/ui/CanvasFit.hpp"
#include "platform/ui/Gui.hpp"

#include <memory>
#include <span>
#include <optional>
#include <vector>

namespace drovix {

class AdCards;
struct Stroke;
class GameObject;
class Scene;

// Draws the UI of a scene (canvases by sort order, each in hierarchy order), the immediate-mode labels,
// and above everything the desktop's ad banner and full-screen ad card. A large shape is cut into its
// plain middle, drawn without blending where it is opaque, and its rim and corners; each kind of quad has
// a program of its own, and quads are gathered into layers of one kind wherever the order of overlapping
// quads allows, so that a screen of buttons and their captions is a few draw calls.
class UiRenderer {
  public:
    UiRenderer(const FontAtlas& font, bool es);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out the frame's UI; then draw() puts it on screen.
    void layout(Scene& scene, const std::vector<Gui::Label>& labels, const AdCards* ads, const CanvasFit& fit);
    void draw();
    // Whether an opaque rectangle covers the whole window, so that nothing drawn before the UI shows.
    bool coversWindow() const { return backdrop_.has_value(); }
    int lastDrawCalls() const { return drawCalls_; }
    long lastTriangles() const { return drawCalls_ > 0 ? static_cast<long>(vertices_.size() / 3) : 0; }

  private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
        Vec2 local; // pixels from the shape's centre
        Vec4 shape; // half size, corner radius, radial cut
    };
    // Opaque and translucent plain quads, rims and corners of rounded shapes (and gradients), radial
    // fills, glyphs, icons' lines and rings.
    enum Ink { kSolid, kPlain, kShapes, kRadial, kGlyphs, kLines, kRings };
    struct Layer {
        Ink ink;
        std::vector<Vertex> vertices;
        std::vector<Rect> covers; // the screen rectangles of its shapes and texts
    };
    const GlProgram& program(Ink ink) const;
    // Moves the pending quads (a part of one shape, or one text) into the layer they can join.
    void place(Ink ink);
    void object(GameObject& o, const CanvasFit& fit, const std::optional<Rect>& clip);
    void ads(const AdCards& cards, const CanvasFit& fit);
    // Over a window taller than wide: a card asking for the phone to be held sideways.
    void turnNotice(const CanvasFit& fit);
    // The screen's own words over a card (an ad's, the notice's): centred in `box` of the canvas, in
    // `size` or less to fit it.
    void caption(const std::string& s, const Rect& box, float size, const CanvasFit& fit,
                 FontFace face = FontFace::Bold);
    void shape(const Rect& r, Vec4 color, float radius, const std::optional<Rect>& clip, float radialFill = 1,
               const Rect* part = nullptr);
    // Only the edge of a rounded rectangle, `width` wide inside it.
    void outline(const Rect& r, Vec4 color, float radius, float width, const std::optional<Rect>& clip);
    void gradient(const Rect& r, Vec4 top, Vec4 bottom, float radius, const std::optional<Rect>& clip);
    void icon(const Rect& r, std::span<const Stroke> strokes, Vec4 color, const std::optional<Rect>& clip);
    // Lays the text out in `box` (layout units) and maps it to pixels by `scale` and `offset`.
    void text(const std::string& s, const TextStyle& style, const Rect& box, Vec4 color,
              const std::optional<Rect>& clip, Vec2 scale, Vec2 offset);
    void quad(Rect r, Vec2 uv0, Vec2 uv1, Vec4 color, Vec2 local0, Vec2 local1, Vec4 shape,
              const std::optional<Rect>& clip);

    const FontAtlas& font_;
    GlProgram plain_, shapes_, radial_, glyphs_, lines_, rings_;
    GLuint vao_ = 0, vbo_ = 0, atlas_ = 0;
    std::vector<Layer> layers_;
    std::vector<Vertex> pending_;
    std::vector<Vertex> vertices_; // the layers one after another, as drawn
    Vec2 screen_{0};
    double now_ = 0; // unscaled seconds, for the buttons' press animation
    std::optional<Vec4> backdrop_; // the colour of the topmost full-window rectangle: a clear, not a quad
    int drawCalls_ = 0;
};

} // namespace drovix
