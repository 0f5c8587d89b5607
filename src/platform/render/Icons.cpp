/*
 * Holds the vector icons as lists of strokes in a unit box and looks them up by name. Each drawing
 * is put together by chaining calls on a Sketch, whose finished strokes are copied into one table.
 * The table is built on the first lookup and kept for the rest of the run. Callers receive views
 * into it, so a lookup after the first allocates no strokes.
 */
#include "platform/render/Icons.hpp"

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace drovix {

namespace {

constexpr float kWeight = 0.085f; // the one stroke weight of every icon

// Builds one icon from lines, rings, arcs and dots.
class Sketch {
  public:
    // Adds a straight stroke; radius 0 is what tells it from a ring. Returning the sketch lets
    // calls be chained, and strokes keep the order of the calls.
    Sketch& line(Vec2 a, Vec2 b) {
        strokes_.push_back({a, b, 0, kWeight});
        return *this;
    }
    // Joins successive points with separate lines, so n points give n - 1 strokes, and one more
    // when closed. Fewer than two points add nothing.
    Sketch& path(std::initializer_list<Vec2> points, bool closed = false) {
        const std::vector<Vec2> p(points);
        for (std::size_t i = 1; i < p.size(); ++i)
            line(p[i - 1], p[i]);
        // With two points the closing line would only retrace the first, so closing needs at least
        // three.
        if (closed && p.size() > 2) line(p.back(), p.front());
        return *this;
    }
    // Angles are in degrees from the right and grow clockwise because y points down: 90 is the
    // bottom and -90 the top. The stroke is centred on `radius`, so its outer edge lies half of
    // kWeight further out.
    Sketch& ring(Vec2 centre, float radius, float from = 0, float sweep = 360) {
        strokes_.push_back({centre, centre, radius, kWeight, from, sweep});
        return *this;
    }
    // A line of no length is just its two round ends, a disc as wide as the stroke. The width is
    // therefore twice the radius, and kWeight plays no part.
    Sketch& dot(Vec2 centre, float radius, float shade = 1) {
        strokes_.push_back({centre, centre, 0, radius * 2, 0, 360, shade});
        return *this;
    }
    // Recolours only the latest stroke, so it must directly follow the call that added it and
    // cannot open a chain.
    Sketch& shaded(float shade) {
        strokes_.back().shade = shade;
        return *this;
    }
    // Returns a copy, so the strokes outlive the temporary Sketch they were chained on.
    std::vector<Stroke> done() const { return strokes_; }

  private:
    std::vector<Stroke> strokes_;
};

// A plate that widens downwards, from 0.40 at y 0.22 to 0.48 at y 0.86, with three ribs across it.
// `bar` adds a line above the plate, the one difference between the brake and the gas.
std::vector<Stroke> pedal(bool bar) {
    Sketch s;
    s.path({{0.30f, 0.22f}, {0.70f, 0.22f}, {0.74f, 0.86f}, {0.26f, 0.86f}}, true);
    for (const float y : {0.42f, 0.56f, 0.70f})
        s.line({0.40f, y}, {0.60f, y});
    if (bar) s.line({0.16f, 0.10f}, {0.84f, 0.10f});
    return s.done();
}

// The two x positions set the direction: a tip left of the back points left, as 0.32 and 0.62 do,
// and 0.70 with 0.36 points right. The tip sits at mid-height, with both arms 0.28 above and below
// it.
std::vector<Stroke> chevron(float tip, float back) {
    return Sketch().path({{back, 0.22f}, {tip, 0.5f}, {back, 0.78f}}).done();
}

// Both versions share the body; to its right goes either a cross or a pair of sound waves.
std::vector<Stroke> speaker(bool muted) {
    Sketch s;
    s.path({{0.14f, 0.38f}, {0.30f, 0.38f}, {0.50f, 0.20f}, {0.50f, 0.80f}, {0.30f, 0.62f}, {0.14f, 0.62f}},
           true);
    if (muted) {
        s.line({0.64f, 0.38f}, {0.86f, 0.62f}).line({0.86f, 0.38f}, {0.64f, 0.62f});
    } else {
        // Starting at -45 and sweeping 90 degrees leaves a quarter arc centred on the right. The
        // two arcs reach x 0.66 and 0.82, about the room the cross takes when muted.
        s.ring({0.50f, 0.50f}, 0.16f, -45, 90).ring({0.50f, 0.50f}, 0.32f, -45, 90);
    }
    return s.done();
}

std::vector<Stroke> star() {
    Sketch s;
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90 so that the first is the top point. Even
        // corners lie on the outer radius and odd ones on the inner, which makes five points.
        const float angle = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 == 0 ? 0.42f : 0.18f;
        // The centre is at y 0.54 rather than 0.5 because a five-pointed star reaches further up
        // than down: its top is at 0.12 and its lowest points near 0.88, which leaves equal
        // margins.
        p.push_back({0.5f + r * std::cos(angle), 0.54f + r * std::sin(angle)});
    }
    // The modulo leads the tenth corner back to the first and closes the outline.
    for (std::size_t i = 0; i < p.size(); ++i)
        s.line(p[i], p[(i + 1) % p.size()]);
    return s.done();
}

std::vector<Stroke> gear() {
    Sketch s;
    s.ring({0.5f, 0.5f}, 0.24f).ring({0.5f, 0.5f}, 0.08f);
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        const Vec2 d{std::cos(angle), std::sin(angle)};
        // Teeth start 0.30 from the centre. The ring's outer edge is at 0.24 + 0.0425 = 0.2825 and
        // a tooth's round end reaches in to 0.2575, so the two overlap without a gap.
        s.line(Vec2(0.5f) + d * 0.30f, Vec2(0.5f) + d * 0.40f);
    }
    return s.done();
}

// std::less<> allows a search by string_view without building a std::string for each lookup.
const std::map<std::string, std::vector<Stroke>, std::less<>>& icons() {
    // Being static, the table is filled once, on the first call, and never changes afterwards.
    // Arcs are placed to meet their neighbours: the handbrake's half ring runs from y 0.30 to
    // 0.54, where its two short lines end, and the padlock's upper half ring stands on the body's
    // top edge at 0.46. The power ring starts at -60 and sweeps 300 degrees, leaving a 60-degree
    // gap centred on the top for its line. The coin's shade falls on the ring alone, since the dot
    // comes before it.
    static const std::map<std::string, std::vector<Stroke>, std::less<>> table = {
        {"gas", pedal(false)},
        {"brake", pedal(true)},
        {"handbrake", Sketch()
                          .ring({0.5f, 0.5f}, 0.40f)
                          .line({0.42f, 0.30f}, {0.42f, 0.72f})
                          .line({0.42f, 0.30f}, {0.52f, 0.30f})
                          .line({0.42f, 0.54f}, {0.52f, 0.54f})
                          .ring({0.52f, 0.42f}, 0.12f, -90, 180)
                          .done()},
        {"nitro", Sketch()
                      .path({{0.50f, 0.08f},
                             {0.74f, 0.44f},
                             {0.72f, 0.70f},
                             {0.50f, 0.90f},
                             {0.28f, 0.70f},
                             {0.26f, 0.44f},
                             {0.40f, 0.30f},
                             {0.50f, 0.08f}})
                      .path({{0.50f, 0.50f}, {0.60f, 0.68f}, {0.50f, 0.80f}, {0.40f, 0.68f}, {0.50f, 0.50f}})
                      .done()},
        {"pause", Sketch().line({0.37f, 0.26f}, {0.37f, 0.74f}).line({0.63f, 0.26f}, {0.63f, 0.74f}).done()},
        {"gear", gear()},
        {"speaker", speaker(false)},
        {"mute", speaker(true)},
        {"coin", Sketch().dot({0.5f, 0.5f}, 0.44f).ring({0.5f, 0.5f}, 0.30f).shaded(0.62f).done()},
        {"star", star()},
        {"padlock", Sketch()
                        .path({{0.24f, 0.46f}, {0.76f, 0.46f}, {0.76f, 0.88f}, {0.24f, 0.88f}}, true)
                        .ring({0.5f, 0.46f}, 0.17f, 180, 180)
                        .dot({0.5f, 0.66f}, 0.06f)
                        .done()},
        {"flag", Sketch()
                     .line({0.26f, 0.12f}, {0.26f, 0.90f})
                     .path({{0.26f, 0.16f}, {0.78f, 0.16f}, {0.78f, 0.54f}, {0.26f, 0.54f}})
                     .line({0.52f, 0.16f}, {0.52f, 0.54f})
                     .line({0.26f, 0.35f}, {0.78f, 0.35f})
                     .done()},
        {"stopwatch", Sketch()
                          .ring({0.5f, 0.57f}, 0.32f)
                          .line({0.5f, 0.57f}, {0.5f, 0.40f})
                          .line({0.5f, 0.57f}, {0.62f, 0.64f})
                          .line({0.5f, 0.25f}, {0.5f, 0.14f})
                          .line({0.40f, 0.12f}, {0.60f, 0.12f})
                          .done()},
        {"swords", Sketch()
                       .line({0.18f, 0.18f}, {0.76f, 0.76f})
                       .line({0.82f, 0.18f}, {0.24f, 0.76f})
                       .line({0.60f, 0.82f}, {0.82f, 0.60f})
                       .line({0.18f, 0.60f}, {0.40f, 0.82f})
                       .done()},
        {"elimination", Sketch()
                            .ring({0.5f, 0.5f}, 0.40f)
                            .line({0.36f, 0.36f}, {0.64f, 0.64f})
                            .line({0.64f, 0.36f}, {0.36f, 0.64f})
                            .done()},
        {"drift", Sketch()
                      .path({{0.52f, 0.16f}, {0.86f, 0.16f}, {0.86f, 0.40f}, {0.52f, 0.40f}}, true)
                      .dot({0.60f, 0.44f}, 0.06f)
                      .dot({0.78f, 0.44f}, 0.06f)
                      .ring({0.90f, 0.96f}, 0.52f, 195, 55)
                      .ring({0.90f, 0.96f}, 0.34f, 190, 50)
                      .done()},
        {"back", chevron(0.32f, 0.62f)},
        {"left", chevron(0.30f, 0.64f)},
        {"right", chevron(0.70f, 0.36f)},
        {"next", chevron(0.68f, 0.38f)},
        {"close", Sketch().line({0.28f, 0.28f}, {0.72f, 0.72f}).line({0.72f, 0.28f}, {0.28f, 0.72f}).done()},
        {"power", Sketch().ring({0.5f, 0.54f}, 0.32f, -60, 300).line({0.5f, 0.12f}, {0.5f, 0.48f}).done()},
        {"restart", Sketch()
                        .ring({0.5f, 0.52f}, 0.32f, -40, 300)
                        .path({{0.70f, 0.08f}, {0.76f, 0.30f}, {0.54f, 0.34f}})
                        .done()},
        {"home", Sketch()
                     .path({{0.14f, 0.50f}, {0.50f, 0.16f}, {0.86f, 0.50f}})
                     .path({{0.26f, 0.42f}, {0.26f, 0.86f}, {0.74f, 0.86f}, {0.74f, 0.42f}})
                     .done()},
        {"car", Sketch()
                    .path({{0.10f, 0.66f},
                           {0.10f, 0.50f},
                           {0.30f, 0.46f},
                           {0.40f, 0.30f},
                           {0.66f, 0.30f},
                           {0.78f, 0.46f},
                           {0.90f, 0.50f},
                           {0.90f, 0.66f},
                           {0.10f, 0.66f}})
                    .ring({0.30f, 0.68f}, 0.08f)
                    .ring({0.70f, 0.68f}, 0.08f)
                    .done()},
        {"shield", Sketch()
                       .path({{0.5f, 0.10f},
                              {0.82f, 0.22f},
                              {0.78f, 0.56f},
                              {0.5f, 0.90f},
                              {0.22f, 0.56f},
                              {0.18f, 0.22f}},
                             true)
                       .path({{0.36f, 0.50f}, {0.47f, 0.62f}, {0.66f, 0.38f}})
                       .done()},
        {"more", Sketch()
                     .dot({0.32f, 0.32f}, 0.11f)
                     .dot({0.68f, 0.32f}, 0.11f)
                     .dot({0.32f, 0.68f}, 0.11f)
                     .dot({0.68f, 0.68f}, 0.11f)
                     .done()},
        {"turn", Sketch()
                     .path({{0.34f, 0.14f}, {0.66f, 0.14f}, {0.66f, 0.86f}, {0.34f, 0.86f}}, true)
                     .dot({0.5f, 0.78f}, 0.03f)
                     .ring({0.5f, 0.5f}, 0.44f, 200, 60)
                     .path({{0.20f, 0.20f}, {0.15f, 0.34f}, {0.29f, 0.36f}})
                     .done()},
        {"cone", Sketch()
                     .path({{0.18f, 0.86f}, {0.82f, 0.86f}})
                     .path({{0.28f, 0.86f}, {0.46f, 0.14f}, {0.54f, 0.14f}, {0.72f, 0.86f}})
                     .line({0.36f, 0.56f}, {0.64f, 0.56f})
                     .done()},
    };
    return table;
}

} // namespace

std::span<const Stroke> iconStrokes(std::string_view name) {
    const auto& table = icons();
    const auto it = table.find(name);
    // An unknown name is no error: the empty span simply gives the caller nothing to loop over.
    if (it == table.end()) return {};
    // The span points into the static table, so it stays valid until the program shuts down and
    // needs no copy.
    return it->second;
}

} // namespace drovix
