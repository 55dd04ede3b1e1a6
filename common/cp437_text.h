#pragma once
// Texts of code page 437 bytes (names, comment lines) as UTF-8 and back, for files that other
// programs read. Unlike the screen mapping, this one keeps every byte: 0 is U+0000 and 255 the
// no-break space, so a text comes back byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace dietrix {

std::string cp437TextToUtf8(std::string_view text);

// The code page 437 bytes of a UTF-8 text; nothing when `text` is not valid UTF-8. A character
// that code page 437 lacks becomes `missing`; ASCII control codes stay as they are, and the
// glyphs that stand for them (U+263A for 1, ...) give the same bytes.
std::optional<std::string> utf8ToCp437Text(std::string_view text, char missing = '?');

}  // namespace dietrix
