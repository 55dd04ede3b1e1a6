#pragma once
// A small model of an ANSI terminal for the output tests: it takes the control sequences of the
// terminfo entries the tests use (cursor moves, erases, repeat, colours and modes, auto margins)
// and keeps the cells, the pen and the cursor. Anything it does not know is recorded, as is any
// scrolling, so that a test can fail on it.
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::test {

struct VtCell {
    std::string text = " ";
    int fg = -1, bg = -1;  // -1: the terminal's own default colour
    bool bold = false, blink = false, reverse = false;
};

struct VtOptions {
    int rows = 25, cols = 80;
    bool bce = true;               // erasing fills with the background in force
    bool am = true, xenl = true;   // auto margins, and the wrap waits for the next character
    bool lineFeedReturns = false;  // the driver sends a carriage return with each line feed
    bool msgr = true;              // the cursor may move with modes on
};

class VtModel {
  public:
    explicit VtModel(VtOptions options);
    void feed(std::string_view bytes);

    std::vector<std::vector<VtCell>> cells;
    VtCell pen;            // text and colours unused beyond fg, bg and the modes
    int row = 0, col = 0;  // from 0
    bool wrapPending = false;
    bool scrolled = false;
    std::vector<std::string> unknown;  // sequences it did not understand

  private:
    void print(const std::string& glyph);
    void moved();
    void lineFeed();
    void csi(char privateMark, const std::vector<int>& params, char final);
    void sgr(const std::vector<int>& params);
    void erase(int r, int from, int to);
    VtCell blank() const;

    VtOptions o_;
    std::string last_;     // the last character printed, for rep
    std::string pending_;  // bytes of a sequence not yet complete
};

}  // namespace dietrix::test
