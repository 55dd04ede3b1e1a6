#pragma once
// Drives a program inside a private tmux server and reads back what the pane shows: its text,
// and the colours of each cell from the SGR sequences of "capture-pane -e".
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dietrix::test {

struct RunResult {
    int status = -1;  // exit status, or -1
    std::string out;
};

// Runs argv (no shell) with changed environment variables (an empty value unsets one);
// standard output is returned.
RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env = {});

// Quotes a word for sh.
std::string shellQuote(const std::string& word);

bool tmuxInstalled();
// The richest terminal type tmux runs well with that this machine knows.
std::string paneTerminalType();

// One cell as tmux holds it; colours -1 stand for the terminal's default.
struct PaneCell {
    std::string text = " ";
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
};

// Polls `done` every few milliseconds until it is true or the time is up.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

class TmuxPane {
  public:
    // Starts `shellCommand` (run by sh) in a detached session of the given size.
    TmuxPane(const std::string& shellCommand, int width = 80, int height = 25);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Each element is one argument of "send-keys" (a tmux key name such as "F1" or "C-b").
    void sendKeys(const std::vector<std::string>& keys);
    void resize(int width, int height);

    // The pane's lines, trailing blanks removed.
    std::vector<std::string> text();
    // The cells of the pane's rows (rows shorter than the pane end where tmux stops writing).
    std::vector<std::vector<PaneCell>> cells();
    // A tmux format such as "#{alternate_on}".
    std::string format(const std::string& f);
    bool alternateScreen() { return format("#{alternate_on}") == "1"; }
    bool cursorVisible() { return format("#{cursor_flag}") == "1"; }
    // 1-based cursor position.
    std::pair<int, int> cursor();
    // The process of that name among the children of the pane's shell, or 0.
    pid_t child(const std::string& name);
    // Whole text joined with newlines.
    std::string joined();

  private:
    RunResult tmux(std::vector<std::string> args);
    std::string socket_;
};

// SGR-coloured capture lines into cells; the state runs on from line to line.
std::vector<std::vector<PaneCell>> parseCapture(const std::string& capture);

}  // namespace dietrix::test
