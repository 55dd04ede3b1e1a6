#include "editor/line_text.h"

namespace dietrix::editor {

bool hasParagraphMark(std::string_view line) {
    return line.find(kParagraphMark) != std::string_view::npos;
}

bool isBlankLine(std::string_view line) {
    return line.empty() || (line.size() == 1 && line[0] == kParagraphMark);
}

int wrapPosition(std::string_view text) {
    for (int p = kLineText; p >= 2; --p) {
        if (p <= static_cast<int>(text.size()) && text[p - 1] == ' ') return p;
    }
    return kLineText;
}

bool mustSplit(std::string_view line) {
    const int len = static_cast<int>(line.size());
    return len > kLineText || (len == kLineText && line.back() != ' ');
}

std::string_view leadingWords(std::string_view text, int room) {
    for (int q = room - 1; q >= 1; --q) {
        if (q <= static_cast<int>(text.size()) && text[q - 1] == ' ') return text.substr(0, q);
    }
    if (text.find(' ') == std::string_view::npos) return text;
    return {};
}

}  // namespace dietrix::editor
