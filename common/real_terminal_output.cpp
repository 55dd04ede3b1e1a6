#include "common/real_terminal_output.h"

#include <algorithm>
#include <cctype>

#define NCURSES_NOMACROS
#include <curses.h>

#include "common/utf8.h"

namespace dietrix {

namespace {

// no_color_video bits of the modes the suite uses.
constexpr int kNcvReverse = 4;
constexpr int kNcvBlink = 8;
constexpr int kNcvBold = 32;

}  // namespace

std::string withoutPadding(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            size_t j = i + 2;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' ||
                                    s[j] == '*' || s[j] == '/')) {
                ++j;
            }
            if (j < s.size() && s[j] == '>' && j > i + 2) {
                i = j;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool outputCanDrive(const OutputControls& c, const OutputSettings& s) {
    if (c.cup.empty() || c.xmc) return false;
    if (s.colours &&
        !((!c.setaf.empty() && !c.setab.empty()) || (!c.setf.empty() && !c.setb.empty()))) {
        return false;  // colours through pairs only
    }
    // The bottom right cell must be writable without scrolling the screen.
    if (c.am && !c.xenl && (c.rmam.empty() || c.smam.empty())) return false;
    return true;
}

ScreenOutput::ScreenOutput(OutputControls controls, OutputSettings settings)
    : c_(std::move(controls)), set_(settings) {
    for (std::string* s : {&c_.cup,  &c_.hpa,  &c_.vpa,  &c_.cuf,   &c_.cub,   &c_.cuf1,  &c_.cub1,
                           &c_.cud1, &c_.cuu1, &c_.cr,   &c_.home,  &c_.clear, &c_.el,    &c_.ech,
                           &c_.rep,  &c_.sgr0, &c_.bold, &c_.blink, &c_.rev,   &c_.setaf, &c_.setab,
                           &c_.setf, &c_.setb, &c_.rmam, &c_.smam}) {
        *s = withoutPadding(*s);
    }
    // A mode that cannot be turned off again (no sgr0) is not used.
    if (c_.sgr0.empty()) c_.bold = c_.blink = c_.rev = "";
    if (set_.colours) {
        if (c_.ncv & kNcvBold) c_.bold = "";
        if (c_.ncv & kNcvBlink) c_.blink = "";
        if (c_.ncv & kNcvReverse) c_.rev = "";
    }
    // The translations of the terminal driver: a line feed that also returns is only a move to
    // the start of the next line; a translated carriage return is not used.
    if (set_.returnTranslated) c_.cr = "";
    for (int a = 0; a < 256; ++a) {
        lookOfAttr_[a] = cellLook(static_cast<uint8_t>(a), set_.depth);
        penOfAttr_[a] = penFor(lookOfAttr_[a]);
        glyphBytes_[a] = utf8Of(cellGlyph(static_cast<uint8_t>(a), set_.utf8));
    }
    // The keys: the first character of each glyph, the first attribute of each pen.
    for (int a = 0; a < 256; ++a) {
        glyphKey_[a] = penKey_[a] = static_cast<uint8_t>(a);
        for (int b = 0; b < a; ++b) {
            if (glyphBytes_[b] == glyphBytes_[a]) {
                glyphKey_[a] = static_cast<uint8_t>(b);
                break;
            }
        }
        for (int b = 0; b < a; ++b) {
            if (penOfAttr_[b] == penOfAttr_[a]) {
                penKey_[a] = static_cast<uint8_t>(b);
                break;
            }
        }
    }
    setSize(settings.rows, settings.cols);
}

void ScreenOutput::setSize(int rows, int cols) {
    set_.rows = std::max(rows, kRows);
    set_.cols = std::max(cols, kCols);
}

ScreenOutput::Pen ScreenOutput::penFor(const CellLook& look) const {
    Pen p;
    p.fg = set_.colours ? look.fg : 7;
    p.bg = set_.colours ? look.bg : 0;
    p.bold = look.bold && !c_.bold.empty();
    p.blink = look.blink && !c_.blink.empty();
    p.reverse = look.reverse && !c_.rev.empty();
    return p;
}

ScreenOutput::Cell ScreenOutput::cellOf(const Screen& s, int row, int col) const {
    return {cellGlyph(s.charAt(row, col), set_.utf8), s.attrAt(row, col)};
}

void ScreenOutput::assumeCleared() {
    state_ = State{};
    state_.screen.fill(' ', 7);
    state_.screen.cursorVisible = false;
    state_.cellsKnown = true;
    state_.row = state_.col = 1;
    state_.penKnown = true;
    state_.pen = penOfAttr_[7];
}

void ScreenOutput::forget() {
    state_ = State{};
}

std::string ScreenOutput::param(const std::string& cap, int a, int b) const {
    if (cap.empty()) return "";
    const char* out = ::tiparm(cap.c_str(), a, b);
    return out != nullptr ? withoutPadding(out) : "";
}

const std::string& ScreenOutput::formatted(Form form, int a, int b) const {
    // Each string is formatted once: a screen full of changes moves the cursor hundreds of times.
    static const int kFirst[] = {0, kRows * kCols, kRows * kCols + kCols,
                                 kRows * kCols + kCols + kRows};
    int index = 0;
    const std::string* cap = nullptr;
    switch (form) {
        case Form::Cup:
            index = a * kCols + b;
            cap = &c_.cup;
            break;
        case Form::Hpa:
            index = kFirst[1] + a;
            cap = &c_.hpa;
            break;
        case Form::Vpa:
            index = kFirst[2] + a;
            cap = &c_.vpa;
            break;
        case Form::Cuf:
        case Form::Cub:
        case Form::Ech:
            index = kFirst[3] +
                    (static_cast<int>(form) - static_cast<int>(Form::Cuf)) * (kCols + 1) + a;
            cap = form == Form::Cuf ? &c_.cuf : form == Form::Cub ? &c_.cub : &c_.ech;
            break;
        case Form::Fg:
        case Form::Bg: {
            index = kFirst[3] + 3 * (kCols + 1) + (form == Form::Bg ? 16 : 0) + a;
            const std::string& direct = form == Form::Fg ? c_.setaf : c_.setab;
            if (direct.empty()) {
                // setf and setb count the colours in the other order (blue 1, red 4).
                cap = form == Form::Fg ? &c_.setf : &c_.setb;
                a = cursesColour(a & 7) + (a & 8);
            } else {
                cap = &direct;
            }
            break;
        }
        case Form::Rep: {
            auto [it, fresh] = repeats_.try_emplace(a * (kCols + 1) + b);
            if (fresh) it->second = param(c_.rep, a, b);
            return it->second;
        }
    }
    if (made_.empty()) {
        made_.assign(kFirst[3] + 3 * (kCols + 1) + 32, 0);
        forms_.resize(made_.size());
    }
    if (!made_[index]) {
        forms_[index] = param(*cap, a, b);
        made_[index] = 1;
    }
    return forms_[index];
}

void ScreenOutput::setPen(State& s, const Pen& want, std::string& out) const {
    Pen& p = s.pen;
    if (s.penKnown && p == want) return;
    // A mode goes off only with a reset, which may take the colours with it.
    if (!s.penKnown || (p.bold && !want.bold) || (p.blink && !want.blink) ||
        (p.reverse && !want.reverse)) {
        out += c_.sgr0;
        p = Pen{};
        if (!set_.colours) p.fg = 7, p.bg = 0;
        s.penKnown = true;
    }
    if (want.bold && !p.bold) out += c_.bold;
    if (want.blink && !p.blink) out += c_.blink;
    if (want.reverse && !p.reverse) out += c_.rev;
    if (set_.colours) {
        if (p.fg != want.fg) out += formatted(Form::Fg, want.fg & 15);
        if (p.bg != want.bg) out += formatted(Form::Bg, want.bg & 15);
    }
    p = want;
}

bool ScreenOutput::erases(uint8_t attr) const {
    // Erasing fills with the background in force where the terminal has back colour erase, and
    // with its own default colours elsewhere: those are only right without colours. Reverse
    // video is not erased into.
    return !penOfAttr_[attr].reverse && (c_.bce || !set_.colours);
}

void ScreenOutput::move(State& s, const Screen& to, int row, int col, std::string& out) const {
    if (s.row == row && s.col == col) return;
    const Pen& pen = s.pen;
    if (!c_.msgr && s.penKnown && (pen.bold || pen.blink || pen.reverse)) {
        // The cursor must not move with modes on: reset, and set the pen again at the next cell.
        out += c_.sgr0;
        s.penKnown = false;
    }
    const std::string* best = &formatted(Form::Cup, row - 1, col - 1);
    auto consider = [&](const std::string& candidate) {
        if (!candidate.empty() && (best->empty() || candidate.size() < best->size())) {
            best = &candidate;
        }
    };
    if (row == 1 && col == 1) consider(c_.home);
    const bool known = s.row > 0 && s.col > 0;
    const bool lineFeedIsDown = c_.cud1 != "\n" || !set_.lineFeedReturns;
    bool rewrite = false;
    if (known && s.row == row) {
        consider(formatted(Form::Hpa, col - 1));
        if (col == 1) consider(c_.cr);
        if (col > s.col) {
            const int n = col - s.col;
            consider(n == 1 ? c_.cuf1 : formatted(Form::Cuf, n));
            // Writing the cells in between again moves the cursor too, when they show in the
            // pen in force.
            if (s.penKnown && static_cast<size_t>(n) < best->size()) {
                size_t bytes = 0;
                for (int c = s.col; c < col && bytes != std::string::npos; ++c) {
                    bytes = penOfAttr_[to.attrAt(row, c)] == pen
                                ? bytes + glyphBytes_[to.charAt(row, c)].size()
                                : std::string::npos;
                }
                rewrite = bytes < best->size() || (best->empty() && bytes != std::string::npos);
            }
        } else {
            const int n = s.col - col;
            consider(n == 1 ? c_.cub1 : formatted(Form::Cub, n));
        }
    } else if (known && s.col == col) {
        consider(formatted(Form::Vpa, row - 1));
        if (row == s.row + 1 && lineFeedIsDown) consider(c_.cud1);
        if (row == s.row - 1) consider(c_.cuu1);
    } else if (known && row == s.row + 1 && col == 1) {
        if (c_.cud1 == "\n" && set_.lineFeedReturns) {
            consider(c_.cud1);
        } else if (!c_.cr.empty() && !c_.cud1.empty() &&
                   c_.cr.size() + c_.cud1.size() < best->size()) {
            out += c_.cr;
            best = &c_.cud1;
        }
    }
    if (rewrite) {
        for (int c = s.col; c < col; ++c) out += glyphBytes_[to.charAt(row, c)];
    } else {
        out += *best;
    }
    s.row = row;
    s.col = col;
}

void ScreenOutput::clearAll(State& s, std::string& out) const {
    setPen(s, penOfAttr_[7], out);
    out += c_.clear;
    s.screen.fill(' ', 7);
    // Without back colour erase the cleared cells show the terminal's own colours.
    s.cellsKnown = c_.bce || !set_.colours;
    s.row = s.col = 1;
}

void ScreenOutput::draw(State& s, const Screen& to, std::string& out) const {
    const Screen& from = s.screen;
    const bool lastCellScrolls = c_.am && !c_.xenl && set_.rows == kRows && set_.cols == kCols;
    for (int r = 1; r <= kRows; ++r) {
        const uint8_t* was = from.mem.data() + Screen::offset(r, 1);
        const uint8_t* now = to.mem.data() + Screen::offset(r, 1);
        if (s.cellsKnown && std::equal(was, was + 2 * kCols, now)) continue;
        // Cells that look alike compare equal: the blanks of every code, the attributes that
        // come to the same colours.
        auto key = [&](const uint8_t* row, int col) {
            return static_cast<uint16_t>(glyphKey_[row[2 * (col - 1)]] |
                                         penKey_[row[2 * (col - 1) + 1]] << 8);
        };
        int c = 1;
        while (c <= kCols) {
            const Cell want = cellOf(to, r, c);
            const uint16_t wantKey = key(now, c);
            auto same = [&](int col) { return s.cellsKnown && key(was, col) == key(now, col); };
            auto sameInTo = [&](int col) { return key(now, col) == wantKey; };
            if (same(c)) {
                ++c;
                continue;
            }
            move(s, to, r, c, out);
            // A run of equal cells, up to the last changed one among them.
            int end = c, last = c;
            while (end + 1 <= kCols && sameInTo(end + 1)) {
                ++end;
                if (!same(end)) last = end;
            }
            const int n = last - c + 1;
            setPen(s, penOfAttr_[want.attr], out);
            const std::string& g = glyphBytes_[to.charAt(r, c)];
            const bool blank = want.glyph == U' ' && erases(want.attr);
            if (blank && end == kCols && !c_.el.empty() &&
                c_.el.size() < static_cast<size_t>(n) * g.size()) {
                out += c_.el;  // the rest of the row blank in one colour
                break;
            }
            const size_t plain = static_cast<size_t>(n) * g.size();
            const std::string* best = nullptr;  // none: the cells one by one
            size_t bestSize = plain;
            // rep only for plain ASCII, as terminals repeat other characters unreliably.
            if (n >= 2 && plain > 4 && !c_.rep.empty() && want.glyph >= U' ' && want.glyph < 0x7F) {
                const std::string& r = formatted(Form::Rep, static_cast<int>(want.glyph), n);
                if (!r.empty() && r.size() < bestSize) best = &r, bestSize = r.size();
            }
            // Erasing leaves the cursor where it was: the move past the cells is part of the
            // price.
            bool erased = false;
            if (blank && n >= 2 && c + n <= kCols && !c_.ech.empty()) {
                const std::string& e = formatted(Form::Ech, n);
                if (e.size() + formatted(Form::Cuf, n).size() < bestSize) {
                    best = &e;
                    erased = true;
                }
            }
            const bool lastCell = lastCellScrolls && r == kRows && last == kCols;
            if (lastCell && !erased) out += c_.rmam;
            if (best != nullptr) {
                out += *best;
            } else {
                for (int i = 0; i < n; ++i) out += g;
            }
            if (lastCell && !erased) out += c_.smam;
            if (erased) {
                s.col = c;
            } else if (c + n > kCols) {
                s.row = s.col = 0;  // past the last column the cursor stands where the terminal
                                    // puts it
            } else {
                s.col = c + n;
            }
            c += n;
        }
    }
}

std::string ScreenOutput::update(const Screen& next) {
    std::string changed;
    State a = state_;
    if (a.cellsKnown) draw(a, next, changed);
    // Or a clear and everything that is not blank.
    if (!a.cellsKnown || changed.size() > 64) {
        std::string cleared;
        State b = state_;
        clearAll(b, cleared);
        draw(b, next, cleared);
        if (!a.cellsKnown || cleared.size() < changed.size()) {
            a = b;
            changed = std::move(cleared);
        }
    }
    if (next.cursorVisible) {
        const int row = std::clamp(next.cursorRow, 1, kRows);
        const int col = std::clamp(next.cursorCol, 1, kCols);
        move(a, next, row, col, changed);
    }
    a.screen = next;
    a.cellsKnown = true;
    state_ = std::move(a);
    return changed;
}

std::string ScreenOutput::handBack(int row, int col) {
    std::string out;
    state_.penKnown = false;
    setPen(state_, penOfAttr_[7], out);
    out += param(c_.cup, row, col);
    forget();
    return out;
}

}  // namespace dietrix
