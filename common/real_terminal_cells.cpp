#include "common/real_terminal_cells.h"

#include "common/cp437.h"

namespace dietrix {

short cursesColour(int cga) {
    static const short kCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kCurses[cga & 7];
}

CellLook cellLook(uint8_t attr, ColourDepth depth) {
    CellLook look;
    int fg = attr & 15;
    int bg = (attr >> 4) & 7;
    look.blink = (attr & 128) != 0;
    switch (depth) {
        case ColourDepth::Mono:
            look.fg = 7;
            look.bg = 0;
            look.bold = (fg & 8) != 0;
            look.reverse = bg != 0;
            break;
        case ColourDepth::Eight:
            look.fg = cursesColour(fg);
            look.bg = cursesColour(bg);
            look.bold = (fg & 8) != 0;
            break;
        case ColourDepth::Sixteen:
            look.fg = static_cast<short>(cursesColour(fg) + (fg & 8));
            look.bg = cursesColour(bg);
            break;
    }
    return look;
}

short pairNumber(const CellLook& look, ColourDepth depth) {
    if (depth == ColourDepth::Mono) return 0;
    int perBackground = depth == ColourDepth::Sixteen ? 16 : 8;
    int n = look.bg * perBackground + look.fg;
    if (n == 7) return 0;
    if (n == 0) return 7;
    return static_cast<short>(n);
}

char32_t cellGlyph(uint8_t c, bool utf8) {
    if (utf8) return cp437ToUnicode(c);
    return static_cast<unsigned char>(cp437ToAscii(c));
}

}  // namespace dietrix
