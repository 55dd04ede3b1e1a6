// The per-food XML files of SR24: <food uid name ...> with <measure amount name grams/> and
// <nutrient amount name/> elements, one food per file.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "common/errors.h"
#include "tools/file_output.h"
#include "tools/usda_readers.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

// Nutrient names of the files and the value slot each fills, with the factor that turns the
// file's unit into the slot's.
struct NutrientColumn {
    std::string_view name;
    int slot;
    double factor = 1;
};
constexpr NutrientColumn kNutrients[] = {
    {"Water", 1},
    {"Energy", 3},
    {"Protein", 4},
    {"Carbs", 5},
    {"Fat", 6},
    {"Fiber", 7},
    {"Cholesterol", 8},
    {"Saturated", 9},
    {"Sugars", 10},
    {"Starch", 11},
    {"Sodium", 12},
    {"Potassium", 13},
    {"Calcium", 14},
    {"Phosphorus", 15},
    {"Magnesium", 16},
    {"Iron", 17},
    {"Zinc", 18},
    {"Copper", 19},
    {"Manganese", 20},
    {"Selenium", 21},
    {"Fluoride", 22},
    {"Retinol", 24},
    {"Beta-carotene", 25},
    {"Alpha-carotene", 26},
    {"Beta-cryptoxanthin", 27},
    {"Lycopene", 28},
    {"Lutein+Zeaxanthin", 29},
    {"Vitamin C", 30},
    {"B1 (Thiamine)", 31},
    {"B2 (Riboflavin)", 32},
    {"B3 (Niacin)", 33},
    {"B5 (Pantothenic Acid)", 34},
    {"B6 (Pyridoxine)", 35},
    {"Folate", 36},
    {"B12 (Cyanocobalamin)", 37},
    {"Vitamin D", 38, 1.0 / 40},  // IU; 40 IU are 1 microgram
    {"Vitamin E", 39},
    {"Vitamin K", 40},
    {"Alcohol", 41},
    {"Caffeine", 42},
    {"Choline", 43},
    {"Omega-3", 44},
    {"Omega-6", 45},
    {"Monounsaturated", 46},
    {"Polyunsaturated", 47},
    {"Trans-Fats", 48},
    {"HIS", 49},
    {"ILE", 50},
    {"LEU", 51},
    {"LYS", 52},
    {"MET", 53},
    {"CYS", 54},
    {"PHE", 55},
    {"TYR", 56},
    {"THR", 57},
    {"TRP", 58},
    {"VAL", 59},
    {"Vitamin A", 60},
};

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// Code page 437 for the few accented letters of food names; anything else becomes "?".
char cp437Of(long code) {
    if (code > 0 && code < 127) return static_cast<char>(code);
    switch (code) {
        case 0xE9:
            return static_cast<char>(130);  // e acute
        case 0xE8:
            return static_cast<char>(138);
        case 0xE2:
            return static_cast<char>(131);
        case 0xE0:
            return static_cast<char>(133);
        case 0xE7:
            return static_cast<char>(135);
        case 0xF1:
            return static_cast<char>(164);  // n tilde
        case 0xFC:
            return static_cast<char>(129);
        case 0xF6:
            return static_cast<char>(148);
        default:
            return '?';
    }
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t semi = s.find(';', i);
        if (semi == std::string_view::npos) {
            out += s[i];
            continue;
        }
        std::string_view entity = s.substr(i + 1, semi - i - 1);
        if (entity == "quot")
            out += '"';
        else if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "apos")
            out += '\'';
        else if (!entity.empty() && entity[0] == '#') {
            std::string digits(entity.substr(1));
            long code = digits.size() > 1 && (digits[0] == 'x' || digits[0] == 'X')
                            ? std::strtol(digits.c_str() + 1, nullptr, 16)
                            : std::strtol(digits.c_str(), nullptr, 10);
            out += cp437Of(code);
        } else {
            out += '?';
        }
        i = semi;
    }
    return out;
}

// The start tags of the document in order (end tags and text are of no interest here).
std::vector<Element> startTags(std::string_view doc) {
    std::vector<Element> out;
    size_t pos = 0;
    while ((pos = doc.find('<', pos)) != std::string_view::npos) {
        size_t end = doc.find('>', pos);
        if (end == std::string_view::npos) break;
        std::string_view tag = doc.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (tag.empty() || tag[0] == '/' || tag[0] == '?' || tag[0] == '!') continue;
        Element e;
        size_t i = 0;
        while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '/')
            ++i;
        e.name = std::string(tag.substr(0, i));
        while (i < tag.size()) {
            while (i < tag.size() &&
                   (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '/'))
                ++i;
            size_t eq = tag.find('=', i);
            if (eq == std::string_view::npos) break;
            std::string key(tag.substr(i, eq - i));
            size_t q1 = eq + 1;
            if (q1 >= tag.size() || (tag[q1] != '"' && tag[q1] != '\'')) break;
            size_t q2 = tag.find(tag[q1], q1 + 1);
            if (q2 == std::string_view::npos) break;
            e.attributes[key] = decodeEntities(tag.substr(q1 + 1, q2 - q1 - 1));
            i = q2 + 1;
        }
        out.push_back(std::move(e));
    }
    return out;
}

double number(const std::map<std::string, std::string>& a, const std::string& key, bool& ok) {
    auto it = a.find(key);
    if (it == a.end() || it->second.empty()) {
        ok = false;
        return 0;
    }
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str() || *end != '\0') ok = false;
    return v;
}

TableFood parseFood(std::string_view doc, const std::string& fileName) {
    TableFood food;
    bool seenFood = false;
    for (const Element& e : startTags(doc)) {
        bool ok = true;
        if (e.name == "food") {
            seenFood = true;
            auto uid = e.attributes.find("uid");
            auto name = e.attributes.find("name");
            if (uid == e.attributes.end() || name == e.attributes.end()) {
                throw DataFileError(fileName, "the <food> element has no uid or no name");
            }
            food.ndb = uid->second;
            food.name = name->second;
        } else if (e.name == "measure") {
            TableMeasure m;
            m.amount = number(e.attributes, "amount", ok);
            m.grams = number(e.attributes, "grams", ok);
            auto name = e.attributes.find("name");
            if (name != e.attributes.end()) m.name = name->second;
            if (!ok || m.amount <= 0 || m.grams <= 0) continue;  // unusable measures are skipped
            food.measures.push_back(m);
        } else if (e.name == "nutrient") {
            double v = number(e.attributes, "amount", ok);
            auto name = e.attributes.find("name");
            if (!ok || name == e.attributes.end() || v < 0) continue;
            for (const NutrientColumn& c : kNutrients) {
                if (c.name == name->second) food.per100g[c.slot] = v * c.factor;
            }
        }
    }
    if (!seenFood) throw DataFileError(fileName, "holds no <food> element");
    auto& v = food.per100g;
    // Retinol activity equivalents: retinol + beta-carotene / 12 + other provitamin A / 24.
    if (v[24] >= 0 && v[25] >= 0) {
        v[23] = v[24] + v[25] / 12 + std::max(v[26], 0.0) / 24 + std::max(v[27], 0.0) / 24;
    }
    food.group = usdaFoodGroup(food.ndb, food.name);
    return food;
}

}  // namespace

std::vector<TableFood> readSr24Xml(const fs::path& dir) {
    std::error_code ec;
    fs::path foods = dir;
    // Accept the unpacked archive itself as well as its usda_sr24 folder.
    if (fs::is_directory(dir / "usda_sr24", ec)) foods = dir / "usda_sr24";
    if (!fs::is_directory(foods, ec)) {
        throw DataFileError(dir.string(),
                            "is not a directory of SR24 food files (unpack "
                            "usda_sr24.jar with unzip and name the folder)");
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(foods)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    }
    if (files.empty()) throw DataFileError(foods.string(), "holds no NNNNN.xml food files");
    std::sort(files.begin(), files.end());
    // foods.index ("uid|name") lists the foods of this release; the archive also holds files of
    // foods withdrawn earlier, which only deprecated.index names. Some foods stand in both (a
    // food renamed in this release): foods.index decides. Without it every file is a food.
    std::set<std::string> current;
    const bool listed = fs::exists(foods / "foods.index", ec);
    if (listed) {
        std::string index = readFileBytes(foods / "foods.index", "foods.index");
        size_t pos = 0;
        while (pos < index.size()) {
            size_t end = index.find('\n', pos);
            if (end == std::string::npos) end = index.size();
            std::string line = index.substr(pos, end - pos);
            if (!line.empty()) current.insert(line.substr(0, line.find('|')));
            pos = end + 1;
        }
    }
    std::vector<TableFood> out;
    for (const fs::path& f : files) {
        if (listed && !current.count(f.stem().string())) continue;
        std::string name = f.filename().string();
        out.push_back(parseFood(readFileBytes(f, name), name));
    }
    return out;
}

}  // namespace dietrix::tools
