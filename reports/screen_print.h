#pragma once
// What the screens' P)rint keys do: write the report in the installation's format (or the one
// asked for), hand it to the printer when one is set, and give the one line the screen shows.
#include <filesystem>
#include <optional>
#include <string>

#include "common/settings_file.h"
#include "reports/report_model.h"

namespace dietrix::reports {

// "Report written to /data/reports/UNTITLED-2026-03-01-1.pdf", or what went wrong; at most
// `width` characters of printable ASCII (a long path keeps its end, where the file name is).
std::string printFromScreen(const std::filesystem::path& dataDir, const Report& report,
                            std::optional<ReportFormat> format = std::nullopt, int width = 78);

// The message cut to `width` characters with "..." in place of its middle, non-ASCII as "?".
std::string screenLine(const std::string& message, int width);

}  // namespace dietrix::reports
