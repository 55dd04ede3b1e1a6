#pragma once
// The headless terminal: keys come from a script, the screen is written out as text dumps.
#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/terminal.h"

namespace dietrix {

struct ScriptToken {
    enum Kind { KeyPress, Dump, CtrlDown, CtrlUp } kind = KeyPress;
    Key key;
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a key script: a printable character is its key, "<<" a literal "<", and tokens such as
// <Enter>, <F1>, <Ctrl+A>, <CtrlDown>, <#N>, <Dump>. Newlines, tabs and carriage returns are
// ignored; a blank is the space key. Throws ScriptError naming what it could not read.
std::vector<ScriptToken> parseKeyScript(std::string_view script);

// Writes one dump: 25 lines of 80 characters (UTF-8), optionally 25 lines of attributes in
// hexadecimal, then "-- cursor ROW COL visible|hidden, beeps N".
void writeDump(std::ostream& out, const Screen& screen, int beeps, bool withAttributes);

class HeadlessTerminal : public Terminal {
  public:
    HeadlessTerminal(std::vector<ScriptToken> script, std::ostream* dumpOut, bool withAttributes)
        : script_(script.begin(), script.end()),
          dumpOut_(dumpOut),
          withAttributes_(withAttributes) {}

    void present(const Screen& screen) override { last_ = screen; }
    Key readKey() override;
    bool keyWaiting() override;
    bool ctrlHeld() override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }
    const Screen& lastScreen() const { return last_; }
    // Writes the final dump of `screen` (the end of a run).
    void finalDump(const Screen& screen);
    bool scriptUsedUp() const { return script_.empty(); }
    int tokensLeft() const { return static_cast<int>(script_.size()); }

  private:
    void pump();  // applies the dumps and Ctrl changes at the front of the script

    std::deque<ScriptToken> script_;
    std::ostream* dumpOut_;
    bool withAttributes_;
    Screen last_;
    int beeps_ = 0;
    bool ctrlLatched_ = false;
};

}  // namespace dietrix
