#include "sort/report_output.h"

#include <algorithm>

#include "reports/client_report.h"
#include "reports/screen_print.h"
#include "sort/listing_format.h"

namespace dietrix::sort {

std::string reportHeadingLine(std::string_view text) {
    return centredIn(text, 80);
}

ReportOutput::ReportOutput(Ui& ui, diet::DietState& state) : ui_(ui), state_(state), console_(ui) {
    state_.output.device = "SCRN:";
    state_.output.reportWidth = 80;
}

void ReportOutput::clearPage() {
    ui_.setNormal();
    ui_.clearScreen();
}

void ReportOutput::heading() {
    if (state_.output.headingPrinted) return;
    state_.output.headingPrinted = true;
    line(reportHeadingLine(state_.output.heading));
    line(kReportRule);
    line();
}

void ReportOutput::line(std::string_view text) {
    // A line is cut at the row's end: it never runs on into the next row.
    console_.print(text.substr(0, std::min<size_t>(text.size(), kCols)));
    console_.newline();
}

void ReportOutput::lines(const std::vector<std::string>& texts) {
    const bool movesCursor = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find('\n') != std::string::npos || t.find('\r') != std::string::npos;
    });
    lines(
        texts.size(), [&texts](size_t k) { return texts[k]; }, movesCursor);
}

void ReportOutput::lines(size_t count, const std::function<std::string(size_t)>& text,
                         bool movesCursor) {
    // From any cursor row, after 2 x 25 - 1 lines every line still on the screen was written on a
    // row that came in blank at the bottom: the screen ends as the last 24 lines on blank rows of
    // the current attribute, the cursor on row 25. A line that moves the cursor itself counts for
    // more than one row; then every line is written.
    constexpr size_t kShown = kRows - 1;
    if (movesCursor || count < 2 * kRows - 1) {
        for (size_t k = 0; k < count; ++k) line(text(k));
        return;
    }
    ui_.screen.scrollWindow(1, 1, kRows, kCols, 0, true, ui_.attr);
    ui_.screen.cursorRow = 1;
    ui_.screen.cursorCol = 1;
    for (size_t k = count - kShown; k < count; ++k) line(text(k));
}

Key ReportOutput::waitForKey() {
    blankRow(ui_, 25);
    ui_.showCursor(false);
    HelpTopic topic = help_;
    if (print_) topic.keys.insert(topic.keys.begin(), KeyRow{"P", "Print the whole listing"});
    const HelpScope help(ui_, topic);
    while (true) {
        Key k = ui_.readKey();
        if (!print_ || !(k.isChar('P') || k.isChar('p'))) return k;
        ui_.printAt(padRight(print_(), kCols), 25, 1, ui_.brightAttribute());
    }
}

void ReportOutput::printable(const Session& session, std::string title, std::string subject,
                             std::function<std::vector<std::string>()> whole) {
    const std::filesystem::path dir = session.options.dataDir;
    const std::string today = session.today();
    const std::string heading = state_.output.heading;
    print_ = [dir, today, heading, title = std::move(title), subject = std::move(subject),
              whole = std::move(whole)] {
        std::vector<std::string> lines = whole();
        if (!heading.empty()) lines.insert(lines.begin(), {heading, ""});
        reports::Report r = reports::buildListingReport(title, subject, today, lines);
        return reports::printFromScreen(dir, r, std::nullopt, kCols);
    };
}

}  // namespace dietrix::sort
