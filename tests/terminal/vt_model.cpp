#include "tests/terminal/vt_model.h"

#include <algorithm>

namespace dietrix::test {

VtModel::VtModel(VtOptions options) : o_(options) {
    cells.assign(o_.rows, std::vector<VtCell>(o_.cols));
}

VtCell VtModel::blank() const {
    VtCell c;
    if (o_.bce) {
        c.fg = pen.fg;
        c.bg = pen.bg;
    }
    return c;
}

void VtModel::erase(int r, int from, int to) {
    for (int c = std::max(0, from); c <= std::min(to, o_.cols - 1); ++c) cells[r][c] = blank();
}

void VtModel::moved() {
    wrapPending = false;
    if (!o_.msgr && (pen.bold || pen.blink || pen.reverse))
        unknown.push_back("a move with modes on");
}

void VtModel::lineFeed() {
    if (row + 1 < o_.rows) {
        ++row;
        return;
    }
    scrolled = true;
    cells.erase(cells.begin());
    cells.emplace_back(o_.cols, blank());
}

void VtModel::print(const std::string& glyph) {
    if (wrapPending) {
        wrapPending = false;
        col = 0;
        lineFeed();
    }
    VtCell& cell = cells[row][col];
    cell = pen;
    cell.text = glyph;
    last_ = glyph;
    if (col + 1 < o_.cols) {
        ++col;
    } else if (o_.am && o_.xenl) {
        wrapPending = true;
    } else if (o_.am) {
        col = 0;
        lineFeed();
    }
}

void VtModel::sgr(const std::vector<int>& p) {
    std::vector<int> params = p.empty() ? std::vector<int>{0} : p;
    for (size_t i = 0; i < params.size(); ++i) {
        const int n = params[i];
        if (n == 0) {
            pen = VtCell{};
        } else if (n == 1) {
            pen.bold = true;
        } else if (n == 5) {
            pen.blink = true;
        } else if (n == 7) {
            pen.reverse = true;
        } else if (n == 22) {
            pen.bold = false;
        } else if (n == 25) {
            pen.blink = false;
        } else if (n == 27) {
            pen.reverse = false;
        } else if (n >= 30 && n <= 37) {
            pen.fg = n - 30;
        } else if (n >= 40 && n <= 47) {
            pen.bg = n - 40;
        } else if (n >= 90 && n <= 97) {
            pen.fg = n - 90 + 8;
        } else if (n >= 100 && n <= 107) {
            pen.bg = n - 100 + 8;
        } else if (n == 39) {
            pen.fg = -1;
        } else if (n == 49) {
            pen.bg = -1;
        } else if ((n == 38 || n == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (n == 38 ? pen.fg : pen.bg) = params[i + 2];
            i += 2;
        } else {
            unknown.push_back("SGR " + std::to_string(n));
        }
    }
}

void VtModel::csi(char mark, const std::vector<int>& p, char final) {
    auto arg = [&](size_t i, int def) { return i < p.size() && p[i] > 0 ? p[i] : def; };
    if (mark == '?') {
        // Modes: only auto margins change what the model does.
        if (!p.empty() && p[0] == 7 && (final == 'h' || final == 'l')) o_.am = final == 'h';
        return;
    }
    if (mark == '>' || mark == '<' || final == 'c' || final == 't' || final == 'r' ||
        (final == 'l' && arg(0, 0) == 4)) {
        return;  // queries, window, scrolling region, insert mode off
    }
    bool moves = true;
    switch (final) {
        case 'H':
        case 'f':
            row = arg(0, 1) - 1;
            col = arg(1, 1) - 1;
            break;
        case 'G':
            col = arg(0, 1) - 1;
            break;
        case 'd':
            row = arg(0, 1) - 1;
            break;
        case 'A':
            row -= arg(0, 1);
            break;
        case 'B':
            row += arg(0, 1);
            break;
        case 'C':
            col += arg(0, 1);
            break;
        case 'D':
            col -= arg(0, 1);
            break;
        default:
            moves = false;
    }
    if (moves) {
        moved();
        row = std::clamp(row, 0, o_.rows - 1);
        col = std::clamp(col, 0, o_.cols - 1);
        return;
    }
    switch (final) {
        case 'J':
            if (arg(0, 0) == 2) {
                for (int r = 0; r < o_.rows; ++r) erase(r, 0, o_.cols - 1);
            } else {
                erase(row, col, o_.cols - 1);
                for (int r = row + 1; r < o_.rows; ++r) erase(r, 0, o_.cols - 1);
            }
            break;
        case 'K':
            if (arg(0, 0) == 1) {
                erase(row, 0, col);
            } else {
                erase(row, col, o_.cols - 1);
            }
            wrapPending = false;
            break;
        case 'X':
            erase(row, col, col + arg(0, 1) - 1);
            wrapPending = false;
            break;
        case 'b':
            for (int i = 0; i < arg(0, 1); ++i) print(last_);
            break;
        case 'm':
            sgr(p);
            break;
        default:
            unknown.push_back(std::string("CSI ") + final);
    }
}

void VtModel::feed(std::string_view bytes) {
    std::string s = pending_ + std::string(bytes);
    pending_.clear();
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b == 0x1b) {
            if (i + 1 >= s.size()) {
                pending_ = s.substr(i);
                return;
            }
            const char kind = s[i + 1];
            if (kind == '(' || kind == ')') {  // character set choice
                i += 3;
                continue;
            }
            if (kind != '[') {
                unknown.push_back(std::string("ESC ") + kind);
                i += 2;
                continue;
            }
            size_t j = i + 2;
            char mark = 0;
            if (j < s.size() && (s[j] == '?' || s[j] == '>' || s[j] == '<')) mark = s[j++];
            std::vector<int> params;
            int value = -1;
            while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
                if (s[j] == ';') {
                    params.push_back(value < 0 ? 0 : value);
                    value = -1;
                } else {
                    value = (value < 0 ? 0 : value) * 10 + (s[j] - '0');
                }
                ++j;
            }
            if (j >= s.size()) {
                pending_ = s.substr(i);
                return;
            }
            if (value >= 0 || !params.empty()) params.push_back(value < 0 ? 0 : value);
            csi(mark, params, s[j]);
            i = j + 1;
            continue;
        }
        if (b < 0x20 || b == 0x7f) {
            switch (b) {
                case '\r':
                    col = 0;
                    moved();
                    break;
                case '\n':
                    if (o_.lineFeedReturns) col = 0;
                    moved();
                    lineFeed();
                    break;
                case '\b':
                    col = std::max(0, col - 1);
                    moved();
                    break;
                case 0x07:
                case 0x0e:
                case 0x0f:
                    break;
                default:
                    unknown.push_back("control " + std::to_string(b));
            }
            ++i;
            continue;
        }
        size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (i + len > s.size()) {
            pending_ = s.substr(i);
            return;
        }
        print(s.substr(i, len));
        i += len;
    }
}

}  // namespace dietrix::test
