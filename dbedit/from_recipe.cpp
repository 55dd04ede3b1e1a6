#include "dbedit/from_recipe.h"

#include <algorithm>
#include <cstring>

#include "common/file_layer.h"
#include "common/text_items.h"
#include "common/ui.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_search.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"

namespace dietrix::dbedit {

FoodDraft foodFromRecipe(const diet::Diet& recipe, int servings, const std::string& name, int item,
                         int source) {
    FoodDraft d = blankFood(item);
    d.record.name = padRight(name.substr(0, diet::kNameLength), diet::kNameLength);
    const double n = std::max(servings, 1);
    for (int s = 0; s <= diet::kLastTotalSlot; ++s) {
        const size_t k = static_cast<size_t>(s);
        if (recipe.missing[k] > 0) {
            d.partial[k] = s != diet::kSlotWeight;
            continue;  // a partial total is not stored as a whole one
        }
        const double v = recipe.totals[k] / n;
        d.record.words[k] = v > kLargestValue ? diet::kNoDataWord : diet::encodeWord(v);
        if (v > kLargestValue) d.partial[k] = true;
    }
    for (int g = 0; g < diet::kExchangeGroups; ++g) {
        const double v = recipe.exchangeTotals[static_cast<size_t>(g)] / n;
        d.record.exchangeBytes[static_cast<size_t>(g)] =
            diet::encodeExchangeByte(std::min(v, kLargestExchange));
    }
    d.record.words[diet::kSlotPortionCode] = 0;
    d.record.words[diet::kSlotSource] = diet::encodeWord(source);
    return d;
}

std::string measuresOfItems(std::string_view content, const std::vector<int>& items) {
    const size_t headerEnd = content.find('\n');
    if (headerEnd == std::string_view::npos) return std::string(content);
    std::vector<int> wanted = items;
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // Where the kept lines start: one pass that reads only the item number of each line.
    std::vector<size_t> starts;
    const char* const text = content.data();
    const size_t size = content.size();
    for (size_t at = headerEnd + 1; at < size;) {
        const void* nl = std::memchr(text + at, '\n', size - at);
        const size_t next =
            nl ? static_cast<size_t>(static_cast<const char*>(nl) - text) + 1 : size;
        int item = 0;
        size_t k = at;
        while (k < next && k - at < 6 && text[k] >= '0' && text[k] <= '9')
            item = item * 10 + (text[k++] - '0');
        if (k > at && k < next && text[k] == '\t' &&
            std::binary_search(wanted.begin(), wanted.end(), item))
            starts.push_back(at);
        at = next;
    }
    std::string out(content.substr(0, headerEnd + 1));
    size_t from = headerEnd + 1;  // the first line not written yet
    for (size_t at : starts) {
        // Each line left out is an empty line, so the kept lines keep their numbers.
        out.append(static_cast<size_t>(std::count(content.begin() + static_cast<long>(from),
                                                  content.begin() + static_cast<long>(at), '\n')),
                   '\n');
        const size_t end = content.find('\n', at);
        const size_t next = end == std::string_view::npos ? content.size() : end + 1;
        out.append(content.substr(at, next - at));
        from = next;
    }
    return out;
}

diet::FoodDataBase recipeFoodBase(const std::filesystem::path& dir,
                                  const diet::StoredDiet& recipe) {
    diet::FoodDataBase db;
    {
        const FileSetReadLock lock(dir, diet::kFoodFileSet);
        db.index = diet::parseFoodIndex(readWholeFile(dir, diet::kIndexFileName));
        db.foodFile = std::make_shared<diet::RecordFile>(dir, db.index);
    }
    std::vector<int> items;
    for (const diet::StoredFood& f : recipe.foods) items.push_back(f.itemNumber);
    std::sort(items.begin(), items.end());
    auto text = readFileBoundedIfPresent(dir / diet::kMeasuresFileName, file_limit::kTextFile,
                                         diet::kMeasuresFileName);
    if (text) {
        db.measures = diet::parseMeasures(measuresOfItems(*text, items), diet::kMeasuresFileName);
        diet::dropVoidLines(db.measures, db.index);
        std::stable_sort(
            db.measures.begin(), db.measures.end(),
            [](const diet::FoodMeasure& a, const diet::FoodMeasure& b) { return a.item < b.item; });
    }
    return db;
}

int recipeSource(const Tier2& config) {
    for (int k = 0; k < diet::kSources && k < static_cast<int>(config.sourceNames.size()); ++k) {
        if (diet::upperCased(config.sourceNames[static_cast<size_t>(k)]).find("RECIPE") !=
            std::string::npos)
            return k;
    }
    return 0;
}

}  // namespace dietrix::dbedit
