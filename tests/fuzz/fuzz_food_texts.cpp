// The descriptions and measures files: parse each, then search and list what they hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "diet/data/units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::diet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string asDescriptions = std::string(kDescriptionsHeader) + "\n" + std::string(bytes);
    try {
        SearchTable table;
        for (const FoodDescription& d : parseDescriptions(asDescriptions, "descriptions")) {
            if (d.item < 0 || d.item > kMaxItemNumber) std::abort();
            table.push_back({d.item, upperCased(d.text.substr(0, 26)), upperCased(d.text),
                             d.text, false, std::string(28, ' ')});
        }
        int total = 0;
        std::vector<int> found = rankFoods(table, bytes.substr(0, 30), total);
        if (found.size() > static_cast<size_t>(kMaxSearchResults) ||
            total < static_cast<int>(found.size()))
            std::abort();
    } catch (const dietrix::DataFileError&) {
    }
    const std::string asMeasures = std::string(kMeasuresHeader) + "\n" + std::string(bytes);
    try {
        std::vector<HouseholdMeasure> measures;
        for (const FoodMeasure& m : parseMeasures(asMeasures, "measures")) {
            if (!(m.amount > 0) || !(m.grams > 0)) std::abort();
            measures.push_back({m.name, static_cast<float>(m.grams / m.amount), ""});
        }
        UnitList list;
        list.names = {"GRAM"};
        addHouseholdMeasures(list, 1, 100, measures);
        for (int p = 1; p <= list.size(); ++p) {
            if (list.name(p).empty() || list.name(p).size() > 13) std::abort();
        }
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
