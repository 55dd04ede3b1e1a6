#pragma once
// UTF-8 helpers for the writers: the program's own texts are code page 437, reports are UTF-8,
// and a printer may want code page 437 or plain ASCII again.
#include <string>
#include <string_view>

#include "common/settings_file.h"

namespace dietrix::reports {

// Code page 437 bytes (names from the data files) as UTF-8; 0 and 255 become blanks, control
// codes their glyphs, so that no control code reaches a report.
std::string fromCp437(std::string_view cp437);

// Code points of a UTF-8 text (an invalid byte counts as one).
int textWidth(std::string_view utf8);

// Bytes of the first `n` code points.
size_t bytesOfFirst(std::string_view utf8, int n);

// The first `width` code points, with "~" as the last when the text was longer.
std::string fitWidth(std::string_view utf8, int width);

// Padded with blanks to `width` code points on the right (Left) or on the left (Right).
std::string padTo(std::string_view utf8, int width, bool right);

// The text for a printer of that character set: UTF-8 unchanged (invalid bytes become "?"), code
// page 437 where it has the character, ASCII stand-ins for line drawing and shades; anything else
// becomes "?".
std::string encodeFor(std::string_view utf8, PrinterCharset charset);

}  // namespace dietrix::reports
