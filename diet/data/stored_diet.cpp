#include "diet/data/stored_diet.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>

#include "common/cp437_text.h"
#include "diet/data/categories.h"
#include "diet/data/portion_normalise.h"
#include "diet/data/record_file.h"
#include "diet/data/stored_diet_fields.h"
#include "diet/data/stored_diet_file.h"

namespace dietrix::diet {

namespace {

// --- rebuilding ------------------------------------------------------------------------------

std::string foodLabel(const StoredFood& f) {
    return std::to_string(f.itemNumber) + " " + f.name;
}

// The list position of a standard unit, or of a household measure by its name; 0 when the list
// has none such.
int unitPosition(const UnitList& list, const StoredFood& s) {
    for (int p = 1; p <= list.size(); ++p) {
        if (s.measureName.empty() ? !list.isMeasure(p) && list.name(p) == s.unit
                                  : list.isMeasure(p) && list.measure(p).name == s.measureName) {
            return p;
        }
    }
    return 0;
}

// The choice of a household measure the food table no longer lists, by the weight it had.
PortionChoice storedMeasureChoice(const StoredFood& s, float portionWeight) {
    PortionChoice c;
    c.unit = s.unit;
    c.amountEntered = s.amountEntered;
    c.amount = s.amountEntered;
    c.portionText = paddedPortionText(s.unit + (s.amountEntered > 1 ? "S" : ""));
    c.gramsPerUnit = s.measureGrams;
    c.scaleFactor = scaleFactor(c.amount, c.gramsPerUnit, portionWeight);
    c.measureName = s.measureName;
    c.measureGrams = s.measureGrams;
    return c;
}

// The fields of the working state that make up the saved mark's snapshot.
StoredDiet snapshotOf(const DietState& state) {
    return storedDietFromState(state, StoredKind::Diet, 1, "");
}

}  // namespace

StoredDiet readStoredDiet(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = readStoredDietBytes(file, kStoredDietSizeLimit);
    } catch (const std::exception& e) {
        throw StoredDietError(e.what());
    }
    try {
        return parseStoredDiet(bytes);
    } catch (const StoredDietError& e) {
        throw StoredDietError(file.filename().string() + ": " + e.what());
    }
}

void writeStoredDiet(const std::filesystem::path& file, const StoredDiet& diet, mode_t mode) {
    makeStoredDietFolder(file.parent_path(), mode);
    writeStoredDietBytes(file, serialiseStoredDiet(diet), mode);
}

void deleteStoredDiet(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::remove(file, ec) || ec) {
        throw StoredDietError(file.filename().string() + ": cannot be deleted: " +
                              (ec ? ec.message() : std::string("it is gone")));
    }
}

std::string storedDietStem(std::string_view name) {
    std::string stem;
    bool letterOrDigit = false;
    for (char c : name) {
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == ' ' || c == '-' || c == '_') stem += c;
        letterOrDigit = letterOrDigit || alnum;
    }
    if (!letterOrDigit) return "diet";
    size_t first = stem.find_first_not_of(' ');
    return trimmedRight(stem.substr(first));
}

StoredDietFile storedDietFile(const std::filesystem::path& dataDir, std::string_view name) {
    const std::filesystem::path folder = dataDir / kStoredDietFolder;
    const std::string stem = storedDietStem(name);
    for (int n = 1;; ++n) {
        std::filesystem::path file =
            folder / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            return {file, false};
        // A file that cannot be read is never taken for this name: it is left as it is.
        try {
            if (readStoredDiet(file).name == name) return {file, true};
        } catch (const StoredDietError&) {
        }
    }
}

std::vector<StoredDietEntry> listStoredDiets(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    std::vector<StoredDietEntry> entries;
    std::vector<fs::file_time_type> times;
    std::error_code ec;
    fs::directory_iterator it(dataDir / kStoredDietFolder, ec);
    if (ec) return entries;
    for (const fs::directory_entry& e : it) {
        const std::string fileName = e.path().filename().string();
        // Temporaries of a save in progress start with a dot.
        if (fileName.empty() || fileName[0] == '.' || e.path().extension() != ".json") continue;
        StoredDietEntry entry;
        entry.file = e.path();
        try {
            entry.diet = readStoredDiet(e.path());
            entry.readable = true;
        } catch (const StoredDietError& err) {
            entry.reason = err.what();
        }
        std::error_code tec;
        times.push_back(fs::last_write_time(e.path(), tec));
        entries.push_back(std::move(entry));
    }
    std::vector<size_t> order(entries.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const std::string& sa = entries[a].diet.savedAt;
        const std::string& sb = entries[b].diet.savedAt;
        if (sa != sb) return sa > sb;
        if (times[a] != times[b]) return times[a] > times[b];
        return entries[a].file.filename() < entries[b].file.filename();
    });
    std::vector<StoredDietEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t k : order) sorted.push_back(std::move(entries[k]));
    return sorted;
}

std::string savedAtText(const std::string& today) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    // today is MM-DD-YYYY
    std::string date = today.size() == 10 ? today.substr(6, 4) + "-" + today.substr(0, 2) + "-" +
                                                today.substr(3, 2)
                                          : std::string("0000-00-00");
    return date + "T" + clock;
}

StoredDiet storedDietFromState(const DietState& state, StoredKind kind, int servings,
                               std::string savedAt) {
    StoredDiet d;
    d.name = state.diet.name.substr(0, kStoredNameLength);
    d.savedAt = std::move(savedAt);
    d.kind = kind;
    d.servings = kind == StoredKind::Recipe ? servings : 1;
    d.basis = state.entriesBasis;
    for (int p = 1; p <= state.diet.count; ++p) {
        const DietFood& f = state.diet.foods[p];
        StoredFood s;
        s.itemNumber = f.itemNumber;
        s.name = trimmedRight(f.name);
        s.mealCode = f.mealCode;
        s.serving = f.serving;
        s.portionText = trimmedRight(f.portionText);
        s.unit = f.entryUnit;
        s.amountEntered = f.entryAmount;
        s.gramWeight = f.gramWeight;
        s.scaleFactor = f.scaleFactor;
        s.multipliedBy = f.multipliedBy;
        s.measureName = f.entryMeasureName;
        s.measureGrams = f.entryMeasureGrams;
        d.foods.push_back(std::move(s));
    }
    d.totalsMultipliedBy = state.diet.totalsMultipliedBy;
    const ReportComments& c = state.comments;
    for (int k = 1; k <= std::min(c.count, kStoredCommentLines); ++k)
        d.comments.push_back(c.lines[k]);
    d.allowances.title = state.allowances.title;
    d.allowances.name = trimmedRight(state.allowances.name);
    d.allowances.recordNumber = state.allowances.recordNumber;
    d.allowances.values = state.allowances.values;
    d.client = state.client;
    return d;
}

RebuiltDiet rebuildDiet(const StoredDiet& stored, const std::filesystem::path& /*dataDir*/,
                        const FoodDataBase& foods, const std::vector<std::string>& portionNames,
                        const UnitTables& tables) {
    RebuiltDiet out;
    Diet& diet = out.diet;
    diet.name = stored.name;
    // The food file the index was read with: the records the index numbers.
    RecordFile& foodFile = foodFileOf(foods);
    std::vector<const StoredFood*> shown;
    for (const StoredFood& s : stored.foods) {
        int record = findRecord(foods.index, s.itemNumber);
        if (record == 0) {
            out.notes.push_back(foodLabel(s) + ": not in the food data base: left out");
            continue;
        }
        DecodedFood food = decodeFood(foodFile.readFood(record), s.itemNumber);
        const std::string nowNamed = trimmedRight(food.record.name);
        if (!(food.portionWeight() > 0)) {
            out.notes.push_back(foodLabel(s) + ": has no portion weight now: left out");
            continue;
        }
        UnitList list = buildUnitList(stored.basis, food.portionCode, portionNames);
        if (stored.basis != EntriesBasis::FoodFrequency) {
            addHouseholdMeasures(list, food.portionCode, food.portionWeight(),
                                 householdMeasures(foods, food.itemNumber));
        }
        const int position = unitPosition(list, s);
        if (position == 0 && s.measureName.empty()) {
            out.notes.push_back(foodLabel(s) + ": unit " + s.unit + " no longer offered: left out");
            continue;
        }
        if (nowNamed != s.name) out.notes.push_back(foodLabel(s) + ": now named " + nowNamed);
        // The same choice as at the entry, then the same multiplications in the same order.
        PortionChoice choice;
        if (position == 0) {
            std::string grams = std::to_string(s.measureGrams);
            grams.erase(grams.find_last_not_of('0') + 1);
            if (!grams.empty() && grams.back() == '.') grams.pop_back();
            out.notes.push_back(foodLabel(s) + ": measure \"" + s.measureName +
                                "\" no longer listed: " + grams + " g each, as saved");
            choice = storedMeasureChoice(s, food.portionWeight());
        } else {
            choice = choosePortion(stored.basis, list, position, food.portionCode,
                                   food.portionWeight(), s.amountEntered, tables);
        }
        DietFood f;
        prepareFood(food, choice, s.mealCode, f);
        // The factors applied after the totals were last summed are replayed below, on the
        // totals and the foods together, as the multiplication did it.
        const size_t own = s.multipliedBy.size() - stored.totalsMultipliedBy.size();
        for (size_t k = 0; k < own; ++k) multiplyFood(f, s.multipliedBy[k]);
        f.multipliedBy.assign(s.multipliedBy.begin(), s.multipliedBy.begin() + own);
        diet.foods[++diet.count] = std::move(f);
        shown.push_back(&s);
    }
    recomputeTotals(diet);
    for (float factor : stored.totalsMultipliedBy) multiplyDiet(diet, factor);
    // Amounts and portion texts as the counsellor last saw them (normalised after a multiply).
    for (int p = 1; p <= diet.count; ++p) {
        diet.foods[p].serving = shown[p - 1]->serving;
        diet.foods[p].portionText = paddedPortionText(shown[p - 1]->portionText);
    }
    return out;
}

void takeStoredDiet(DietState& state, const StoredDiet& stored, RebuiltDiet rebuilt) {
    const bool complete = rebuilt.diet.count == static_cast<int>(stored.foods.size());
    state.diet = std::move(rebuilt.diet);
    state.entriesBasis = stored.basis;
    ReportComments& c = state.comments;
    c.lines.fill(std::string());
    c.count = static_cast<int>(stored.comments.size());
    for (int k = 1; k <= c.count; ++k) c.lines[k] = stored.comments[k - 1];
    AllowanceSet& a = state.allowances;
    a.title = stored.allowances.title;
    a.name = stored.allowances.name;
    a.name.resize(kNameLength, ' ');
    a.recordNumber = stored.allowances.recordNumber;
    a.values = stored.allowances.values;
    state.client = stored.client;
    showDietTotals(state);
    if (complete) {
        markSaved(state);
    } else {
        state.diet.savedMark = 0;
    }
}

RecipeAdded addRecipe(Diet& diet, const Diet& recipe, float factor, int mealCode,
                      const UnitTables& tables, int capacity) {
    RecipeAdded result;
    capacity = std::min(capacity, kMostDietFoods);
    result.notFitting = std::max(0, diet.count + recipe.count - capacity);
    if (result.notFitting > 0) return result;
    Diet grown = diet;
    bool normalising = true;
    for (int p = 1; p <= recipe.count; ++p) {
        DietFood f = recipe.foods[p];
        multiplyFood(f, factor);
        f.multipliedBy.push_back(factor);
        f.mealCode = mealCode;
        if (normalising) {
            NormalisedPortion n = normalisePortion(f.serving, f.portionText, f.gramWeight, tables);
            normalising = !n.stop;
            if (normalising) {
                f.serving = n.amount;
                f.portionText = n.portionText;
            }
        }
        result.error = servingFits(grown, f, grown.count + 1);
        if (result.error != DietError::None) return result;
        grown.foods[++grown.count] = std::move(f);
        recomputeTotals(grown);
    }
    diet = std::move(grown);
    return result;
}

StoredDiet combineStoredDays(const std::vector<StoredDiet>& days) {
    if (days.size() < 2) throw std::logic_error("combineStoredDays needs two days or more");
    const int n = static_cast<int>(days.size());
    const float factor = static_cast<float>(1.0 / n);
    StoredDiet out = days.front();
    out.name = combinedDietName(days.front().name, n);
    out.kind = StoredKind::Diet;
    out.servings = 1;
    out.foods.clear();
    // Each day's own factors are already in its foods' lists; the average is one factor more on
    // the foods and on the totals summed from them.
    out.totalsMultipliedBy = {factor};
    for (const StoredDiet& day : days) {
        for (StoredFood f : day.foods) {
            f.serving *= factor;
            f.multipliedBy.push_back(factor);
            out.foods.push_back(std::move(f));
        }
    }
    return out;
}

void markSaved(DietState& state) {
    state.diet.savedMark = 1;
    state.savedSnapshot = std::make_shared<const StoredDiet>(snapshotOf(state));
}

void refreshSavedMark(DietState& state) {
    if (state.diet.savedMark != 0 &&
        (!state.savedSnapshot || snapshotOf(state) != *state.savedSnapshot)) {
        state.diet.savedMark = 0;
    }
}

}  // namespace dietrix::diet
