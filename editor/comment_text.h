#pragma once
// The text being edited: the stored lines and the open line that follows the last of them, with
// the re-flow of words between lines. Lines are numbered from 1; line count() + 1 is the open line.
#include <string>
#include <vector>

namespace dietrix::editor {

// Where a character went: its line number and its index in that line (from 0); index -1 when
// no character was followed.
struct Spot {
    int line = 0;
    int index = -1;
};

struct CommentText {
    std::vector<std::string> stored;
    std::string open;

    int count() const { return static_cast<int>(stored.size()); }
    bool isOpen(int n) const { return n == count() + 1; }
    // Line n, 1 .. count() + 1.
    std::string& line(int n) { return isOpen(n) ? open : stored[n - 1]; }
    const std::string& line(int n) const { return isOpen(n) ? open : stored[n - 1]; }

    // The text becomes stored line n; the lines from n on move down.
    void insertStored(int n, std::string text);
    // Stored line n goes; the lines below move up.
    void removeStored(int n);
    // The last stored line becomes the open line again.
    void reopenLast();
};

// Puts `carry`, split off the end of stored line `from`, into the lines after it: in front of the
// next line, splitting that again when it overflows, until a line takes it, a carry holding a
// paragraph mark gets a line of its own, or the open line is reached. `tracked` is the index in
// the carry of a character to follow (-1 for none).
Spot reflowForward(CommentText& text, int from, std::string carry, int tracked);

// Stores the front of the open line as new lines while it holds 77 characters or more, each split
// at its wrap position. `tracked` is the index of a character of the open line to follow.
Spot wrapOpenLine(CommentText& text, int tracked);

// From line `from` on, pulls the leading words of each next line up into the room left at the end
// of a line, until a line holding a paragraph mark, a line with no room, words that do not fit, or
// a next line that empties (a stored one is removed; an emptied open line is replaced by the last
// stored line).
void reflowBackward(CommentText& text, int from);

}  // namespace dietrix::editor
