#pragma once
// The tab-separated tables of the readable data sources: one record per line, a header line that
// names the columns, comment lines beginning with "#". Such a file opens in a spreadsheet and a
// change to one food is a change to one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::tools {

struct TableLine {
    int lineNumber = 0;  // counted from 1, for messages
    std::vector<std::string> fields;
};

struct Table {
    std::vector<std::string> header;
    std::vector<TableLine> rows;
};

// Calls f(line, number) for each line of `content` (a std::string_view without its "\n" or "\r\n"),
// numbered from 1 for messages.
template <typename F>
void forEachLine(std::string_view content, F f) {
    int number = 0;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, ++number);
    }
}

// Splits `content` into the header (the first line that is not a comment or empty) and the rows.
// A header whose first columns are not `expectedStart`, or a row whose field count differs from
// the header's, is a DataFileError naming `fileName` and the line.
Table parseTable(std::string_view content, const std::string& fileName,
                 const std::vector<std::string>& expectedStart);

std::string joinFields(const std::vector<std::string>& fields);  // tab-separated, ends in "\n"

// A DataFileError naming `fileName` and "line N: " before `what`.
[[noreturn]] void failAtLine(const std::string& fileName, int lineNumber, const std::string& what);

// The name column of a row: unescaped and padded with blanks to `width` bytes. A bad escape or a
// longer name fails at the row's line.
std::string nameColumn(const std::string& field, size_t width, const std::string& fileName,
                       int lineNumber);

// Names keep every byte: bytes below 32, 127 and the backslash are written as \xNN or \\; code
// page 437 bytes above 127 stay as they are.
std::string escapeText(std::string_view bytes);
// The reverse; a bad escape is std::invalid_argument.
std::string unescapeText(std::string_view text);

// Bytes kept exactly, as two upper-case hexadecimal digits each.
std::string hexText(std::string_view bytes);
// The reverse, digits of either case; nothing when the text is not pairs of hexadecimal digits.
std::optional<std::string> bytesFromHex(std::string_view text);

}  // namespace dietrix::tools
