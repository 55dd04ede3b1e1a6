// Checks of the text files: the item counts the programs read and the numbers that index lists.
#include <algorithm>
#include <functional>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_items.h"
#include "diet/data/food_index.h"
#include "diet/data/food_texts.h"
#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/saved_selections.h"
#include "fitness/data/settings.h"
#include "tools/check.h"
#include "tools/shipped_records.h"

namespace dietrix::tools {

namespace {

namespace fs = std::filesystem;

// Runs `body` on the reader of `name`; a missing file or a DataFileError becomes a problem.
void withItems(std::vector<Problem>& out, const fs::path& dir, const std::string& name,
               const std::string& purpose, const std::function<void(TextItemReader&)>& body) {
    std::error_code ec;
    if (!fs::exists(dir / name, ec)) {
        out.push_back({name, "missing (" + purpose + ")"});
        return;
    }
    try {
        TextItemReader reader = TextItemReader::open(dir, name);
        body(reader);
    } catch (const DataFileError& e) {
        std::string what = e.what();
        std::string prefix = name + ": ";
        if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
        out.push_back({name, what});
    }
}

void checkNutrientList(std::vector<Problem>& out, TextItemReader& r) {
    r.require(75);
    std::vector<int> display = r.integers(61);
    int n = display[0];
    if (n < 0 || n > 60) {
        out.push_back({"dqnuts.usr", "the display list counts " + std::to_string(n) +
                                         " nutrients; at most 60 can be shown"});
        n = std::max(0, std::min(n, 60));
    }
    for (int k = 1; k <= n; ++k) {
        if (display[k] < 1 || display[k] > 58) {
            out.push_back({"dqnuts.usr", "display list entry " + std::to_string(k) + " is " +
                                             std::to_string(display[k]) +
                                             ", not a nutrient number 1-58"});
        }
    }
    std::vector<int> ratios = r.integers(7);
    if (ratios[0] < 0 || ratios[0] > 3) {
        out.push_back({"dqnuts.usr", "the ratio list counts " + std::to_string(ratios[0]) +
                                         " ratios; at most 3 are possible"});
        return;
    }
    for (int k = 1; k <= 2 * ratios[0]; ++k) {
        if (ratios[k] < 0 || ratios[k] > 61) {
            out.push_back({"dqnuts.usr", "ratio " + std::to_string((k + 1) / 2) + " names slot " +
                                             std::to_string(ratios[k]) +
                                             ", not a value slot 0-61"});
        }
    }
}

std::string withoutFileName(std::string what, const std::string& name) {
    const std::string prefix = name + ": ";
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

// The optional descriptions and measures: their format, and that every food they name is in the
// index, or withdrawn in it (when the index can be read; its own faults are reported with the food
// file).
void checkFoodTexts(std::vector<Problem>& out, const fs::path& dir) {
    std::vector<bool> indexed;
    std::error_code ec;
    if (fs::exists(dir / diet::kIndexFileName, ec)) {
        try {
            indexed.assign(diet::kIndexCapacity, false);
            const diet::FoodIndex index = diet::loadFoodIndex(dir);
            for (int item : index.items) indexed[item] = true;
            // A food of "demovals" the editor deleted keeps its lines until its number is taken.
            for (const diet::WithdrawnEntry& w : index.withdrawn) indexed[w.item] = true;
        } catch (const DataFileError&) {
            indexed.clear();
        }
    }
    auto unknown = [&](const char* file, int item, const std::string& line) {
        if (indexed.empty() || indexed[item]) return false;
        out.push_back({file, line + ": item " + std::to_string(item) + " is not in fd"});
        return true;
    };
    try {
        std::vector<diet::FoodDescription> d = diet::loadDescriptions(dir);
        for (size_t k = 0; k < d.size(); ++k) {
            if (unknown(diet::kDescriptionsFileName, d[k].item,
                        "description " + std::to_string(k + 1)))
                break;
        }
    } catch (const DataFileError& e) {
        out.push_back(
            {diet::kDescriptionsFileName, withoutFileName(e.what(), diet::kDescriptionsFileName)});
    }
    try {
        std::vector<diet::FoodMeasure> m = diet::loadMeasures(dir);
        for (size_t k = 0; k < m.size(); ++k) {
            if (unknown(diet::kMeasuresFileName, m[k].item, "measure " + std::to_string(k + 1)))
                break;
        }
    } catch (const DataFileError& e) {
        out.push_back(
            {diet::kMeasuresFileName, withoutFileName(e.what(), diet::kMeasuresFileName)});
    }
}

}  // namespace

std::vector<Problem> checkTextFiles(const fs::path& dir) {
    std::vector<Problem> out;
    withItems(out, dir, "nut$file.usr", "the nutrient names, units and abbreviations",
              [](TextItemReader& r) { r.require(186); });
    withItems(out, dir, "dqnuts.usr", "the list of nutrients shown and the ratios",
              [&](TextItemReader& r) { checkNutrientList(out, r); });
    withItems(out, dir, "str$file.usr", "titles, food categories, portion and source names",
              [](TextItemReader& r) { r.require(99); });
    withItems(out, dir, "menus", "the titles of the diet program's expanded menu",
              [](TextItemReader& r) { r.require(36); });
    withItems(out, dir, "trimsets", "the fitness program's settings",
              [](TextItemReader& r) { r.require(5); });
    withItems(out, dir, "activity", "the activities of the weekly schedule",
              [&](TextItemReader&) { fitness::readActivities(dir); });
    checkFoodTexts(out, dir);
    // The fitness program's saved selections are optional: checked only when present.
    std::error_code ec;
    if (fs::exists(dir / fitness::kSelectionsFile, ec)) {
        try {
            // Read under the client files' lock, as the fitness program writes it over in place.
            std::optional<std::string> text = readFileSet(
                dir, fitness::kClientFileSet, {fitness::kSelectionsFile}, file_limit::kTextFile)[0];
            if (!text) throw DataFileError(fitness::kSelectionsFile, "file not found");
            fitness::parseSelections(*text);
        } catch (const DataFileError& e) {
            std::string what = e.what();
            std::string prefix = std::string(fitness::kSelectionsFile) + ": ";
            if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
            out.push_back({fitness::kSelectionsFile, what});
        }
    }
    // The upgrade's list of shipped records, optional (directories of earlier releases lack it).
    if (fs::exists(dir / kShippedFileName, ec)) {
        try {
            parseShippedRecords(readWholeFile(dir, kShippedFileName), kShippedFileName);
        } catch (const DataFileError& e) {
            out.push_back({kShippedFileName, withoutFileName(e.what(), kShippedFileName)});
        }
    }
    return out;
}

}  // namespace dietrix::tools
