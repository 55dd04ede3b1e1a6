#pragma once
// The rules of one line of comment text: its width, where it wraps, the paragraph mark.
#include <string_view>

namespace dietrix::editor {

// A stored line holds at most 77 characters (the line width of 78 less one).
constexpr int kLineText = 77;
// Character 255 ends a paragraph; it is kept in the line like any other character and drawn as a
// blank cell.
constexpr char kParagraphMark = '\xFF';

bool hasParagraphMark(std::string_view line);

// An empty line or one holding only a paragraph mark.
bool isBlankLine(std::string_view line);

// The last space among positions 77 down to 2 (counted from 1), or 77 when there is none. A line
// split there keeps characters 1..p, so a line broken at a space ends with that space.
int wrapPosition(std::string_view text);

// A line that grew by a character must be split when it runs past the width, or fills it exactly
// with something other than a space at the end.
bool mustSplit(std::string_view line);

// The leading words of `text` that may move up to a line with `room` free places: the text
// through the last space lying before position `room`, or all of it when it holds no space at
// all. The caller still checks that the result is shorter than `room`.
std::string_view leadingWords(std::string_view text, int room);

}  // namespace dietrix::editor
