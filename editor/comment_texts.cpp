#include "editor/comment_texts.h"

#include <algorithm>
#include <optional>

#include "common/cp437_text.h"
#include "common/file_layer.h"
#include "editor/line_text.h"

namespace dietrix::editor {

std::vector<std::filesystem::path> listCommentTexts(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(dataDir / kTextsFolder, ec);
    if (ec) return files;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        std::error_code sec;
        if (name.empty() || name[0] == '.' || !e.is_regular_file(sec)) continue;
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> commentLinesOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // a byte order mark
    std::optional<std::string> decoded = utf8ToCp437Text(bytes);
    std::string text = decoded ? *decoded : std::string(bytes);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (start > text.size() && line.empty()) break;  // the end of the last line
        for (char& c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 127 || c == kParagraphMark) c = ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        while (static_cast<int>(line.size()) >= kLineText) {
            const int p =
                static_cast<int>(line.size()) == kLineText ? kLineText : wrapPosition(line);
            lines.push_back(line.substr(0, p));
            line.erase(0, p);
        }
        if (!line.empty() || lines.empty() || hasParagraphMark(lines.back()) ||
            static_cast<int>(lines.back().size()) < kLineText) {
            lines.push_back(line + kParagraphMark);
        }
    }
    return lines;
}

std::vector<std::string> readCommentText(const std::filesystem::path& file) {
    return commentLinesOf(readFileBounded(file, kTextFileLimit, file.filename().string()));
}

}  // namespace dietrix::editor
