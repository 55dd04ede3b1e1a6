#include "diet/data/stored_diet.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "common/cp437_text.h"
#include "diet/data/categories.h"
#include "diet/data/portion_normalise.h"
#include "diet/data/record_file.h"
#include "diet/data/stored_diet_file.h"

namespace dietrix::diet {

namespace {

using nlohmann::json;

constexpr std::string_view kMealLetters = "BMLADE";
constexpr int kLargestItemNumber = 32767;  // item numbers are 16-bit
constexpr float kLargestAmount = 999900;   // the amount field's limit
constexpr double kLargestFactor = 10000;   // the divide and multiply field's limit
constexpr std::size_t kMostFactors = 1000;
constexpr int kCommentLineLength = 78;
constexpr size_t kMeasureNameLength = 80;

std::string trimmedRight(std::string_view s) {
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

std::string mealText(int code) {
    return code == kNoMealCode ? std::string() : std::string(1, static_cast<char>(code));
}

const char* basisText(EntriesBasis basis) {
    switch (basis) {
        case EntriesBasis::FoodFrequency:
            return "food frequency";
        case EntriesBasis::DietAnalysis:
            return "diet analysis";
        case EntriesBasis::NotChosen:
            break;
    }
    return "not chosen";
}

json floats(const std::vector<float>& v) {
    json a = json::array();
    for (float f : v) a.push_back(static_cast<double>(f));
    return a;
}

// --- reading: every value is checked against its range; the first fault is the reason -------

[[noreturn]] void refuse(const std::string& why) {
    throw StoredDietError(why);
}

const json& member(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) refuse(std::string("\"") + key + "\" is missing");
    return *it;
}

std::string text(const json& o, const char* key, size_t longest) {
    const json& v = member(o, key);
    if (!v.is_string()) refuse(std::string("\"") + key + "\" is not a text");
    std::optional<std::string> bytes = utf8ToCp437Text(v.get_ref<const std::string&>());
    if (!bytes) refuse(std::string("\"") + key + "\" is not UTF-8");
    if (bytes->size() > longest) {
        refuse(std::string("\"") + key + "\" is longer than " + std::to_string(longest));
    }
    return *bytes;
}

long long whole(const json& o, const char* key, long long least, long long most) {
    const json& v = member(o, key);
    if (!v.is_number_integer()) refuse(std::string("\"") + key + "\" is not a whole number");
    long long n = v.get<long long>();
    if (n < least || n > most) {
        refuse(std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " +
               std::to_string(least) + "-" + std::to_string(most));
    }
    return n;
}

double number(const json& v, const char* key) {
    if (!v.is_number()) refuse(std::string("\"") + key + "\" is not a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
        refuse(std::string("\"") + key + "\" is out of range");
    }
    return d;
}

float positive(const json& o, const char* key, double most) {
    double d = number(member(o, key), key);
    if (!(d > 0) || d > most) refuse(std::string("\"") + key + "\" is outside its range");
    return static_cast<float>(d);
}

std::vector<float> factors(const json& o, const char* key) {
    const json& v = member(o, key);
    if (!v.is_array()) refuse(std::string("\"") + key + "\" is not a list");
    if (v.size() > kMostFactors) refuse(std::string("\"") + key + "\" is too long");
    std::vector<float> out;
    for (const json& f : v) {
        double d = number(f, key);
        if (!(d >= 1 / kLargestFactor * 0.999 && d <= kLargestFactor)) {
            refuse(std::string("a factor of \"") + key + "\" is outside its range");
        }
        out.push_back(static_cast<float>(d));
    }
    return out;
}

StoredFood parseFood(const json& o, int position) {
    if (!o.is_object()) refuse("food " + std::to_string(position) + " is not an object");
    try {
        StoredFood f;
        f.itemNumber = static_cast<int>(whole(o, "item", 0, kLargestItemNumber));
        f.name = text(o, "name", kNameLength);
        std::string meal = text(o, "meal", 1);
        if (!meal.empty() && kMealLetters.find(meal[0]) == std::string_view::npos) {
            refuse("meal code \"" + meal + "\" is not one of B, M, L, A, D, E");
        }
        f.mealCode = meal.empty() ? kNoMealCode : meal[0];
        // A serving may have been multiplied beyond the amount field's limit.
        f.serving = positive(o, "serving", 3.0e38);
        f.portionText = text(o, "portion_text", kPortionTextLength);
        f.unit = text(o, "unit", kPortionTextLength);
        if (trimmedRight(f.unit).empty()) refuse("the unit is empty");
        f.amountEntered = positive(o, "amount_entered", kLargestAmount);
        f.gramWeight = positive(o, "gram_weight", 3.0e38);
        f.scaleFactor = positive(o, "scale_factor", 3.0e38);
        f.multipliedBy = factors(o, "multiplied_by");
        if (auto m = o.find("measure"); m != o.end()) {
            if (!m->is_object()) refuse("\"measure\" is not an object");
            f.measureName = text(*m, "name", kMeasureNameLength);
            if (f.measureName.empty()) refuse("the measure's name is empty");
            f.measureGrams = positive(*m, "grams", kLargestAmount);
        }
        return f;
    } catch (const StoredDietError& e) {
        refuse("food " + std::to_string(position) + ": " + e.what());
    }
}

StoredAllowances parseAllowances(const json& o) {
    if (!o.is_object()) refuse("\"allowances\" is not an object");
    StoredAllowances a;
    a.title = text(o, "title", kAllowanceTitleLength);
    a.name = text(o, "name", kNameLength);
    a.recordNumber = static_cast<int>(whole(o, "record", 1, kAllowanceTypeLimit));
    const json& values = member(o, "values");
    if (!values.is_array() || values.size() != kValueSlots) {
        refuse("\"values\" is not a list of 64 numbers");
    }
    for (int s = 0; s < kValueSlots; ++s) {
        a.values[s] = static_cast<float>(number(values[s], "values"));
    }
    return a;
}

// The client file's field widths: name 25, starting date 10.
constexpr std::size_t kClientNameLength = 25;
constexpr std::size_t kClientDateLength = 10;
constexpr int kLargestClientNumber = 32767;

ClientLink parseClient(const json& o) {
    if (!o.is_object()) refuse("\"client\" is not an object");
    ClientLink c;
    c.number = static_cast<int>(whole(o, "number", 1, kLargestClientNumber));
    c.name = text(o, "name", kClientNameLength);
    c.startingDate = text(o, "starting_date", kClientDateLength);
    return c;
}

StoredDiet parseDocument(const json& doc) {
    if (!doc.is_object()) refuse("not a stored diet");
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != kStoredDietFormat) {
        refuse("not a stored diet");
    }
    const json& version = member(doc, "version");
    if (!version.is_number_integer() || version.get<long long>() < 1) {
        refuse("the format version is not a whole number from 1");
    }
    if (version.get<long long>() > kStoredDietVersion) {
        refuse("written in a newer format (version " + std::to_string(version.get<long long>()) +
               "); this program reads version " + std::to_string(kStoredDietVersion));
    }
    StoredDiet d;
    d.name = text(doc, "name", kStoredNameLength);
    d.savedAt = text(doc, "saved", 19);
    std::string kind = text(doc, "kind", 6);
    if (kind != "diet" && kind != "recipe") refuse("the kind is neither diet nor recipe");
    d.kind = kind == "diet" ? StoredKind::Diet : StoredKind::Recipe;
    d.servings = static_cast<int>(whole(doc, "servings", 1, kRecipeServingsMax));
    std::string basis = text(doc, "entries_basis", 14);
    if (basis == basisText(EntriesBasis::FoodFrequency)) {
        d.basis = EntriesBasis::FoodFrequency;
    } else if (basis == basisText(EntriesBasis::DietAnalysis)) {
        d.basis = EntriesBasis::DietAnalysis;
    } else if (basis != basisText(EntriesBasis::NotChosen)) {
        refuse("the entries basis is not known");
    }
    const json& foods = member(doc, "foods");
    if (!foods.is_array()) refuse("\"foods\" is not a list");
    if (foods.size() > static_cast<size_t>(kMostDietFoods)) {
        refuse("more than " + std::to_string(kMostDietFoods) + " foods");
    }
    for (size_t k = 0; k < foods.size(); ++k) {
        d.foods.push_back(parseFood(foods[k], static_cast<int>(k + 1)));
    }
    d.totalsMultipliedBy = factors(doc, "totals_multiplied_by");
    // Every multiplication of the totals multiplied every food too.
    const std::vector<float>& last = d.totalsMultipliedBy;
    for (const StoredFood& f : d.foods) {
        if (f.multipliedBy.size() < last.size() ||
            !std::equal(last.begin(), last.end(), f.multipliedBy.end() - last.size())) {
            refuse("the factors of the foods and of the totals do not agree");
        }
    }
    const json& comments = member(doc, "comments");
    if (!comments.is_array()) refuse("\"comments\" is not a list");
    if (comments.size() > static_cast<size_t>(kStoredCommentLines)) {
        refuse("more than " + std::to_string(kStoredCommentLines) + " comment lines");
    }
    for (const json& line : comments) {
        json holder = {{"comment", line}};
        d.comments.push_back(text(holder, "comment", kCommentLineLength));
    }
    d.allowances = parseAllowances(member(doc, "allowances"));
    if (doc.contains("client")) d.client = parseClient(doc["client"]);
    return d;
}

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

std::string serialiseStoredDiet(const StoredDiet& d) {
    json foods = json::array();
    for (const StoredFood& f : d.foods) {
        foods.push_back(json{
            {"item", f.itemNumber},
            {"name", cp437TextToUtf8(f.name)},
            {"meal", mealText(f.mealCode)},
            {"serving", static_cast<double>(f.serving)},
            {"portion_text", cp437TextToUtf8(f.portionText)},
            {"unit", cp437TextToUtf8(f.unit)},
            {"amount_entered", static_cast<double>(f.amountEntered)},
            {"gram_weight", static_cast<double>(f.gramWeight)},
            {"scale_factor", static_cast<double>(f.scaleFactor)},
            {"multiplied_by", floats(f.multipliedBy)},
        });
        if (!f.measureName.empty()) {
            foods.back()["measure"] = {{"name", cp437TextToUtf8(f.measureName)},
                                       {"grams", static_cast<double>(f.measureGrams)}};
        }
    }
    json comments = json::array();
    for (const std::string& line : d.comments) comments.push_back(cp437TextToUtf8(line));
    json values = json::array();
    for (float v : d.allowances.values) values.push_back(static_cast<double>(v));
    json doc = {
        {"format", kStoredDietFormat},
        {"version", d.version},
        {"name", cp437TextToUtf8(d.name)},
        {"saved", d.savedAt},
        {"kind", d.kind == StoredKind::Diet ? "diet" : "recipe"},
        {"servings", d.servings},
        {"entries_basis", basisText(d.basis)},
        {"foods", foods},
        {"totals_multiplied_by", floats(d.totalsMultipliedBy)},
        {"comments", comments},
        {"allowances",
         {{"title", cp437TextToUtf8(d.allowances.title)},
          {"name", cp437TextToUtf8(d.allowances.name)},
          {"record", d.allowances.recordNumber},
          {"values", values}}},
    };
    if (d.client.linked()) {
        doc["client"] = {{"number", d.client.number},
                         {"name", cp437TextToUtf8(d.client.name)},
                         {"starting_date", cp437TextToUtf8(d.client.startingDate)}};
    }
    return doc.dump(1, '\t') + "\n";
}

StoredDiet parseStoredDiet(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser reads past the last byte when the text stops inside a value.
        if (e.byte > text.size() ||
            std::string_view(e.what()).find("end of input") != std::string_view::npos) {
            refuse("cut short");
        }
        refuse("garbled at byte " + std::to_string(e.byte));
    } catch (const json::exception&) {
        refuse("garbled: a number is out of range");  // such as 1e999
    }
    try {
        return parseDocument(doc);
    } catch (const json::exception&) {
        refuse("garbled");
    }
}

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
