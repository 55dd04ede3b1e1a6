#pragma once
// The hand-over file given to the external data base modification program: tiers 1 and 2 of the
// common area as plain text, one item a line.
//
//   dietrix hand-over 1
//   foreground 7
//   background 1
//   list nutrient_names 62      followed by 62 lines, one item each
//   numbers screen_constants 16 followed by 16 lines, one number each
//   text analysis_command_tail  followed by 1 line
//
// Items are code page 437 bytes; an item never holds a line end.
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/common_area.h"

namespace dietrix {

void writeHandOverFile(std::ostream& out, const CommonArea& area);

// Reads a hand-over file back into tiers 1 and 2; throws DataFileError(fileName, ...) when the
// text is not a hand-over file.
void readHandOverFile(std::string_view text, CommonArea& area, const std::string& fileName);

}  // namespace dietrix
