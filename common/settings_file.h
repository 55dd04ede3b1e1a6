#pragma once
// The installation's optional "settings" file in the data directory: one `name = value` a line,
// blank lines and lines beginning with "#" ignored. A line that cannot be used becomes a message
// naming it and keeps the default; it never ends the program.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix {

enum class PageSize { Letter, A4 };
enum class ReportFormat { Pdf, Text, Csv };
enum class PrinterCharset { Utf8, Cp437, Ascii };

extern const char* const kSettingsFile;  // "settings"
constexpr std::size_t kSettingsFileLimit = 64 * 1024;
constexpr int kDefaultDietCapacity = 20;
constexpr int kLargestDietCapacity = 99;

struct InstallationSettings {
    PageSize pageSize = PageSize::Letter;
    ReportFormat reportFormat = ReportFormat::Pdf;
    std::string printer;  // empty: reports are only written to files
    PrinterCharset printerCharset = PrinterCharset::Utf8;
    // How many foods a diet holds (several days of a food record need more than one day's 20).
    int dietCapacity = kDefaultDietCapacity;
    // "settings, line 3: unknown name "colour"", one per line that was not used.
    std::vector<std::string> messages;
};

// The settings of a file's text; `fileName` names it in the messages.
InstallationSettings parseSettings(std::string_view text,
                                   const std::string& fileName = kSettingsFile);

// The settings of `dataDir`; an absent file gives the defaults. A file that cannot be read (a
// directory, a device, too large) gives the defaults and a message.
InstallationSettings readSettings(const std::filesystem::path& dataDir);

// Value words as written in the file: "letter", "a4"; "pdf", "text", "csv"; "utf-8", "cp437",
// "ascii". The parse functions return false for a word they do not know.
const char* pageSizeName(PageSize size);
const char* reportFormatName(ReportFormat format);
bool parseReportFormat(std::string_view word, ReportFormat& format);
// The file name ending of a format: "pdf", "txt", "csv".
const char* reportFormatExtension(ReportFormat format);

// A printer name the report may be handed to: not empty, not starting with "-" (it would be taken
// as an option), printable ASCII without blanks.
bool validPrinterName(std::string_view name);

}  // namespace dietrix
