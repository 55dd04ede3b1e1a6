#pragma once
// Where reports go: the folder "reports" of the data directory, a file named after the diet or
// client, the date and a number that tells one day's reports apart (UNTITLED-2026-03-01-1.pdf,
// -2, ...). A report is written whole or not at all, and may then be handed to the printer.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/settings_file.h"
#include "reports/report_model.h"

namespace dietrix::reports {

// A name that is safe as part of a file name: ASCII letters (upper-cased) and digits kept, every
// run of other characters one "_", at most 40 characters; "UNTITLED" when nothing is left.
std::string safeFileStem(std::string_view name);

// The bytes of a report in a format; throws std::runtime_error when the PDF cannot be made.
std::string renderReport(const Report& report, ReportFormat format,
                         const InstallationSettings& settings);

// Writes `bytes` to reports/STEM-DATE-N.EXT with the lowest N not yet taken by a report of that
// stem and date (of any format); returns the path. A file is never replaced: the name is taken by
// linking the finished temporary file, so a half-written report never appears under it. Throws
// std::runtime_error naming the folder or file and the reason.
std::filesystem::path saveReport(const std::filesystem::path& dataDir, std::string_view stem,
                                 const std::string& isoDate, ReportFormat format,
                                 std::string_view bytes);

// Writes `bytes` to `file` through a temporary file in its folder and a rename.
void writeReportFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode);

// Hands `file` to the printer with `lp -d PRINTER FILE` (found on PATH, started without a shell)
// and waits for it. Returns "" when it was accepted, else what went wrong.
std::string sendToPrinter(const std::string& printer, const std::filesystem::path& file);

// The mode of report files: 0600, or 0660 when the data directory is group-writable.
mode_t reportFileMode(const std::filesystem::path& dataDir);

// Everything a screen or the command line does: render in the format, save under reports/, hand
// to the printer when one is set. The message says where the report went (or why not).
struct ReportOutcome {
    bool written = false;
    std::filesystem::path path;
    std::string message;       // "Report written to reports/UNTITLED-2026-03-01-1.pdf"
    std::string printerError;  // "" when printed or no printer is set
};
ReportOutcome produceReport(const std::filesystem::path& dataDir, const Report& report,
                            ReportFormat format, const InstallationSettings& settings);

}  // namespace dietrix::reports
