#include "common/screen.h"

#include <algorithm>
#include <cstring>

namespace dietrix {

void Screen::printAt(std::string_view text, int row, int col, uint8_t attr) {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return;
    int off = offset(row, col);
    for (char ch : text) {
        if (off >= kScreenBytes) break;
        mem[off] = static_cast<uint8_t>(ch);
        mem[off + 1] = attr;
        off += 2;
    }
}

void Screen::putChar(uint8_t c, int row, int col, uint8_t attr) {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return;
    mem[offset(row, col)] = c;
    mem[offset(row, col) + 1] = attr;
}

void Screen::fill(uint8_t c, uint8_t attr) {
    for (int i = 0; i < kScreenBytes; i += 2) {
        mem[i] = c;
        mem[i + 1] = attr;
    }
}

void Screen::scrollWindow(int top, int left, int bottom, int right, int lines, bool up,
                          uint8_t fillAttr) {
    top = std::clamp(top, 1, kRows);
    bottom = std::clamp(bottom, 1, kRows);
    left = std::clamp(left, 1, kCols);
    right = std::clamp(right, 1, kCols);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) lines = height;  // 0 (or everything) blanks the window
    // The cells of a row within the window lie side by side: one copy moves them all (the
    // report output scrolls the whole screen for every line it writes at the bottom).
    const size_t rowBytes = static_cast<size_t>(right - left + 1) * 2;
    auto copyRow = [&](int from, int to) {
        std::memmove(&mem[offset(to, left)], &mem[offset(from, left)], rowBytes);
    };
    auto blankRow = [&](int r) {
        for (int c = left; c <= right; ++c) putChar(' ', r, c, fillAttr);
    };
    if (up) {
        for (int r = top; r + lines <= bottom; ++r) copyRow(r + lines, r);
        for (int r = bottom - lines + 1; r <= bottom; ++r) blankRow(r);
    } else {
        for (int r = bottom; r - lines >= top; --r) copyRow(r - lines, r);
        for (int r = top; r < top + lines; ++r) blankRow(r);
    }
}

std::string Screen::text(int row, int col, int len) const {
    std::string out;
    for (int k = 0; k < len && col + k <= kCols; ++k)
        out += static_cast<char>(charAt(row, col + k));
    return out;
}

}  // namespace dietrix
