#pragma once
// Code page 437 as Unicode, for every place where screen cells leave the program.
#include <cstdint>
#include <string>

namespace dietrix {

// The Unicode code point shown for a code page 437 character; 0 and 255 show as blanks.
char32_t cp437ToUnicode(uint8_t c);

// UTF-8 of that character.
std::string cp437ToUtf8(uint8_t c);

// A plain ASCII stand-in for terminals whose locale is not UTF-8 (box lines become + - |).
char cp437ToAscii(uint8_t c);

}  // namespace dietrix
