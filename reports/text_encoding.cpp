#include "reports/text_encoding.h"

#include <array>
#include <unordered_map>

#include "common/cp437.h"
#include "common/utf8.h"

namespace dietrix::reports {

namespace {

// Decodes one code point at `i` and advances; an invalid sequence gives U+FFFD for one byte.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        u = (u << 6) | (c & 0x3F);
    }
    // Overlong forms (a control code hidden in two bytes), surrogates and values past Unicode
    // are not characters.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kLeast[len] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return u;
}

const std::unordered_map<char32_t, uint8_t>& cp437Map() {
    static const std::unordered_map<char32_t, uint8_t> map = [] {
        std::unordered_map<char32_t, uint8_t> m;
        // The glyphs of codes 1-31 and 127 are control codes to a printer: they are not written.
        for (int c = 254; c >= 128; --c) {
            m[cp437ToUnicode(static_cast<uint8_t>(c))] = static_cast<uint8_t>(c);
        }
        for (int c = 32; c < 127; ++c) m[static_cast<char32_t>(c)] = static_cast<uint8_t>(c);
        return m;
    }();
    return map;
}

}  // namespace

std::string fromCp437(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        auto b = static_cast<uint8_t>(c);
        if (b >= 32 && b < 127) {
            out += c;
        } else {
            out += cp437ToUtf8(b);
        }
    }
    return out;
}

int textWidth(std::string_view utf8) {
    int n = 0;
    for (size_t i = 0; i < utf8.size();) {
        nextCodePoint(utf8, i);
        ++n;
    }
    return n;
}

size_t bytesOfFirst(std::string_view utf8, int n) {
    size_t i = 0;
    for (int k = 0; k < n && i < utf8.size(); ++k) nextCodePoint(utf8, i);
    return i;
}

std::string fitWidth(std::string_view utf8, int width) {
    if (textWidth(utf8) <= width) return std::string(utf8);
    if (width <= 0) return "";
    std::string out;
    size_t i = 0;
    for (int n = 0; n < width - 1 && i < utf8.size(); ++n) {
        size_t start = i;
        nextCodePoint(utf8, i);
        out.append(utf8.substr(start, i - start));
    }
    return out + "~";
}

std::string padTo(std::string_view utf8, int width, bool right) {
    std::string text = fitWidth(utf8, width);
    std::string pad(static_cast<size_t>(std::max(0, width - textWidth(text))), ' ');
    return right ? pad + text : text + pad;
}

std::string encodeFor(std::string_view utf8, PrinterCharset charset) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = nextCodePoint(utf8, i);
        if (u == '\n' || u == '\f') {
            out += static_cast<char>(u);
            continue;
        }
        if (u < 32 || u == 127) u = U'?';
        if (charset == PrinterCharset::Utf8) {
            appendUtf8(out, u == 0xFFFD ? U'?' : u);
            continue;
        }
        if (charset == PrinterCharset::Ascii && (u == 0xB5 || u == 0x3BC)) {
            out += 'u';  // "µg" reads "ug"
            continue;
        }
        auto it = cp437Map().find(u);
        if (it == cp437Map().end()) {
            out += '?';
        } else if (charset == PrinterCharset::Cp437) {
            out += static_cast<char>(it->second);
        } else {
            out += cp437ToAscii(it->second);
        }
    }
    return out;
}

}  // namespace dietrix::reports
