#pragma once
// Text written at the cursor the way a text console does it: carriage return, line feed, tab to a
// column, wrapping at column 80 and scrolling at the bottom row. The report channel "scrn:" and the
// fitness reports write through it.
#include <string_view>

#include "common/ui.h"

namespace dietrix {

class Console {
  public:
    explicit Console(Ui& ui) : ui_(ui) {}

    // Writes text at the cursor in the current attribute; "\r" and "\n" act as on a console.
    void print(std::string_view text);
    // Carriage return and line feed: column 1 of the next row (scrolling at the bottom).
    void newline();
    // Moves to column `col` of the current line; past it already, to that column of the next line.
    void tab(int col);
    // print then newline.
    void line(std::string_view text) {
        print(text);
        newline();
    }

  private:
    void lineFeed();
    Ui& ui_;
};

}  // namespace dietrix
