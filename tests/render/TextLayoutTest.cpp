/*
 * Loads the glyph atlas once and lays text out into quads, which are then measured rather than
 * drawn. One group of tests looks into the atlas itself, at glyph boxes and distance values; the
 * others pass a style and a box to the layout and mostly reduce the quads to their outer bounds,
 * to compare with the box. The fitting test joins two steps: it asks for a size, then lays the
 * text out again at that size to see that it fits.
 */
#include "platform/render/Font.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovix::test {
namespace {

// Loaded on the first call and shared by the tests after it; if loading throws, the next call
// tries again.
const FontAtlas& font() {
    static const FontAtlas atlas = FontAtlas::loadDejaVu();
    return atlas;
}

// Starts inside out, so the first quad sets all four sides; with no quads it stays that way, left
// beyond right. Y grows downwards.
struct Extent {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};
Extent extentOf(const std::vector<GlyphQuad>& quads) {
    Extent e;
    for (const GlyphQuad& q : quads) {
        e.left = std::min(e.left, q.rect.x);
        e.right = std::max(e.right, q.rect.x + q.rect.w);
        e.top = std::min(e.top, q.rect.y);
        e.bottom = std::max(e.bottom, q.rect.y + q.rect.h);
    }
    return e;
}

TEST(GlyphAtlas, HoldsEveryPrintableCharacterOfBothFacesWithoutOverlap) {
    std::vector<Glyph> glyphs;
    // '!' to '~' is 94 characters, so 188 glyphs for the two faces. The space is left out, as it
    // has no ink to give it a size.
    for (const FontFace face : {FontFace::Regular, FontFace::Bold})
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            const Glyph& g = font().glyph(face, c);
            ASSERT_GT(g.size.x, 0.0f) << static_cast<char>(c);
            EXPECT_GT(g.advance, 0.0f);
            EXPECT_TRUE(g.uv0.x >= 0 && g.uv0.y >= 0 && g.uv1.x <= 1 && g.uv1.y <= 1);
            glyphs.push_back(g);
        }
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            // Boxes that share an edge still count as apart. In the message, numbers from 94 on
            // are Bold: 126 is the bold 'A'.
            const Glyph &a = glyphs[i], &b = glyphs[j];
            const bool apart =
                a.uv1.x <= b.uv0.x || b.uv1.x <= a.uv0.x || a.uv1.y <= b.uv0.y || b.uv1.y <= a.uv0.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    // A letter's distance field crosses the edge value somewhere inside its box.
    const Glyph& w = font().glyph(FontFace::Bold, U'W');
    const int x0 = static_cast<int>(w.uv0.x * FontAtlas::kWidth),
              x1 = static_cast<int>(w.uv1.x * FontAtlas::kWidth);
    const int y0 = static_cast<int>(w.uv0.y * FontAtlas::kHeight),
              y1 = static_cast<int>(w.uv1.y * FontAtlas::kHeight);
    int inside = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            inside += font().pixels()[static_cast<std::size_t>(y * FontAtlas::kWidth + x)] > 128;
    EXPECT_GT(inside, 20);
}

TEST(GlyphAtlas, MissingFontNamesThePackage) {
    try {
        FontAtlas::loadDejaVu({"/nonexistent/fonts"});
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts"), std::string::npos) << e.what();
    }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    const Rect box{100, 50, 400, 80};
    TextStyle style;
    style.size = 30;
    style.centreVertically = true;
    for (const TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        style.align = align;
        const Extent e = extentOf(layoutText(font(), "PLAY", style, box));
        // Signed distance from the place that matters: the text should start at 100, be centred on
        // 300 or end at 500.
        const float off = align == TextAlign::Left     ? e.left - box.x
                          : align == TextAlign::Centre ? (e.left + e.right) * 0.5f - (box.x + box.w * 0.5f)
                                                       : e.right - (box.x + box.w);
        EXPECT_NEAR(off, 0.0f, 0.2f * style.size) << static_cast<int>(align); // glyph boxes carry a margin
        EXPECT_NEAR((e.top + e.bottom) * 0.5f, box.y + box.h * 0.5f, 6.0f) << "capitals sit in the middle";
    }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsWordsThatOverflow) {
    TextStyle style;
    style.size = 20;
    const Rect wide{0, 0, 1000, 100};
    const auto two = layoutText(font(), "16.7 msf\n16.7 msf", style, wide);
    const float line = font().lineHeight(FontFace::Regular) * style.size;
    // The space and the newline give no quad, so quad 7 is the first of the second line. Quads 0
    // and 7 are both '1', so the glyph's own offset in its line cancels out below.
    ASSERT_EQ(two.size(), 14u) << "seven visible glyphs a line";
    EXPECT_NEAR(two[7].rect.y - two[0].rect.y, line, 1e-3f);
    EXPECT_FLOAT_EQ(two[7].rect.x, two[0].rect.x);

    style.wrap = true;
    const Rect narrow{0, 0, 120, 400};
    const auto wrapped = layoutText(font(), "arcade street racing game", style, narrow);
    const Extent e = extentOf(wrapped);
    EXPECT_LE(e.right, narrow.w + 1.0f);
    EXPECT_GT(e.bottom, 2 * line) << "more than two lines";
    // The same text without wrapping must run over 120, or the wrapped case would prove nothing.
    style.wrap = false;
    EXPECT_GT(extentOf(layoutText(font(), "arcade street racing game", style, narrow)).right, narrow.w);

    const auto single = layoutText(font(), "Race with 2 opponents.", style, wide);
    const auto spaced = layoutText(font(), "Race    with    2    opponents.", style, wide);
    ASSERT_EQ(spaced.size(), single.size());
    EXPECT_FLOAT_EQ(spaced.back().rect.x, single.back().rect.x) << "a run of spaces shows as one";
}

TEST(TextLayout, ScalesWithTheSizeAndSurvivesOddText) {
    TextStyle small, large;
    small.size = 20;
    large.size = 40;
    const Rect box{0, 0, 2000, 200};
    const Extent a = extentOf(layoutText(font(), "GARAGE", small, box));
    const Extent b = extentOf(layoutText(font(), "GARAGE", large, box));
    EXPECT_NEAR((b.right - b.left) / (a.right - a.left), 2.0f, 0.05f);
    EXPECT_EQ(layoutText(font(), "", small, box).size(), 0u);
    // The literal is split because the hex escape would take the b as another digit.
    EXPECT_EQ(layoutText(font(),
                         "a\xff"
                         "b",
                         small, box)
                  .size(),
              3u)
        << "a bad byte shows as '?'";
    // Three bytes and two bytes become one glyph each; the space gives none.
    EXPECT_EQ(layoutText(font(), "\xe2\x86\x90 \xc3\xa9", small, box).size(), 2u)
        << "an arrow and an e-acute";
    // The two bytes carry the bits 3 and 0x29: 3 x 64 + 41 = 233, which is 0xE9.
    EXPECT_EQ(decodeUtf8("\xc3\xa9"), U"\u00e9");
}

} // namespace
} // namespace drovix::test

namespace drovix::test {
namespace {

// A number of any length keeps to its label; a text that fits keeps its size.
TEST(TextFit, NumbersOfAnyLengthStayInsideTheirLabels) {
    const Rect label{700, 20, 150, 64};
    TextStyle style;
    style.size = 30;
    style.face = FontFace::Bold;
    style.align = TextAlign::Right;
    style.centreVertically = true;
    style.wrap = true;
    // The last two are the limits of a 32-bit int, and the 11 characters of the lowest are the
    // longest here.
    for (const char* number : {"0", "1234", "12345678", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(number);
        // A copy takes the fitted size, so the next number starts from 30 again.
        TextStyle fitted = style;
        fitted.size = fitTextSize(font(), number, style, label);
        EXPECT_LE(fitted.size, style.size);
        const Extent e = extentOf(layoutText(font(), number, fitted, label));
        const float padding = 0.1f * fitted.size; // of the distance field around a glyph's ink
        EXPECT_GE(e.left, label.x - padding);
        EXPECT_LE(e.right, label.x + label.w + padding);
        EXPECT_GE(e.top, label.y);
        EXPECT_LE(e.bottom, label.y + label.h);
    }
    EXPECT_FLOAT_EQ(fitTextSize(font(), "1234", style, label), 30) << "room to spare: untouched";
    EXPECT_LT(fitTextSize(font(), "12345678901", style, label), 24);
    // Wrapped lines that overflow the height shrink too.
    const Rect box{0, 0, 200, 60};
    const float wrapped = fitTextSize(font(), "Open every level to become champion", style, box);
    // Smaller letters can change where the lines break, so the text is laid out afresh at the
    // returned size.
    TextStyle small = style;
    small.size = wrapped;
    const Extent e = extentOf(layoutText(font(), "Open every level to become champion", small, box));
    EXPECT_LT(wrapped, 30);
    EXPECT_GE(e.top, box.y - 1);
    EXPECT_LE(e.bottom, box.y + box.h + 1);
}

} // namespace
} // namespace drovix::test
