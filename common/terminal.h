#pragma once
// The boundary to the outside world: shows the screen, delivers keys, tells whether Ctrl is held,
// and beeps. The real terminal and the headless key script are the two kinds.
#include "common/keys.h"
#include "common/screen.h"

namespace dietrix {

// Thrown by a headless terminal when a program waits for a key and the script is used up.
struct ScriptEnded {};

class Terminal {
  public:
    virtual ~Terminal() = default;

    // Shows the screen as it is now (the terminal sends only what changed).
    virtual void present(const Screen& screen) = 0;
    // Waits for a key.
    virtual Key readKey() = 0;
    // Polls: true when a key is waiting. May wait a few milliseconds, so a polling loop stays
    // cheap.
    virtual bool keyWaiting() = 0;
    // True while the Ctrl key is held down, as far as the terminal can tell.
    virtual bool ctrlHeld() = 0;
    virtual void beep() = 0;
    // Hands the terminal to another program for a while (an external program) and takes it back.
    virtual void suspend() {}
    virtual void resume() {}
};

}  // namespace dietrix
