#pragma once
// Turns the bytes a terminal sends into the suite's keys, and keeps the Ctrl-held state.
//
// Two kinds of terminal are understood. A plain one sends characters, control codes for Ctrl
// chords and escape sequences (CSI / SS3) for the extended keys. One that speaks the kitty
// keyboard protocol sends every key, and the Ctrl key itself, as "CSI code;mods:event u" with
// press and release events, so Ctrl can be seen while it is held.
//
// F12 is not a key of the suite: it latches "Ctrl held" on and off, for terminals that do not
// report the Ctrl key. While latched every key arrives as if Ctrl were held with it (letters as
// their control codes).
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "common/keys.h"

namespace dietrix {

// The code page 437 character of a Unicode code point, or 0 when it has none.
uint8_t unicodeToCp437(char32_t u);

class KeyboardInput {
  public:
    // `utf8`: the terminal sends UTF-8; otherwise bytes above 127 are read as Latin-1.
    explicit KeyboardInput(bool utf8 = true) : utf8_(utf8) {}

    // Takes bytes as they arrive. An escape sequence cut short waits for more bytes.
    void feed(std::string_view bytes);
    // True while the start of an escape sequence waits for its rest.
    bool incomplete() const { return !buf_.empty(); }
    // Gives up waiting: what is pending counts as typed keys (a lone ESC is the Esc key).
    void flush();

    // Set once the kitty keyboard protocol is on: its modifier bits then tell the Ctrl state.
    void kittyMode(bool on) { kitty_ = on; }

    bool keyWaiting() const { return !keys_.empty(); }
    const Key& peek() const { return keys_.front(); }
    Key pop();
    void dropKeys() { keys_.clear(); }

    // Ctrl is down (kitty reports), latched (F12), or part of the key that waits next.
    bool ctrlHeld() const;
    bool ctrlLatched() const { return latched_; }

    // Answers to the start-up queries: "CSI ? flags u" (kitty keyboard protocol) and the
    // primary device attributes "CSI ? ... c" that every terminal sends.
    bool kittyAnswered() const { return kittyAnswered_; }
    bool deviceAttributesAnswered() const { return daAnswered_; }

  private:
    void parse();
    // Each returns the bytes it used at the front of buf_, 0 when more bytes are needed.
    size_t parseEscape();
    size_t parseCsi();
    size_t parseSs3();
    size_t parseUtf8();
    void csi(char privateMark, const std::string& params, char final);
    void kittyKey(const std::string& params);
    void ctrlKeyEvent(bool right, int event);
    void modifiers(int mods);
    void deliver(Key key, int mods = 0, int event = 1);  // mods 0: not reported
    void character(char32_t u, bool ctrl);

    bool utf8_;
    std::string buf_;
    std::deque<Key> keys_;
    bool leftCtrl_ = false, rightCtrl_ = false;
    bool latched_ = false;
    bool kitty_ = false;
    bool kittyAnswered_ = false;
    bool daAnswered_ = false;
};

}  // namespace dietrix
