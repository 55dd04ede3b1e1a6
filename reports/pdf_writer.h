#pragma once
// The PDF form of a report, drawn with cairo and laid out with pango in DejaVu Sans: Letter or
// A4 pages, tables that go on over pages with their headings, vector charts.
#include <string>

#include "common/settings_file.h"
#include "reports/report_model.h"

namespace dietrix::reports {

// The PDF bytes; throws std::runtime_error when cairo reports a failure.
std::string writePdf(const Report& report, PageSize size = PageSize::Letter);

}  // namespace dietrix::reports
