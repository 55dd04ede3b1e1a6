#pragma once
// F1 help. A screen makes its help topic current with a HelpScope for as long as it reads keys;
// the Ui's key readers then take F1 themselves: they save the screen, draw the help window (what
// the screen is for and its keys), read one key, which closes the window and does nothing else,
// restore the screen exactly and go on reading. So every screen that waits for a key, a line of
// text or "any key" gets help without code of its own, and F1 never reaches a screen as a key.
//
// The texts come from the file "help" of the data directory, which an installation may reword:
//
//     # a comment
//     [screen id]
//     two or three lines of what the screen is for
//
// The keys always come from the screen's own key table, so they cannot drift from what the keys
// do; without the file (or without the screen's section) F1 still lists them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/commands.h"

namespace dietrix {

class Ui;

struct HelpTopic {
    std::string id;     // the screen's section of the help file
    std::string title;  // the screen's name, on the window's top line
    std::vector<KeyRow> keys;
};

// The sections of the help file: per screen id, its lines. `problem` says why the file could not
// be read ("help: is a directory"); a missing file is no problem, just no texts.
struct HelpTexts {
    std::map<std::string, std::vector<std::string>> sections;
    std::string problem;
};

// The file's text: sections start at "[id]"; lines before the first section, comment lines
// ("#" first) and blank lines are skipped; trailing blanks and carriage returns are removed.
HelpTexts parseHelpText(const std::string& text);

// The help file of a data directory; never throws.
HelpTexts readHelpFile(const std::filesystem::path& file);

// The lines of the window: the purpose text, its words wrapped at the window's width, in at most
// kHelpPurposeLines lines.
inline constexpr int kHelpPurposeLines = 5;

// Draws the help window of `topic` over the screen.
void drawHelpWindow(Ui& ui, const HelpTopic& topic, const HelpTexts& texts);

// Makes `topic` the current help topic until the scope ends; scopes nest (an inner screen's
// topic holds while it runs, and the outer one's comes back after it).
class HelpScope {
  public:
    HelpScope(Ui& ui, HelpTopic topic);
    ~HelpScope();
    HelpScope(const HelpScope&) = delete;
    HelpScope& operator=(const HelpScope&) = delete;

  private:
    Ui& ui_;
    HelpTopic topic_;
};

}  // namespace dietrix
