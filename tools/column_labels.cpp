#include "tools/column_labels.h"

#include "common/errors.h"
#include "common/text_items.h"

namespace dietrix::tools {

ColumnLabels columnLabelsFor(const std::filesystem::path& dir) {
    ColumnLabels labels = defaultColumnLabels();
    try {
        TextItemReader nut = TextItemReader::open(dir, "nut$file.usr");
        nut.require(186);
        std::vector<std::string> names = nut.texts(62), units = nut.texts(62), abbr = nut.texts(62);
        for (int s = 0; s < diet::kSlotPortionCode; ++s) {
            std::string label = std::to_string(s) + " " + abbr[s];
            if (!units[s].empty()) label += " " + units[s];
            // Labels are for reading in any editor: keep them plain ASCII.
            for (char& c : label) {
                if (static_cast<unsigned char>(c) == 230) c = 'u';  // the micro sign
                if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                    c = '?';
            }
            labels.slots[s] = label;
        }
    } catch (const DataFileError&) {
    }
    try {
        TextItemReader str = TextItemReader::open(dir, "str$file.usr");
        str.require(99);
        str.texts(21 + 32 + 10 + 10 + 8 + 4);
        std::vector<std::string> groups = str.texts(7);
        for (int g = 0; g < diet::kExchangeGroups; ++g)
            labels.exchanges[g] = "x" + std::to_string(g + 1) + " " + groups[g + 1];
    } catch (const DataFileError&) {
    }
    labels.slots[diet::kSlotPortionCode] = "61 portion code";
    labels.slots[diet::kSlotCategory] = "62 category";
    labels.slots[diet::kSlotSource] = "63 source";
    return labels;
}

}  // namespace dietrix::tools
