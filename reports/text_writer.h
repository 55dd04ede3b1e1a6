#pragma once
// The printable text form of a report: lines of at most 80 columns, pages of 60 lines ended by a
// form feed, line drawing in the printer's character set.
#include <string>

#include "common/settings_file.h"
#include "reports/report_model.h"

namespace dietrix::reports {

constexpr int kTextWidth = 80;
constexpr int kTextPageLines = 60;

std::string writeText(const Report& report, PrinterCharset charset = PrinterCharset::Utf8);

}  // namespace dietrix::reports
