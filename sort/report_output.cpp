#include "sort/report_output.h"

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
    console_.print(text);
    console_.newline();
}

Key ReportOutput::waitForKey() {
    blankRow(ui_, 25);
    ui_.showCursor(false);
    return ui_.readKey();
}

}  // namespace dietrix::sort
