#pragma once
// The screen memory: 25 rows by 80 columns of a code page 437 character and an attribute byte,
// 4000 bytes, with the cursor. Programs draw only into it; a terminal shows it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dietrix {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScreenBytes = kRows * kCols * 2;

// Attribute of a colour pair: (foreground AND 16) x 8 + background x 16 + (foreground AND 15).
constexpr uint8_t colourAttribute(int foreground, int background) {
    return static_cast<uint8_t>(
        ((foreground & 16) * 8 + (background & 7) * 16 + (foreground & 15)) & 0xFF);
}
constexpr uint8_t kReverseAttribute = 112;

struct Screen {
    std::array<uint8_t, kScreenBytes> mem{};
    int cursorRow = 1;  // 1-25
    int cursorCol = 1;  // 1-80
    bool cursorVisible = true;

    // Rows and columns count from 1.
    uint8_t charAt(int row, int col) const { return mem[offset(row, col)]; }
    uint8_t attrAt(int row, int col) const { return mem[offset(row, col) + 1]; }
    static int offset(int row, int col) { return (row - 1) * 160 + (col - 1) * 2; }

    // Writes the text from (row, col) on, running on into the next rows; text past the last cell
    // of the screen, or a start outside it, is dropped. The cursor does not move.
    void printAt(std::string_view text, int row, int col, uint8_t attr);
    void putChar(uint8_t c, int row, int col, uint8_t attr);
    void fill(uint8_t c, uint8_t attr);

    // Scrolls the window of rows top-bottom, columns left-right (counted from 1) up or down by
    // `lines`; 0 lines blanks it. Lines that come in are blank with attribute `fillAttr`.
    void scrollWindow(int top, int left, int bottom, int right, int lines, bool up,
                      uint8_t fillAttr);

    // The text of cells (row, col) .. (row, col + len - 1), for tests and checks.
    std::string text(int row, int col, int len) const;
};

}  // namespace dietrix
