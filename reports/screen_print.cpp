#include "reports/screen_print.h"

#include "reports/report_files.h"

namespace dietrix::reports {

std::string screenLine(const std::string& message, int width) {
    std::string ascii;
    for (char c : message) {
        auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: one "?" per character
        ascii += u >= 32 && u < 127 ? c : '?';
    }
    if (width <= 3 || static_cast<int>(ascii.size()) <= width)
        return ascii.substr(0, size_t(std::max(0, width)));
    // Keep the start ("Report written to ") and the end (the file name).
    size_t head =
        std::min<size_t>(ascii.find(' ', 14) == std::string::npos ? 10 : 18, size_t(width / 3));
    size_t tail = size_t(width) - head - 3;
    return ascii.substr(0, head) + "..." + ascii.substr(ascii.size() - tail);
}

std::string printFromScreen(const std::filesystem::path& dataDir, const Report& report,
                            std::optional<ReportFormat> format, int width) {
    InstallationSettings settings = readSettings(dataDir);
    ReportOutcome o =
        produceReport(dataDir, report, format.value_or(settings.reportFormat), settings);
    std::string message = o.message;
    if (!settings.messages.empty()) message += " (" + settings.messages.front() + ")";
    return screenLine(message, width);
}

}  // namespace dietrix::reports
