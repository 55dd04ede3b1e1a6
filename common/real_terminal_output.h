#pragma once
// The real terminal's own output stage: the bytes that change what the terminal shows from one
// screen to the next, in the control strings of its terminfo entry. It keeps the colours, the
// modes and the cursor position in force between updates, so that a key that changes one cell
// costs a cursor movement and a character rather than a reset and a new set of colours. Every
// colour is set explicitly (white on black is sent as white on black, never left to the
// terminal's own default colours), and after every reset the colours are set again.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/real_terminal_cells.h"
#include "common/screen.h"

namespace dietrix {

// The terminal's control strings as its entry gives them, unformatted; "" where it has none.
struct OutputControls {
    std::string cup, hpa, vpa, cuf, cub, cuf1, cub1, cud1, cuu1, cr, home;
    std::string clear, el, ech, rep;
    std::string sgr0, bold, blink, rev;
    std::string setaf, setab, setf, setb;
    std::string rmam, smam;
    bool bce = false;   // erasing fills with the background in force
    bool am = false;    // writing the last column wraps
    bool xenl = false;  // ... but only when the next character comes
    bool msgr = false;  // the cursor may move with modes on
    bool xmc = false;   // modes take a cell of their own
    int ncv = 0;        // modes that cannot be combined with colours
};

struct OutputSettings {
    bool colours = false;  // the terminal has colours and the suite uses them
    ColourDepth depth = ColourDepth::Mono;
    bool utf8 = false;
    // How the terminal driver changes what is written (termios c_oflag): a line feed that
    // returns the carriage too, a carriage return that becomes a line feed.
    bool lineFeedReturns = false;
    bool returnTranslated = false;
    int rows = kRows, cols = kCols;  // the terminal's size, at least the screen's
};

// Whether the output stage can draw every screen on such a terminal: it places the cursor, sets
// its colours with setaf/setab or setf/setb when it uses colours, can write the bottom right
// cell without scrolling, and has no modes that take cells. Otherwise curses draws.
bool outputCanDrive(const OutputControls& controls, const OutputSettings& settings);

class ScreenOutput {
  public:
    ScreenOutput(OutputControls controls, OutputSettings settings);

    void setSize(int rows, int cols);
    // Curses has just cleared the terminal: blanks in white on black everywhere, the cursor at
    // the top left, white on black in force.
    void assumeCleared();
    // What the terminal shows, its colours and its cursor are not known (after a stop, another
    // program, a resize or curses' own output): the next update clears and draws everything.
    void forget();
    // The bytes that make the terminal show `next`, its cursor placed when it is visible.
    std::string update(const Screen& next);
    // The bytes that leave white on black and no modes in force with the cursor at (row, col),
    // counted from 0, as curses believes it stands before it writes again; then forgets.
    std::string handBack(int row, int col);

  private:
    struct Pen {
        short fg = -1, bg = -1;  // -1: not known
        bool bold = false, blink = false, reverse = false;
        bool operator==(const Pen&) const = default;
    };
    struct State {
        Screen screen;
        bool cellsKnown = false;
        int row = 0, col = 0;  // the cursor, from 1; 0 when not known
        bool penKnown = false;
        Pen pen;
    };
    struct Cell {
        char32_t glyph;
        uint8_t attr;
    };

    Cell cellOf(const Screen& s, int row, int col) const;
    Pen penFor(const CellLook& look) const;
    bool erases(uint8_t attr) const;
    void draw(State& s, const Screen& to, std::string& out) const;
    void move(State& s, const Screen& to, int row, int col, std::string& out) const;
    void setPen(State& s, const Pen& want, std::string& out) const;
    void clearAll(State& s, std::string& out) const;
    std::string param(const std::string& cap, int a, int b = 0) const;
    enum class Form { Cup, Hpa, Vpa, Cuf, Cub, Ech, Fg, Bg, Rep };
    // A control string with its parameters (rows and columns from 0, counts, colours 0-15).
    const std::string& formatted(Form form, int a, int b = 0) const;

    OutputControls c_;
    OutputSettings set_;
    State state_;
    std::array<CellLook, 256> lookOfAttr_{};
    std::array<Pen, 256> penOfAttr_{};
    std::array<std::string, 256> glyphBytes_{};
    std::array<uint8_t, 256> glyphKey_{}, penKey_{};
    mutable std::vector<std::string> forms_;
    mutable std::vector<uint8_t> made_;
    mutable std::unordered_map<int, std::string> repeats_;
};

// Padding ("$<5>", "$<2*/>") taken out of a control string: terminal emulators need none.
std::string withoutPadding(const std::string& s);

}  // namespace dietrix
