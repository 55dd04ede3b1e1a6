#include "common/text_items.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/numbers.h"

namespace dietrix {

std::vector<std::string_view> splitTextItemViews(std::string_view s) {
    std::vector<std::string_view> items;
    items.reserve(s.size() / 5 + 1);
    size_t i = 0;
    const size_t n = s.size();
    auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    while (true) {
        // Blanks and empty lines in front of an item are skipped.
        while (i < n && (s[i] == ' ' || s[i] == '\t' || isLineEnd(s[i]))) ++i;
        if (i >= n) break;
        size_t start = i, end = i;
        if (s[i] == '"') {
            start = ++i;
            while (i < n && s[i] != '"' && !isLineEnd(s[i])) ++i;
            end = i;
            if (i < n && s[i] == '"') ++i;
            // Anything between the closing quote and the separator is not part of the item.
            while (i < n && s[i] != ',' && !isLineEnd(s[i])) ++i;
        } else {
            while (i < n && s[i] != ',' && !isLineEnd(s[i])) ++i;
            end = i;
            while (end > start && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
        }
        items.push_back(s.substr(start, end - start));
        if (i < n && s[i] == ',') {
            ++i;
            // A comma directly before a line end is one separator with it, not an empty item.
            size_t j = i;
            while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
            if (j < n && s[j] == '\r') ++j;
            if (j < n && s[j] == '\n') i = j + 1;
        } else if (i < n) {
            ++i;  // the line end
        }
    }
    return items;
}

std::vector<std::string> splitTextItems(std::string_view s) {
    std::vector<std::string> items;
    for (std::string_view v : splitTextItemViews(s)) items.emplace_back(v);
    return items;
}

std::string readWholeFile(const std::filesystem::path& dir, const std::string& name) {
    return readFileBounded(dir / name, file_limit::kTextFile, name);
}

TextItemReader::TextItemReader(std::string fileName, std::string_view content)
    : fileName_(std::move(fileName)), items_(splitTextItems(content)) {}

TextItemReader TextItemReader::open(const std::filesystem::path& dir, const std::string& name) {
    return TextItemReader(name, readWholeFile(dir, name));
}

void TextItemReader::require(int count) const {
    if (remaining() < count) {
        throw DataFileError(fileName_, std::to_string(static_cast<int>(next_) + count) +
                                           " items expected, " + std::to_string(total()) +
                                           " found");
    }
}

const std::string& TextItemReader::take() {
    require(1);
    return items_[next_++];
}

std::string TextItemReader::text() {
    return take();
}

double TextItemReader::number() {
    return parseNumber(take());
}

int TextItemReader::integer() {
    return toIntClamped(roundHalfAway(number()));
}

std::vector<std::string> TextItemReader::texts(int count) {
    require(count);
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(take());
    return out;
}

std::vector<int> TextItemReader::integers(int count) {
    require(count);
    std::vector<int> out;
    for (int k = 0; k < count; ++k) out.push_back(integer());
    return out;
}

}  // namespace dietrix
