#pragma once
// The report output of the listings: the screen device, 80 characters a line (a longer one is cut
// at the row's end), written at the cursor and scrolling at the bottom. The report heading is
// printed once per run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/help.h"
#include "common/keys.h"
#include "common/runner.h"
#include "common/ui.h"
#include "diet/data/diet_state.h"

namespace dietrix::sort {

// The heading lines: the text centred in 80 columns, 5 blanks and 69 "-", an empty line.
std::string reportHeadingLine(std::string_view text);
inline const std::string kReportRule = std::string(5, ' ') + std::string(69, '-');

class ReportOutput {
  public:
    // Opens the output: the output device of the working state becomes the screen.
    ReportOutput(Ui& ui, diet::DietState& state);

    // Clears the screen and puts the cursor at row 1, column 1.
    void clearPage();
    // Prints the report heading unless it was printed earlier in the run.
    void heading();
    void line(std::string_view text = {});
    // The lines one after the other, as line() writes them, without a pause. When so many follow
    // that every row scrolls away, only the lines that stay on the screen are written.
    void lines(const std::vector<std::string>& texts);
    // The same for `count` lines, line k made by `text(k)`; `movesCursor` says whether a line may
    // hold a line end. Lines that would scroll away unseen are not made at all.
    void lines(size_t count, const std::function<std::string(size_t)>& text, bool movesCursor);
    int cursorRow() const { return ui_.screen.cursorRow; }

    // Waits for a key with the cursor hidden and row 25 cleared; F1 meanwhile shows `help`. Once
    // the listing is printable, P writes the whole listing to a report, shows where on row 25,
    // and waits again.
    Key waitForKey();
    void setHelp(HelpTopic help) { help_ = std::move(help); }

    // Makes P at the waits write the listing: `title` heads the report, `subject` names its file,
    // `whole` gives every line of the listing (not only the page on the screen).
    void printable(const Session& session, std::string title, std::string subject,
                   std::function<std::vector<std::string>()> whole);

  private:
    Ui& ui_;
    HelpTopic help_{"listing", "Listing", {{"any key", "Go on"}}};
    diet::DietState& state_;
    Console console_;
    std::function<std::string()> print_;
};

}  // namespace dietrix::sort
