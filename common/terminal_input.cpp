#include "common/terminal_input.h"

#include <array>
#include <vector>

#include "common/cp437.h"

namespace dietrix {

namespace {

constexpr char kEsc = '\x1b';
constexpr size_t kLongestSequence = 64;  // longer "sequences" are noise and are dropped

// Modifier bits of the "mods" parameter, which is 1 + the bits.
constexpr int kShift = 1, kCtrl = 4, kCapsLock = 64;

// Kitty's code points for keys without a character of their own.
constexpr int kKeypad0 = 57399, kKeypadSeparator = 57416;
constexpr int kLeftCtrl = 57442, kRightCtrl = 57448;
constexpr int kFirstModifierKey = 57441, kLastModifierKey = 57454;

constexpr uint8_t kScanShiftTab = 15, kScanF11 = 133;

int bitsOf(int mods) {
    return mods > 0 ? mods - 1 : 0;
}

bool isLetter(char32_t u) {
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// "1;5:3;97" -> fields of subfields; an empty subfield is -1.
std::vector<std::vector<int>> fields(const std::string& params) {
    std::vector<std::vector<int>> out(1, std::vector<int>(1, -1));
    for (char c : params) {
        if (c == ';') {
            out.emplace_back(1, -1);
        } else if (c == ':') {
            out.back().push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& v = out.back().back();
            if (v < 0) v = 0;
            if (v < 10000000) v = v * 10 + (c - '0');
        }
    }
    return out;
}

int field(const std::vector<std::vector<int>>& f, size_t i, size_t sub, int missing) {
    if (i >= f.size() || sub >= f[i].size() || f[i][sub] < 0) return missing;
    return f[i][sub];
}

// Extended keys by the number of "CSI n ~".
uint8_t tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return scan::Home;
        case 2:
            return scan::Ins;
        case 3:
            return scan::Del;
        case 4:
        case 8:
            return scan::End;
        case 5:
            return scan::PgUp;
        case 6:
            return scan::PgDn;
        case 11:
            return scan::F1;
        case 12:
            return scan::F2;
        case 13:
            return scan::F3;
        case 14:
            return scan::F4;
        case 15:
            return scan::F5;
        case 17:
            return scan::F6;
        case 18:
            return scan::F7;
        case 19:
            return scan::F8;
        case 20:
            return scan::F9;
        case 21:
            return scan::F10;
        case 23:
            return kScanF11;
        default:
            return 0;
    }
}

// Extended keys by the final letter of "CSI 1;mods X" or "SS3 X".
uint8_t letterKey(char final) {
    switch (final) {
        case 'A':
            return scan::Up;
        case 'B':
            return scan::Down;
        case 'C':
            return scan::Right;
        case 'D':
            return scan::Left;
        case 'H':
            return scan::Home;
        case 'F':
            return scan::End;
        case 'P':
            return scan::F1;
        case 'Q':
            return scan::F2;
        case 'R':
            return scan::F3;
        case 'S':
            return scan::F4;
        case 'Z':
            return kScanShiftTab;
        default:
            return 0;
    }
}

// Kitty's keypad keys 57399 (KP_0) ... 57426 (KP_DELETE).
Key keypadKey(int code) {
    static const char kText[] = "0123456789./*-+\r=,";
    if (code >= kKeypad0 && code <= kKeypadSeparator) {
        char c = kText[code - kKeypad0];
        return Key::ch(static_cast<uint8_t>(c));
    }
    static const uint8_t kScans[] = {scan::Left, scan::Right, scan::Up,  scan::Down, scan::PgUp,
                                     scan::PgDn, scan::Home,  scan::End, scan::Ins,  scan::Del};
    int i = code - (kKeypadSeparator + 1);
    if (i >= 0 && i < static_cast<int>(sizeof kScans)) return Key::ext(kScans[i]);
    return Key{};
}

}  // namespace

uint8_t unicodeToCp437(char32_t u) {
    if (u >= 32 && u < 127) return static_cast<uint8_t>(u);
    static const std::array<std::pair<char32_t, uint8_t>, 256> table = [] {
        std::array<std::pair<char32_t, uint8_t>, 256> t{};
        for (int c = 1; c < 255; ++c) t[c] = {cp437ToUnicode(static_cast<uint8_t>(c)), c};
        return t;
    }();
    if (u < 32) return 0;
    for (int c = 1; c < 255; ++c) {
        if (table[c].first == u) return table[c].second;
    }
    return 0;
}

void KeyboardInput::feed(std::string_view bytes) {
    buf_.append(bytes);
    parse();
}

void KeyboardInput::flush() {
    while (!buf_.empty()) {
        unsigned char b = static_cast<unsigned char>(buf_[0]);
        if (b == static_cast<unsigned char>(kEsc)) {
            deliver(Key::ch(keycode::Esc));
        }  // a cut-off UTF-8 character is dropped
        buf_.erase(0, 1);
        parse();
    }
}

Key KeyboardInput::pop() {
    Key k = keys_.front();
    keys_.pop_front();
    return k;
}

bool KeyboardInput::ctrlHeld() const {
    return latched_ || leftCtrl_ || rightCtrl_ || (!keys_.empty() && keys_.front().ctrl);
}

void KeyboardInput::parse() {
    while (!buf_.empty()) {
        unsigned char b = static_cast<unsigned char>(buf_[0]);
        size_t used = 1;
        if (b == static_cast<unsigned char>(kEsc)) {
            used = parseEscape();
        } else if (b >= 0x80) {
            used = utf8_ ? parseUtf8() : 1;
            if (!utf8_) character(b, false);  // Latin-1
        } else if (b == 127 || b == keycode::Backspace) {
            deliver(Key::ch(keycode::Backspace));
        } else if (b == keycode::Tab || b == keycode::Enter) {
            deliver(Key::ch(b));
        } else if (b == 0) {
            // Ctrl+Space: no key of the suite
        } else if (b < 32) {
            deliver(Key::ch(b, true));  // a Ctrl chord
        } else {
            deliver(Key::ch(b));
        }
        if (used == 0) return;  // waits for the rest
        buf_.erase(0, used);
    }
}

size_t KeyboardInput::parseEscape() {
    if (buf_.size() < 2) return 0;
    if (buf_[1] == '[') return parseCsi();
    if (buf_[1] == 'O') return parseSs3();
    // ESC and anything else (another ESC, Alt+key): the Esc key, then that byte by itself.
    deliver(Key::ch(keycode::Esc));
    return 1;
}

size_t KeyboardInput::parseCsi() {
    size_t i = 2;
    char mark = 0;
    if (i < buf_.size() && buf_[i] >= '<' && buf_[i] <= '?') mark = buf_[i++];
    size_t paramStart = i;
    while (i < buf_.size() && buf_[i] >= 0x20 && buf_[i] <= 0x3F) ++i;
    if (i >= buf_.size()) return buf_.size() > kLongestSequence ? buf_.size() : 0;
    unsigned char final = static_cast<unsigned char>(buf_[i]);
    if (final < 0x40 || final > 0x7E) return i;  // broken off: drop what came so far
    std::string params = buf_.substr(paramStart, i - paramStart);
    if (final == '[' && params.empty() && mark == 0) {
        // The Linux console's F1-F5: ESC [ [ A ... E.
        if (i + 1 >= buf_.size()) return 0;
        char c = buf_[i + 1];
        if (c >= 'A' && c <= 'E') deliver(Key::ext(static_cast<uint8_t>(scan::F1 + (c - 'A'))));
        return i + 2;
    }
    csi(mark, params, static_cast<char>(final));
    return i + 1;
}

size_t KeyboardInput::parseSs3() {
    size_t i = 2;
    while (i < buf_.size() && buf_[i] >= '0' && buf_[i] <= '9') ++i;  // a modifier digit
    if (i >= buf_.size()) return 0;
    char c = buf_[i];
    int mods = i > 2 ? buf_[i - 1] - '0' : 1;
    if (uint8_t s = letterKey(c)) {
        deliver(Key::ext(s), mods);
    } else if (c == 'M') {
        deliver(Key::ch(keycode::Enter), mods);
    } else if (c >= 'j' && c <= 'y') {
        static const char kKeypad[] = "*+,-./0123456789";
        deliver(Key::ch(static_cast<uint8_t>(kKeypad[c - 'j'])), mods);
    }
    return i + 1;
}

size_t KeyboardInput::parseUtf8() {
    unsigned char b = static_cast<unsigned char>(buf_[0]);
    size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (len == 1) return 1;  // a stray continuation byte
    if (buf_.size() < len) return 0;
    char32_t u = b & (0x3F >> (len - 1));
    for (size_t k = 1; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(buf_[k]);
        if ((c & 0xC0) != 0x80) return k;  // broken: drop the bytes so far
        u = (u << 6) | (c & 0x3F);
    }
    character(u, false);
    return len;
}

void KeyboardInput::csi(char mark, const std::string& params, char final) {
    auto f = fields(params);
    if (mark == '?') {
        if (final == 'u') kittyAnswered_ = true;
        if (final == 'c') daAnswered_ = true;
        return;
    }
    if (mark != 0) return;
    if (final == 'u') {
        kittyKey(params);
        return;
    }
    if (params.empty() && final == 'O') {  // focus lost: no release will come
        leftCtrl_ = rightCtrl_ = false;
        return;
    }
    int mods = field(f, 1, 0, 1);
    int event = field(f, 1, 1, 1);
    if (final == '~') {
        int n = field(f, 0, 0, 0);
        if (n == 24) {
            if (kitty_) modifiers(mods);
            if (event == 1) latched_ = !latched_;
            return;
        }
        if (uint8_t s = tildeKey(n)) deliver(Key::ext(s), mods, event);
        return;
    }
    if (uint8_t s = letterKey(final)) deliver(Key::ext(s), mods, event);
}

void KeyboardInput::kittyKey(const std::string& params) {
    auto f = fields(params);
    int code = field(f, 0, 0, 0);
    int shifted = field(f, 0, 1, 0);
    int mods = field(f, 1, 0, 1);
    int event = field(f, 1, 1, 1);
    int text = field(f, 2, 0, 0);
    if (code == kLeftCtrl || code == kRightCtrl) {
        ctrlKeyEvent(code == kRightCtrl, event);
        return;
    }
    if (code >= kFirstModifierKey && code <= kLastModifierKey) {
        modifiers(mods);
        return;
    }
    switch (code) {
        case 27:
            deliver(Key::ch(keycode::Esc), mods, event);
            return;
        case 13:
            deliver(Key::ch(keycode::Enter), mods, event);
            return;
        case 8:
        case 127:
            deliver(Key::ch(keycode::Backspace), mods, event);
            return;
        case 9:
            deliver(bitsOf(mods) & kShift ? Key::ext(kScanShiftTab) : Key::ch(keycode::Tab), mods,
                    event);
            return;
        default:
            break;
    }
    if (code >= kKeypad0 && code <= kKeypadSeparator + 10) {
        deliver(keypadKey(code), mods, event);
        return;
    }
    if (code >= 0xE000 && code <= 0xF8FF) {  // other keys of kitty's own (media, locks ...)
        if (kitty_) modifiers(mods);
        return;
    }
    if (event == 3) {
        if (kitty_) modifiers(mods);
        return;
    }
    int bits = bitsOf(mods);
    char32_t u = static_cast<char32_t>(code);
    if (!(bits & kCtrl)) {
        if (text > 0) {
            u = static_cast<char32_t>(text);
        } else if (isLetter(u)) {
            bool up = ((bits & kShift) != 0) != ((bits & kCapsLock) != 0);
            u = up ? (u & ~0x20u) : (u | 0x20u);
        } else if ((bits & kShift) && shifted > 0) {
            u = static_cast<char32_t>(shifted);
        }
    }
    if (kitty_) modifiers(mods);
    character(u, (bits & kCtrl) != 0);
}

void KeyboardInput::ctrlKeyEvent(bool right, int event) {
    bool down = event != 3;
    (right ? rightCtrl_ : leftCtrl_) = down;
}

void KeyboardInput::modifiers(int mods) {
    if (bitsOf(mods) & kCtrl) {
        if (!leftCtrl_ && !rightCtrl_) leftCtrl_ = true;
    } else {
        leftCtrl_ = rightCtrl_ = false;
    }
}

void KeyboardInput::deliver(Key key, int mods, int event) {
    if (event == 3) {  // a release
        if (kitty_) modifiers(mods);
        return;
    }
    if (key == Key{}) return;
    if (kitty_ && mods > 0) modifiers(mods);  // 0: the caller has seen to the modifiers
    if (bitsOf(mods) & kCtrl) key.ctrl = true;
    if (latched_) {
        key.ctrl = true;
        if (!key.extended() && isLetter(key.code)) key.code = static_cast<uint8_t>(key.code & 31);
    }
    keys_.push_back(key);
}

void KeyboardInput::character(char32_t u, bool ctrl) {
    if (ctrl && isLetter(u)) {
        deliver(Key::ch(static_cast<uint8_t>(u & 31), true));
        return;
    }
    uint8_t c = unicodeToCp437(u);
    if (c == 0) return;  // nothing in code page 437 to give
    deliver(Key::ch(c, ctrl));
}

}  // namespace dietrix
