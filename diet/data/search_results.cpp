#include "diet/data/search_results.h"

#include "common/numbers.h"
#include "diet/data/food_decode.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

std::string rightJustified(int v, int width) {
    std::string s = std::to_string(v);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string lineSource(const FoodRecord& record) {
    std::string source = record.name.substr(0, kNameLength);
    source.resize(kNameLength, ' ');
    auto word = static_cast<std::uint16_t>(record.words[kSlotPortionCode]);
    source += static_cast<char>(word & 0xFF);
    source += static_cast<char>(word >> 8);
    return source;
}

void fillLineSources(SearchResults& results, const std::filesystem::path& dir,
                     const FoodIndex& index) {
    RecordFile file(dir, index);
    fillLineSources(results, file, index);
}

void fillLineSources(SearchResults& results, RecordFile& file, const FoodIndex& index) {
    results.lineSources.assign(results.items.size(), std::string(kLineSourceLength, ' '));
    const std::vector<int> records = recordNumbers(index);
    for (size_t k = 0; k < results.items.size(); ++k) {
        int recordNumber = recordOf(records, results.items[k]);
        if (recordNumber > 0) results.lineSources[k] = lineSource(file.readFood(recordNumber));
    }
}

std::string resultLineText(int position, int item, const std::string& source,
                           const std::vector<std::string>& portionNames) {
    std::string name = source.substr(0, kNameLength);
    name.resize(kNameLength, ' ');
    int code = 0;
    if (source.size() >= static_cast<size_t>(kLineSourceLength)) {
        unsigned lo = static_cast<unsigned char>(source[kNameLength]);
        unsigned hi = static_cast<unsigned char>(source[kNameLength + 1]);
        auto word = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        code = codeFromValue(decodeWord(word), kPortionCodes);
    }
    std::string portion =
        code < static_cast<int>(portionNames.size()) ? portionNames[code] : std::string();
    return rightJustified(position, 4) + " " + rightJustified(item, 4) + "  " + name +
           std::string(5, ' ') + portion;
}

std::string resultListTitle(const std::string& what, int count) {
    return what.substr(0, 21) + " (" + numberText(count) + ")";
}

}  // namespace dietrix::diet
