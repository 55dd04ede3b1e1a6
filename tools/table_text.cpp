#include "tools/table_text.h"

#include <stdexcept>

#include "common/errors.h"

namespace dietrix::tools {

namespace {

std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            out.emplace_back(line.substr(start));
            return out;
        }
        out.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

const char* const kHexDigits = "0123456789ABCDEF";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Table parseTable(std::string_view content, const std::string& fileName,
                 const std::vector<std::string>& expectedStart) {
    Table table;
    bool haveHeader = false;
    forEachLine(content, [&](std::string_view line, int lineNumber) {
        if (line.empty() || line[0] == '#') return;
        std::vector<std::string> fields = splitTabs(line);
        if (!haveHeader) {
            for (size_t k = 0; k < expectedStart.size(); ++k) {
                if (k >= fields.size() || fields[k] != expectedStart[k]) {
                    failAtLine(
                        fileName, lineNumber,
                        "the header line must begin with the column \"" + expectedStart[k] + "\"");
                }
            }
            table.header = std::move(fields);
            haveHeader = true;
            return;
        }
        if (fields.size() != table.header.size()) {
            failAtLine(fileName, lineNumber,
                       std::to_string(fields.size()) + " columns, " +
                           std::to_string(table.header.size()) + " expected as in the header line");
        }
        table.rows.push_back(TableLine{lineNumber, std::move(fields)});
    });
    if (!haveHeader) throw DataFileError(fileName, "no header line (the file is empty)");
    return table;
}

std::string joinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += '\t';
        out += fields[k];
    }
    out += '\n';
    return out;
}

void failAtLine(const std::string& fileName, int lineNumber, const std::string& what) {
    throw DataFileError(fileName, "line " + std::to_string(lineNumber) + ": " + what);
}

std::string nameColumn(const std::string& field, size_t width, const std::string& fileName,
                       int lineNumber) {
    std::string name;
    try {
        name = unescapeText(field);
    } catch (const std::invalid_argument& e) {
        failAtLine(fileName, lineNumber, std::string("name: ") + e.what());
    }
    if (name.size() > width) {
        failAtLine(
            fileName, lineNumber,
            "name \"" + field + "\" is longer than " + std::to_string(width) + " characters");
    }
    name.resize(width, ' ');
    return name;
}

std::string escapeText(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 32 || c == 127) {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string unescapeText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            throw std::invalid_argument("a backslash must be followed by \\ or xNN");
        }
    }
    return out;
}

std::string hexText(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 15];
    }
    return out;
}

std::optional<std::string> bytesFromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace dietrix::tools
