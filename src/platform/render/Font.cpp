/*
 * Bakes a regular and a bold font into one atlas of signed distance fields and turns strings into
 * textured quads from it. Glyph measures are stored in ems, so layout only multiplies them by the
 * text size. A string is decoded to code points, broken into lines and then placed; fitTextSize
 * runs the same line breaking beforehand to find a size that suits a box. Fonts that can't be
 * read, are damaged or don't fit the atlas end in a FontError.
 */
#include "platform/render/Font.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace drovix {

namespace {

constexpr float kBakeEm = 40.0f; // pixels per em in the atlas
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// 128 / 5 = 25.6 per pixel, so the value falls from 128 on the outline to 0 five pixels outside
// it, just where the padding ends.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / kPadding;
// Stands in for malformed UTF-8 and for glyphs the font lacks. It must stay inside kRanges,
// because glyph() relies on finding it.
constexpr char32_t kReplacement = U'?';

// Both ends of a range are included.
constexpr std::array<std::pair<char32_t, char32_t>, 4> kRanges{
    {{0x20, 0x7e}, {0xa0, 0xff}, {0x2022, 0x2026}, {0x2190, 0x2193}}};

std::vector<unsigned char> readFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FontError("cannot read the font " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first folder that has the file wins, so the order of the folders matters.
std::filesystem::path findFont(const std::vector<std::filesystem::path>& folders, const char* name) {
    for (const auto& folder : folders)
        if (const auto path = folder / name; std::filesystem::exists(path)) return path;
    std::string looked;
    for (const auto& folder : folders)
        looked += (looked.empty() ? "" : ", ") + folder.string();
    throw FontError(std::string("the font ") + name + " is missing (looked in " + looked +
                    "); install the package fonts-dejavu-core");
}

// Rows of glyphs, left to right, top to bottom.
struct ShelfPacker {
    // Starting at 1 and leaving one pixel between glyphs keeps filtered sampling from picking up a
    // neighbour.
    int x = 1, y = 1, rowHeight = 0;
    bool place(int w, int h, int& outX, int& outY) {
        // The row is full: the next one starts below the tallest glyph placed in this one.
        if (x + w + 1 > FontAtlas::kWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        if (y + h + 1 > FontAtlas::kHeight) return false;
        outX = x;
        outY = y;
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

} // namespace

std::vector<std::filesystem::path> FontAtlas::systemFontFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
            "/usr/local/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF"};
}

FontAtlas FontAtlas::loadDejaVu(const std::vector<std::filesystem::path>& folders) {
    return load(findFont(folders, "DejaVuSans.ttf"), findFont(folders, "DejaVuSans-Bold.ttf"));
}

FontAtlas FontAtlas::load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    FontAtlas atlas;
    atlas.pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    // Shared by both faces, so the bold glyphs continue where the regular ones ended.
    ShelfPacker packer;
    const std::filesystem::path files[2] = {regular, bold};
    for (int face = 0; face < 2; ++face) {
        // Must outlive info, which points into these bytes instead of copying them.
        const std::vector<unsigned char> data = readFont(files[face]);
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
            throw FontError("the font " + files[face].string() + " is damaged");
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // The descent is negative below the baseline, so subtracting it adds to the line height.
        atlas.metrics_[face] = {ascent * scale / kBakeEm, (ascent - descent + gap) * scale / kBakeEm};
        for (const auto& [first, last] : kRanges)
            for (char32_t c = first; c <= last; ++c) {
                const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
                // Index 0 means the font has no such glyph; leaving it out makes glyph() fall back
                // to the replacement. A space is kept for its advance.
                if (index == 0 && c != U' ') continue;
                Glyph g;
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
                g.advance = advance * scale / kBakeEm;
                int w = 0, h = 0, xoff = 0, yoff = 0;
                // Null for a glyph without an outline, such as a space, which then gets only its
                // advance.
                unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, kDistanceScale,
                                                       &w, &h, &xoff, &yoff);
                int px = 0, py = 0;
                if (sdf && packer.place(w, h, px, py)) {
                    // The glyph's rows are w bytes apart but the atlas's are kWidth apart, so they
                    // are copied one by one.
                    for (int row = 0; row < h; ++row)
                        std::copy_n(sdf + row * w, w, atlas.pixels_.begin() + (py + row) * kWidth + px);
                    // From the pen position on the baseline to the bitmap's top-left corner, y
                    // down, so it is negative for parts above the baseline.
                    g.offset = Vec2(static_cast<float>(xoff), static_cast<float>(yoff)) / kBakeEm;
                    g.size = Vec2(static_cast<float>(w), static_cast<float>(h)) / kBakeEm;
                    g.uv0 = {static_cast<float>(px) / kWidth, static_cast<float>(py) / kHeight};
                    g.uv1 = {static_cast<float>(px + w) / kWidth, static_cast<float>(py + h) / kHeight};
                } else if (sdf) {
                    // The bitmap is a raw allocation that the throw would otherwise leak.
                    stbtt_FreeSDF(sdf, nullptr);
                    throw FontError("the glyph atlas is full");
                }
                stbtt_FreeSDF(sdf, nullptr);
                atlas.glyphs_[face][c] = g;
            }
    }
    return atlas;
}

const Glyph& FontAtlas::glyph(FontFace face, char32_t codepoint) const {
    const auto& table = glyphs_[index(face)];
    const auto it = table.find(codepoint);
    return it != table.end() ? it->second : table.at(kReplacement);
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the sequence's length: 0xe2 >> 4 is 0xe, so three
        // bytes. A continuation byte in this place gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        // A bad first byte or a sequence cut off by the end costs one byte and yields one
        // replacement, and decoding resumes at the next byte.
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the first byte's payload and each further byte adds six bits: 0xe2 0x80
        // 0xa2 gives 0x2, then 0x80, then 0x2022.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

namespace {

// Breaks into lines: at newlines, and, wrapping, before a word that would run past `boxWidth`.
std::vector<std::u32string> breakLines(const FontAtlas& font, const std::u32string& text, const TextStyle& style,
                                       float boxWidth) {
    const auto advance = [&](char32_t c) { return font.glyph(style.face, c).advance * style.size; };
    // Begins with one line, so even empty text yields a line.
    std::vector<std::u32string> lines(1);
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        // At the first letter of a word the whole word is measured ahead, so the break falls
        // before it and never inside it.
        if (style.wrap && c != U' ' && (i == 0 || text[i - 1] == U' ' || text[i - 1] == U'\n')) {
            float word = 0;
            for (std::size_t j = i; j < text.size() && text[j] != U' ' && text[j] != U'\n'; ++j)
                word += advance(text[j]);
            // With 80 used in a box of 100, a word of 30 moves down. A word wider than the box
            // stays on an empty line, as breaking there would only add a blank one.
            if (width > 0 && width + word > boxWidth) {
                // Trailing spaces would count in lineWidth and shift centred or right-aligned
                // lines.
                while (!lines.back().empty() && lines.back().back() == U' ')
                    lines.back().pop_back();
                lines.emplace_back();
                width = 0;
            }
        }
        // Drops spaces at the start of later lines; the first line keeps its indent.
        if (c == U' ' && width == 0 && lines.size() > 1 && style.wrap) continue;
        // A run of spaces shows as one: the game's texts space their words widely.
        if (c == U' ' && i > 0 && text[i - 1] == U' ') continue;
        lines.back().push_back(c);
        width += advance(c);
    }
    return lines;
}

float lineWidth(const FontAtlas& font, const std::u32string& line, const TextStyle& style) {
    float w = 0;
    for (const char32_t c : line)
        w += font.glyph(style.face, c).advance * style.size;
    return w;
}

} // namespace

// Only ever shrinks the text. A smaller size can change where lines break, so it measures again
// after each change, up to four times. The style is a copy, so the caller's keeps its size.
float fitTextSize(const FontAtlas& font, std::string_view utf8, TextStyle style, const Rect& box) {
    const std::u32string text = decodeUtf8(utf8);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::vector<std::u32string> lines = breakLines(font, text, style, box.w);
        float widest = 0;
        for (const std::u32string& line : lines)
            widest = std::max(widest, lineWidth(font, line, style));
        const float height = font.lineHeight(style.face) * style.size * static_cast<float>(lines.size());
        float k = widest > box.w && widest > 0 ? box.w / widest : 1.0f;
        // Height counts only for text of several lines; a single line is fitted by width alone.
        if (lines.size() > 1 && height > box.h && height > 0) k = std::min(k, box.h / height);
        if (k >= 1.0f) break;
        // The extra 2% leaves room for rounding: 125 wide in a box of 100 gives k = 0.8, taking
        // size 20 to 15.68.
        style.size *= k * 0.98f;
    }
    return style.size;
}

std::vector<GlyphQuad> layoutText(const FontAtlas& font, std::string_view utf8, const TextStyle& style,
                                  const Rect& box) {
    const std::vector<std::u32string> lines = breakLines(font, decodeUtf8(utf8), style, box.w);

    const float lineHeight = font.lineHeight(style.face) * style.size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float baseline = box.y + font.ascent(style.face) * style.size;
    // A block of 40 in a box of 100 moves down 30; one taller than the box gets a negative shift
    // and sticks out equally above and below.
    if (style.centreVertically) baseline += (box.h - blockHeight) * 0.5f;

    std::vector<GlyphQuad> quads;
    for (const std::u32string& line : lines) {
        const float width = lineWidth(font, line, style);
        float x = box.x;
        if (style.align == TextAlign::Centre) x += (box.w - width) * 0.5f;
        if (style.align == TextAlign::Right) x += box.w - width;
        for (const char32_t c : line) {
            const Glyph& g = font.glyph(style.face, c);
            // Spaces make no quad but still move the pen.
            if (g.size.x > 0)
                quads.push_back({{x + g.offset.x * style.size, baseline + g.offset.y * style.size,
                                  g.size.x * style.size, g.size.y * style.size},
                                 g.uv0,
                                 g.uv1});
            x += g.advance * style.size;
        }
        baseline += lineHeight;
    }
    return quads;
}

} // namespace drovix
