// The stored diet file's text, written and read by the JSON library: written from a document
// built once, read through the library's SAX interface into values the checks take directly, and
// through its document only for the reason of a refusal.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/cp437_text.h"
#include "diet/data/json_values.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_fields.h"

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

// --- reading: every value is checked against its range; the first fault is the reason -------
//
// The checks ask their questions of a value through isString, memberOf, ... so that the same
// checks run over the values read through the library's SAX interface and over its document.

// A value of the JSON library's document.
struct LibRef {
    const json* j = nullptr;
};
bool isObject(LibRef v) {
    return v.j->is_object();
}
bool isArray(LibRef v) {
    return v.j->is_array();
}
bool isString(LibRef v) {
    return v.j->is_string();
}
bool isInteger(LibRef v) {
    return v.j->is_number_integer();
}
bool isNumber(LibRef v) {
    return v.j->is_number();
}
std::string_view stringOf(LibRef v) {
    return v.j->get_ref<const std::string&>();
}
long long integerOf(LibRef v) {
    return v.j->get<long long>();
}
double numberOf(LibRef v) {
    return v.j->get<double>();
}
std::size_t sizeOf(LibRef v) {
    return v.j->size();
}
LibRef elementOf(LibRef v, std::size_t k) {
    return {&(*v.j)[k]};
}
std::optional<LibRef> memberOf(LibRef v, std::string_view name) {
    if (!v.j->is_object()) return std::nullopt;
    auto it = v.j->find(name);
    if (it == v.j->end()) return std::nullopt;
    return LibRef{&*it};
}

[[noreturn]] void refuse(const std::string& why) {
    throw StoredDietError(why);
}

template <typename V>
V member(V o, const char* key) {
    std::optional<V> v = memberOf(o, key);
    if (!v) refuse(std::string("\"") + key + "\" is missing");
    return *v;
}

// A text value (named `key` in the reasons) as code page 437 bytes.
template <typename V>
std::string textValue(V v, const char* key, size_t longest) {
    if (!isString(v)) refuse(std::string("\"") + key + "\" is not a text");
    std::optional<std::string> bytes = utf8ToCp437Text(stringOf(v));
    if (!bytes) refuse(std::string("\"") + key + "\" is not UTF-8");
    if (bytes->size() > longest) {
        refuse(std::string("\"") + key + "\" is longer than " + std::to_string(longest));
    }
    return *bytes;
}

template <typename V>
std::string text(V o, const char* key, size_t longest) {
    return textValue(member(o, key), key, longest);
}

template <typename V>
long long whole(V o, const char* key, long long least, long long most) {
    V v = member(o, key);
    if (!isInteger(v)) refuse(std::string("\"") + key + "\" is not a whole number");
    long long n = integerOf(v);
    if (n < least || n > most) {
        refuse(std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " +
               std::to_string(least) + "-" + std::to_string(most));
    }
    return n;
}

template <typename V>
double number(V v, const char* key) {
    if (!isNumber(v)) refuse(std::string("\"") + key + "\" is not a number");
    double d = numberOf(v);
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
        refuse(std::string("\"") + key + "\" is out of range");
    }
    return d;
}

template <typename V>
float positive(V o, const char* key, double most) {
    double d = number(member(o, key), key);
    if (!(d > 0) || d > most) refuse(std::string("\"") + key + "\" is outside its range");
    return static_cast<float>(d);
}

template <typename V>
std::vector<float> factors(V o, const char* key) {
    V v = member(o, key);
    if (!isArray(v)) refuse(std::string("\"") + key + "\" is not a list");
    if (sizeOf(v) > kMostFactors) refuse(std::string("\"") + key + "\" is too long");
    std::vector<float> out;
    out.reserve(sizeOf(v));
    for (size_t k = 0; k < sizeOf(v); ++k) {
        double d = number(elementOf(v, k), key);
        if (!(d >= 1 / kLargestFactor * 0.999 && d <= kLargestFactor)) {
            refuse(std::string("a factor of \"") + key + "\" is outside its range");
        }
        out.push_back(static_cast<float>(d));
    }
    return out;
}

template <typename V>
StoredFood parseFood(V o, int position) {
    if (!isObject(o)) refuse("food " + std::to_string(position) + " is not an object");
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
        if (std::optional<V> m = memberOf(o, "measure")) {
            if (!isObject(*m)) refuse("\"measure\" is not an object");
            f.measureName = text(*m, "name", kMeasureNameLength);
            if (f.measureName.empty()) refuse("the measure's name is empty");
            f.measureGrams = positive(*m, "grams", kLargestAmount);
        }
        return f;
    } catch (const StoredDietError& e) {
        refuse("food " + std::to_string(position) + ": " + e.what());
    }
}

template <typename V>
StoredAllowances parseAllowances(V o) {
    if (!isObject(o)) refuse("\"allowances\" is not an object");
    StoredAllowances a;
    a.title = text(o, "title", kAllowanceTitleLength);
    a.name = text(o, "name", kNameLength);
    a.recordNumber = static_cast<int>(whole(o, "record", 1, kAllowanceTypeLimit));
    V values = member(o, "values");
    if (!isArray(values) || sizeOf(values) != kValueSlots) {
        refuse("\"values\" is not a list of 64 numbers");
    }
    for (int s = 0; s < kValueSlots; ++s) {
        a.values[s] = static_cast<float>(number(elementOf(values, s), "values"));
    }
    return a;
}

// The client file's field widths: name 25, starting date 10.
constexpr std::size_t kClientNameLength = 25;
constexpr std::size_t kClientDateLength = 10;
constexpr int kLargestClientNumber = 32767;

template <typename V>
ClientLink parseClient(V o) {
    if (!isObject(o)) refuse("\"client\" is not an object");
    ClientLink c;
    c.number = static_cast<int>(whole(o, "number", 1, kLargestClientNumber));
    c.name = text(o, "name", kClientNameLength);
    c.startingDate = text(o, "starting_date", kClientDateLength);
    return c;
}

template <typename V>
StoredDiet parseDocument(V doc) {
    if (!isObject(doc)) refuse("not a stored diet");
    std::optional<V> format = memberOf(doc, "format");
    if (!format || !isString(*format) || stringOf(*format) != kStoredDietFormat) {
        refuse("not a stored diet");
    }
    V version = member(doc, "version");
    if (!isInteger(version) || integerOf(version) < 1) {
        refuse("the format version is not a whole number from 1");
    }
    if (integerOf(version) > kStoredDietVersion) {
        refuse("written in a newer format (version " + std::to_string(integerOf(version)) +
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
    V foods = member(doc, "foods");
    if (!isArray(foods)) refuse("\"foods\" is not a list");
    if (sizeOf(foods) > static_cast<size_t>(kMostDietFoods)) {
        refuse("more than " + std::to_string(kMostDietFoods) + " foods");
    }
    d.foods.reserve(sizeOf(foods));
    for (size_t k = 0; k < sizeOf(foods); ++k) {
        d.foods.push_back(parseFood(elementOf(foods, k), static_cast<int>(k + 1)));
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
    V comments = member(doc, "comments");
    if (!isArray(comments)) refuse("\"comments\" is not a list");
    if (sizeOf(comments) > static_cast<size_t>(kStoredCommentLines)) {
        refuse("more than " + std::to_string(kStoredCommentLines) + " comment lines");
    }
    d.comments.reserve(sizeOf(comments));
    for (size_t k = 0; k < sizeOf(comments); ++k) {
        d.comments.push_back(textValue(elementOf(comments, k), "comment", kCommentLineLength));
    }
    d.allowances = parseAllowances(member(doc, "allowances"));
    if (std::optional<V> client = memberOf(doc, "client")) d.client = parseClient(*client);
    return d;
}

// A text of code page 437 bytes as a JSON string.
json utf8Text(std::string_view cp437) {
    return json(cp437TextToUtf8(cp437));
}

json floats(const std::vector<float>& v) {
    json a = json::array();
    json::array_t& items = a.get_ref<json::array_t&>();
    items.reserve(v.size());
    for (float f : v) items.emplace_back(static_cast<double>(f));
    return a;
}

}  // namespace

std::string serialiseStoredDiet(const StoredDiet& d) {
    // The document is built member by member, each value moved into its place (a document made
    // of initializer lists copies every list it holds once more), and dumped once.
    json doc = json::object();
    json& foods = doc["foods"] = json::array();
    foods.get_ref<json::array_t&>().reserve(d.foods.size());
    for (const StoredFood& f : d.foods) {
        json& o = foods.get_ref<json::array_t&>().emplace_back(json::object());
        o["item"] = f.itemNumber;
        o["name"] = utf8Text(f.name);
        o["meal"] = mealText(f.mealCode);
        o["serving"] = static_cast<double>(f.serving);
        o["portion_text"] = utf8Text(f.portionText);
        o["unit"] = utf8Text(f.unit);
        o["amount_entered"] = static_cast<double>(f.amountEntered);
        o["gram_weight"] = static_cast<double>(f.gramWeight);
        o["scale_factor"] = static_cast<double>(f.scaleFactor);
        o["multiplied_by"] = floats(f.multipliedBy);
        if (!f.measureName.empty()) {
            json& m = o["measure"] = json::object();
            m["name"] = utf8Text(f.measureName);
            m["grams"] = static_cast<double>(f.measureGrams);
        }
    }
    json& comments = doc["comments"] = json::array();
    comments.get_ref<json::array_t&>().reserve(d.comments.size());
    for (const std::string& line : d.comments) {
        comments.get_ref<json::array_t&>().emplace_back(cp437TextToUtf8(line));
    }
    doc["format"] = kStoredDietFormat;
    doc["version"] = d.version;
    doc["name"] = utf8Text(d.name);
    doc["saved"] = d.savedAt;
    doc["kind"] = d.kind == StoredKind::Diet ? "diet" : "recipe";
    doc["servings"] = d.servings;
    doc["entries_basis"] = basisText(d.basis);
    doc["totals_multiplied_by"] = floats(d.totalsMultipliedBy);
    json& allowances = doc["allowances"] = json::object();
    allowances["title"] = utf8Text(d.allowances.title);
    allowances["name"] = utf8Text(d.allowances.name);
    allowances["record"] = d.allowances.recordNumber;
    json& values = allowances["values"] = json::array();
    values.get_ref<json::array_t&>().reserve(d.allowances.values.size());
    for (float v : d.allowances.values) {
        values.get_ref<json::array_t&>().emplace_back(static_cast<double>(v));
    }
    if (d.client.linked()) {
        json& client = doc["client"] = json::object();
        client["number"] = d.client.number;
        client["name"] = utf8Text(d.client.name);
        client["starting_date"] = utf8Text(d.client.startingDate);
    }
    std::string text = doc.dump(1, '\t');
    text += '\n';
    return text;
}

StoredDiet parseStoredDiet(std::string_view text) {
    // The library reads the text into values of its own kind, which the checks take without the
    // library's document. A text it refuses, or one the checks refuse, is read again into its
    // document, for the reason.
    {
        JsonValues values;
        if (readJsonValues(text, values)) {
            try {
                return parseDocument(JsonRef{&values, values.root});
            } catch (const StoredDietError&) {
            }
        }
    }
    return parseStoredDietByLibrary(text);
}

StoredDiet parseStoredDietByLibrary(std::string_view text) {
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
        return parseDocument(LibRef{&doc});
    } catch (const json::exception&) {
        refuse("garbled");
    }
}

}  // namespace dietrix::diet
