#pragma once
// How one screen cell looks on a real terminal: its glyph and its colours, worked out from the
// code page 437 character and the attribute byte.
#include <cstdint>

namespace dietrix {

enum class ColourDepth {
    Mono,     // no colours: white on black, reverse, bold, blink
    Eight,    // 8 colours; bright foregrounds are bold
    Sixteen,  // 16 colours; bright foregrounds are colours 8-15
};

struct CellLook {
    short fg = 7;  // curses colour numbers
    short bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellLook&) const = default;
};

// The curses colour of a CGA colour 0-7 (CGA has blue at 1 and red at 4, curses the other way
// round, and the same for cyan and brown/yellow).
short cursesColour(int cga);

// Attribute: bits 0-2 foreground, bit 3 bright, bits 4-6 background, bit 7 blink.
CellLook cellLook(uint8_t attr, ColourDepth depth);

// The colour pair of a look: bg x 8 + fg (Eight) or bg x 16 + fg (Sixteen), except that white on
// black is pair 0 (the terminal is told that pair 0 is white on black) and black on black takes
// number 7 instead; so 8 colours need no more than the 64 pairs that many terminals offer.
// Mono looks are always pair 0.
short pairNumber(const CellLook& look, ColourDepth depth);

// The character shown for a cell, never a control code: code page 437 glyphs in a UTF-8
// locale, plain ASCII stand-ins elsewhere.
char32_t cellGlyph(uint8_t c, bool utf8);

}  // namespace dietrix
