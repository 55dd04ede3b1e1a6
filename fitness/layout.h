#pragma once
// The screen furniture every fitness screen shares: the box, the screen frame, the prompt line
// on row 24 and the short messages shown there.
#include <string>
#include <string_view>

#include "common/ui.h"

namespace dietrix::fitness {

// "Press <Enter-key symbol> now."
extern const std::string kPressNow;
extern const char* const kBackUp;        // "<Esc>=Back up"
extern const char* const kMenuPrompt;    // "Please press letter of desired selection."
extern const char* const kNumberPrompt;  // "Please press number of desired selection."
extern const char* const kContinue;      // "Press <SPACEBAR> to Continue"
extern const char* const kItemWord;      // "Activities"
extern const char* const kNoClient;      // "No client file in memory.  "

// Clears the window and draws a single-line box; separator rows and the title row are used when
// above 0, the title in bright colours centred between the sides.
void box(Ui& ui, int top, int left, int bottom, int right, int sep1 = 0, int sep2 = 0,
         int titleRow = 0, std::string_view title = {});

// The whole screen boxed, separators on rows 23 and 3, the title on row 2.
void screenFrame(Ui& ui, std::string_view title);

// Row 24 blanked inside the frame, the text centred in bright colours, the cursor behind it.
void promptLine(Ui& ui, std::string_view text);

// The prompt line, then any key.
void message(Ui& ui, std::string_view text);
// A message followed by "Press <Enter> now.".
void notice(Ui& ui, std::string_view text);

// Row 25 blanked and the text centred in bright colours.
void row25Line(Ui& ui, std::string_view text);
// Row 25 blanked, then any key.
void row25Wait(Ui& ui);

// Writes the text one character a row downwards from (row, col).
void printDown(Ui& ui, std::string_view text, int row, int col);

}  // namespace dietrix::fitness
