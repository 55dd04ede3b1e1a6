#include "common/help.h"

#include <algorithm>
#include <sstream>

#include "common/file_layer.h"
#include "common/ui.h"

namespace dietrix {

namespace {

// The window: a double frame over rows 2-24 and columns 3-78.
constexpr int kTop = 2, kBottom = 24, kLeft = 3, kRight = 78;
constexpr int kInnerWidth = kRight - kLeft - 3;  // text from kLeft + 2 to kRight - 2
constexpr std::size_t kHelpFileLimit = 256u << 10;

std::string cut(std::string_view text, int width) {
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(0, width))));
}

// The words of `lines` as one paragraph, wrapped at `width`; a word longer than the width is cut.
std::vector<std::string> wrapWords(const std::vector<std::string>& lines, int width) {
    std::vector<std::string> out;
    std::string current;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            word = cut(word, width);
            if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > width) {
                out.push_back(current);
                current.clear();
            }
            current += (current.empty() ? "" : " ") + word;
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

}  // namespace

HelpTexts parseHelpText(const std::string& text) {
    HelpTexts texts;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string>* section = nullptr;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
            section = &texts.sections[line.substr(1, line.size() - 2)];
            section->clear();  // a section given twice: the last one holds
            continue;
        }
        if (section != nullptr) section->push_back(line);
    }
    return texts;
}

HelpTexts readHelpFile(const std::filesystem::path& file) {
    try {
        const auto text = readFileBoundedIfPresent(file, kHelpFileLimit, "help");
        return text ? parseHelpText(*text) : HelpTexts{};
    } catch (const std::exception& e) {
        HelpTexts texts;
        texts.problem = e.what();
        return texts;
    }
}

void drawHelpWindow(Ui& ui, const HelpTopic& topic, const HelpTexts& texts) {
    ui.setNormal();
    clearOrScrollWindow(ui, kTop - 1, kLeft - 1, kBottom - 1, kRight - 1, 0);
    doubleFrame(ui, kTop, kLeft, kBottom, kRight);
    const std::string heading = " Help: " + cut(topic.title, kInnerWidth - 8) + " ";
    ui.printAt(heading, kTop, centredColumn(heading), ui.brightAttribute());

    int row = kTop + 1;
    std::vector<std::string> purpose;
    if (!texts.problem.empty()) purpose.push_back(texts.problem);
    if (auto it = texts.sections.find(topic.id); it != texts.sections.end()) {
        for (const std::string& line : wrapWords(it->second, kInnerWidth)) purpose.push_back(line);
    }
    if (purpose.size() > static_cast<std::size_t>(kHelpPurposeLines)) {
        purpose.resize(kHelpPurposeLines);
    }
    for (const std::string& line : purpose) ui.printAt(cut(line, kInnerWidth), row++, kLeft + 2);
    if (!purpose.empty()) {
        // The divider of a double frame: 199, a single line, 182.
        ui.printAt("\xC7" + std::string(kRight - kLeft - 1, '\xC4') + "\xB6", row++, kLeft);
    }

    // The keys, in one column while they fit and in two beside each other when they do not.
    const int firstKeyRow = row;
    const int lastKeyRow = kBottom - 2;
    const int rows = lastKeyRow - firstKeyRow + 1;
    const int count = static_cast<int>(topic.keys.size());
    const bool twoColumns = count > rows;
    const int columnWidth = twoColumns ? kInnerWidth / 2 : kInnerWidth;
    std::size_t keyWidth = 0;
    for (const KeyRow& k : topic.keys) keyWidth = std::max(keyWidth, k.keys.size());
    keyWidth = std::min<std::size_t>(keyWidth, 12);
    for (int i = 0; i < count && i < 2 * rows; ++i) {
        const KeyRow& k = topic.keys[static_cast<std::size_t>(i)];
        const int r = firstKeyRow + (twoColumns ? i % rows : i);
        const int c = kLeft + 2 + (twoColumns && i >= rows ? columnWidth + 1 : 0);
        ui.printAt(padRight(cut(k.keys, static_cast<int>(keyWidth)), static_cast<int>(keyWidth)), r,
                   c, ui.brightAttribute());
        ui.printAt(cut(k.label, columnWidth - static_cast<int>(keyWidth) - 2), r,
                   c + static_cast<int>(keyWidth) + 2);
    }
    const std::string close = " Press any key to go on ";
    ui.printAt(close, kBottom, centredColumn(close), ui.brightAttribute());
    ui.showCursor(false);
}

HelpScope::HelpScope(Ui& ui, HelpTopic topic) : ui_(ui), topic_(std::move(topic)) {
    ui_.pushHelpTopic(&topic_);
}

HelpScope::~HelpScope() {
    ui_.popHelpTopic(&topic_);
}

}  // namespace dietrix
