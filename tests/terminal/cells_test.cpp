// How cells are drawn on a real terminal: glyphs are never control codes, colours follow the
// CGA order, and colour pairs stay within what the terminal offers.
#include <gtest/gtest.h>

#include <set>

#include "common/real_terminal_cells.h"

namespace dietrix {
namespace {

TEST(CellGlyph, NeverAControlCode) {
    for (bool utf8 : {true, false}) {
        for (int c = 0; c < 256; ++c) {
            char32_t g = cellGlyph(static_cast<uint8_t>(c), utf8);
            EXPECT_TRUE(g >= 32 && g != 127 && !(g >= 0x80 && g < 0xA0)) << c << " utf8 " << utf8;
            if (!utf8) {
                EXPECT_LT(g, 127u) << c;
            }
        }
    }
    EXPECT_EQ(cellGlyph(27, true), U'\u2190');
    EXPECT_EQ(cellGlyph(0, true), U' ');
    EXPECT_EQ(cellGlyph(255, true), U' ');
    EXPECT_EQ(cellGlyph(201, false), U'+');
}

TEST(CellLook, ColoursAndAttributes) {
    struct Case {
        uint8_t attr;
        ColourDepth depth;
        CellLook look;
    };
    const Case cases[] = {
        {0x17, ColourDepth::Sixteen, {7, 4, false, false, false}},   // grey on blue
        {0x1F, ColourDepth::Sixteen, {15, 4, false, false, false}},  // bright white on blue
        {0x1F, ColourDepth::Eight, {7, 4, true, false, false}},      // bright as bold
        {0x70, ColourDepth::Sixteen, {0, 7, false, false, false}},   // reverse: black on grey
        {0xF0, ColourDepth::Sixteen, {0, 7, false, true, false}},    // blinking black on grey
        {0x4E, ColourDepth::Sixteen, {11, 1, false, false, false}},  // yellow on red
        {0x63, ColourDepth::Eight, {6, 3, false, false, false}},     // cyan on brown
        {0x25, ColourDepth::Eight, {5, 2, false, false, false}},     // magenta on green
        {0x70, ColourDepth::Mono, {7, 0, false, false, true}},
        {0x0F, ColourDepth::Mono, {7, 0, true, false, false}},
        {0x87, ColourDepth::Mono, {7, 0, false, true, false}},
        {0x1E, ColourDepth::Mono, {7, 0, true, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellLook(c.attr, c.depth), c.look) << int(c.attr);
    }
}

TEST(PairNumber, OnePairPerLookWithinTheTerminalsPairs) {
    struct Depth {
        ColourDepth depth;
        int pairs;
    };
    for (Depth d : {Depth{ColourDepth::Eight, 64}, Depth{ColourDepth::Sixteen, 128}}) {
        std::set<short> seen;
        std::set<std::pair<int, int>> looks;
        for (int a = 0; a < 128; ++a) {
            CellLook l = cellLook(static_cast<uint8_t>(a), d.depth);
            if (!looks.insert({l.fg, l.bg}).second) continue;
            short p = pairNumber(l, d.depth);
            EXPECT_TRUE(p >= 0 && p < d.pairs) << a;
            EXPECT_TRUE(seen.insert(p).second) << "pair " << p << " used twice";
            EXPECT_EQ(p == 0, l.fg == 7 && l.bg == 0) << a;  // pair 0 is white on black
        }
    }
    EXPECT_EQ(pairNumber(cellLook(0x70, ColourDepth::Mono), ColourDepth::Mono), 0);
}

}  // namespace
}  // namespace dietrix
