#include "common/settings_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/errors.h"
#include "common/file_layer.h"

namespace dietrix {

const char* const kSettingsFile = "settings";

namespace {

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole number of a value of digits only.
std::optional<long> wholeValue(const std::string& value) {
    if (value.empty() || value.size() > 6) return std::nullopt;
    if (!std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(value);
}

}  // namespace

const char* pageSizeName(PageSize size) {
    return size == PageSize::A4 ? "a4" : "letter";
}

const char* reportFormatName(ReportFormat format) {
    switch (format) {
        case ReportFormat::Text:
            return "text";
        case ReportFormat::Csv:
            return "csv";
        default:
            return "pdf";
    }
}

const char* reportFormatExtension(ReportFormat format) {
    switch (format) {
        case ReportFormat::Text:
            return "txt";
        case ReportFormat::Csv:
            return "csv";
        default:
            return "pdf";
    }
}

bool parseReportFormat(std::string_view word, ReportFormat& format) {
    std::string w = lower(std::string(word));
    if (w == "pdf") {
        format = ReportFormat::Pdf;
    } else if (w == "text" || w == "txt") {
        format = ReportFormat::Text;
    } else if (w == "csv") {
        format = ReportFormat::Csv;
    } else {
        return false;
    }
    return true;
}

bool validPrinterName(std::string_view name) {
    if (name.empty() || name.size() > 127 || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
}

InstallationSettings parseSettings(std::string_view text, const std::string& fileName) {
    InstallationSettings s;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto problem = [&](const std::string& what) {
            s.messages.push_back(fileName + ", line " + std::to_string(lineNo) + ": " + what);
        };
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem("expected name = value");
            continue;
        }
        std::string name = lower(trim(std::string_view(line).substr(0, eq)));
        std::string value = trim(std::string_view(line).substr(eq + 1));
        std::string word = lower(value);
        auto bad = [&](const std::string& expected) {
            problem("bad value \"" + value + "\" for " + name + " (" + expected + ")");
        };
        if (name == "page-size") {
            if (word == "letter") {
                s.pageSize = PageSize::Letter;
            } else if (word == "a4") {
                s.pageSize = PageSize::A4;
            } else {
                bad("letter or a4");
            }
        } else if (name == "report-format") {
            if (!parseReportFormat(word, s.reportFormat)) bad("pdf, text or csv");
        } else if (name == "printer") {
            if (value.empty()) {
                s.printer.clear();
            } else if (validPrinterName(value)) {
                s.printer = value;
            } else {
                bad("a printer name without blanks, not beginning with -");
            }
        } else if (name == "printer-charset") {
            if (word == "utf-8" || word == "utf8") {
                s.printerCharset = PrinterCharset::Utf8;
            } else if (word == "cp437") {
                s.printerCharset = PrinterCharset::Cp437;
            } else if (word == "ascii") {
                s.printerCharset = PrinterCharset::Ascii;
            } else {
                bad("cp437, ascii or utf-8");
            }
        } else if (name == "diet-capacity") {
            const std::optional<long> n = wholeValue(value);
            if (n && *n >= 1 && *n <= kLargestDietCapacity) {
                s.dietCapacity = static_cast<int>(*n);
            } else {
                bad("a whole number of foods from 1 to " + std::to_string(kLargestDietCapacity));
            }
        } else if (name.empty()) {
            problem("expected name = value");
        } else {
            problem("unknown name \"" + name + "\"");
        }
    }
    return s;
}

InstallationSettings readSettings(const std::filesystem::path& dataDir) {
    std::optional<std::string> text;
    try {
        text = readFileBoundedIfPresent(dataDir / kSettingsFile, kSettingsFileLimit, kSettingsFile);
    } catch (const DataFileError& e) {
        InstallationSettings s;
        s.messages.push_back(std::string(e.what()) + "; defaults used");
        return s;
    }
    if (!text) return {};
    return parseSettings(*text, kSettingsFile);
}

}  // namespace dietrix
