#pragma once

#include "platform/core/Math.hpp"
#include "platform/ui/Widgets.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drovix {

class FontError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class FontFace { Regular = 0, Bold = 1 };

// One glyph of the atlas; metrics in em (multiply by the font size), y down from the baseline.
struct Glyph {
    Vec2 offset{0, 0};
    Vec2 size{0, 0};
    float advance = 0;
    Vec2 uv0{0, 0}, uv1{0, 0};
};

// Signed-distance glyphs of DejaVu Sans and Sans Bold packed into one single-channel texture: sharp at
// any size from one bake.
class FontAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;

    // The two DejaVu files from the first of `folders` that has them; FontError names the package when
    // none has.
    static FontAtlas loadDejaVu(const std::vector<std::filesystem::path>& folders = systemFontFolders());
    static std::vector<std::filesystem::path> systemFontFolders();
    static FontAtlas load(const std::filesystem::path& regular, const std::filesystem::path& bold);

    const Glyph& glyph(FontFace face, char32_t codepoint) const;
    float ascent(FontFace face) const { return metrics_[index(face)].ascent; }
    float lineHeight(FontFace face) const { return metrics_[index(face)].lineHeight; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::size_t glyphCount() const { return glyphs_[0].size() + glyphs_[1].size(); }

  private:
    struct Metrics {
        float ascent = 0, lineHeight = 0;
    };
    static int index(FontFace face) { return static_cast<int>(face); }

    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_[2];
    Metrics metrics_[2];
};

struct TextStyle {
    float size = 28; // em in the layout's units
    FontFace face = FontFace::Regular;
    TextAlign align = TextAlign::Left;
    bool centreVertically = false;
    bool wrap = false;
};

struct GlyphQuad {
    Rect rect;
    Vec2 uv0, uv1;
};

// Places the glyphs of a UTF-8 text inside `box`: lines break at '\n' and, with wrapping, between words
// that would overflow the box's width. Text may overflow the box; it is never clipped here.
std::vector<GlyphQuad> layoutText(const FontAtlas& font, std::string_view utf8, const TextStyle& style,
                                  const Rect& box);

// The size at which the text fits `box`: the style's own where it does, else smaller until no line is
// wider than the box and, on several lines, the lines are no taller than it. A number of any length
// keeps to its label.
float fitTextSize(const FontAtlas& font, std::string_view utf8, TextStyle style, const Rect& box);

std::u32string decodeUtf8(std::string_view utf8);

} // namespace drovix
