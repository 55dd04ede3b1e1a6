#include "common/cp437_text.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "common/cp437.h"
#include "common/utf8.h"

namespace dietrix {

namespace {

char32_t codePointOf(uint8_t c) {
    if (c == 0) return 0;
    if (c == 255) return 0x00A0;
    return cp437ToUnicode(c);
}

const std::unordered_map<char32_t, char>& byteOfCodePoint() {
    static const std::unordered_map<char32_t, char> map = [] {
        std::unordered_map<char32_t, char> m;
        for (int c = 255; c >= 0; --c)
            m[codePointOf(static_cast<uint8_t>(c))] = static_cast<char>(c);
        return m;
    }();
    return map;
}

// The next code point of `s` from `i`, or nothing for a malformed sequence (overlong forms and
// surrogates included).
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = b(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = lead > 0xF4 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return std::nullopt;
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t c = b(i + k);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr std::array<char32_t, 4> kLeast = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::string cp437TextToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, codePointOf(static_cast<uint8_t>(c)));
    return out;
}

std::optional<std::string> utf8ToCp437Text(std::string_view text, char missing) {
    const auto& map = byteOfCodePoint();
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        std::optional<char32_t> cp = nextCodePoint(text, i);
        if (!cp) return std::nullopt;
        // ASCII, control codes included, is the same in code page 437.
        if (*cp < 0x80) {
            out += static_cast<char>(*cp);
            continue;
        }
        auto it = map.find(*cp);
        out += it == map.end() ? missing : it->second;
    }
    return out;
}

}  // namespace dietrix
