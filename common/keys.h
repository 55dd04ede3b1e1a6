#pragma once
// Keys as the programs see them: an ordinary key is its character code; an extended key (function
// keys, arrows, Home ...) is code 0 followed by its scan code.
#include <cstdint>
#include <string>

namespace dietrix {

namespace scan {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                  F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Ins = 82, Del = 83;
}  // namespace scan

namespace keycode {
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}

struct Key {
    uint8_t code = 0;   // character code; 0 for an extended key
    uint8_t scan = 0;   // scan code of an extended key, else 0
    bool ctrl = false;  // Ctrl was held while the key was pressed

    static Key ch(uint8_t c, bool ctrl = false) { return Key{c, 0, ctrl}; }
    static Key ext(uint8_t s) { return Key{0, s, false}; }
    bool extended() const { return code == 0 && scan != 0; }
    bool isChar(uint8_t c) const { return !extended() && code == c; }
    bool isScan(uint8_t s) const { return extended() && scan == s; }
    bool operator==(const Key&) const = default;
};

// The key record filled by the key reader: the key text upper-cased (one character, or code 0 and
// the scan code), its value read as a decimal number, the code of its last character and its
// length.
struct KeyRecord {
    Key key;
    std::string text;
    int value = 0;
    int lastCode = 0;
    int length = 1;
};

KeyRecord makeKeyRecord(Key key);

// A-Z for a-z; every other byte unchanged.
inline uint8_t upper(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}

}  // namespace dietrix
