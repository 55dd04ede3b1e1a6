#pragma once
// The CSV form of a report (RFC 4180: CRLF line ends, fields with commas, quotes or line breaks
// quoted, quotes doubled; UTF-8): every table meant for it, each with a header row whose headings
// carry their units, tables apart by an empty line.
#include <string>
#include <string_view>

#include "reports/report_model.h"

namespace dietrix::reports {

std::string csvField(std::string_view text);
std::string writeCsv(const Report& report);

}  // namespace dietrix::reports
