#include "tools/ifct_reader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "common/errors.h"
#include "tools/file_output.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

// Column codes of the table, the value slot each fills and the factor from grams per 100 g (or kJ)
// to the slot's unit.
struct Column {
    std::string_view code;
    int slot;
    double factor;
};
constexpr double kMg = 1e3, kUg = 1e6;
constexpr Column kColumns[] = {
    {"water", 1, 1},    {"enerc", 3, 1 / 4.184}, {"protcnt", 4, 1},   {"choavldf", 5, 1},
    {"fatce", 6, 1},    {"fibtg", 7, 1},         {"cholc", 8, kMg},   {"fasat", 9, 1},
    {"fsugar", 10, 1},  {"starch", 11, 1},       {"na", 12, kMg},     {"k", 13, kMg},
    {"ca", 14, kMg},    {"p", 15, kMg},          {"mg", 16, kMg},     {"fe", 17, kMg},
    {"zn", 18, kMg},    {"cu", 19, kMg},         {"mn", 20, kMg},     {"se", 21, kUg},
    {"retol", 24, kUg}, {"cartb", 25, kUg},      {"carta", 26, kUg},  {"crypxb", 27, kUg},
    {"lycpn", 28, kUg}, {"vitc", 30, kMg},       {"thia", 31, kMg},   {"ribf", 32, kMg},
    {"nia", 33, kMg},   {"pantac", 34, kMg},     {"vitb6c", 35, kMg}, {"folsum", 36, kUg},
    {"vite", 39, kMg},  {"vitk1", 40, kUg},      {"facn3", 44, 1},    {"facn6", 45, 1},
    {"fams", 46, 1},    {"fapu", 47, 1},         {"fatrn", 48, 1},    {"his", 49, 1},
    {"ile", 50, 1},     {"leu", 51, 1},          {"lys", 52, 1},      {"met", 53, 1},
    {"cys", 54, 1},     {"phe", 55, 1},          {"tyr", 56, 1},      {"thr", 57, 1},
    {"trp", 58, 1},     {"val", 59, 1},
};

// IFCT food groups and the USDA food group of the same foods.
constexpr std::pair<std::string_view, int> kGroups[] = {
    {"Cereals and Millets", 20},
    {"Grain Legumes", 16},
    {"Green Leafy Vegetables", 11},
    {"Other Vegetables", 11},
    {"Roots and Tubers", 11},
    {"Mushrooms", 11},
    {"Fruits", 9},
    {"Nuts and Oil Seeds", 12},
    {"Condiments and Spices", 2},
    {"Sugars", 19},
    {"Milk and Milk Products", 1},
    {"Egg and Egg Products", 1},
    {"Poultry", 5},
    {"Animal Meat", 17},
    {"Marine Fish", 15},
    {"Marine Shellfish", 15},
    {"Marine Mollusks", 15},
    {"Fresh Water Fish and Shellfish", 15},
    {"Edible Oils and Fats", 4},
};

// Splits one CSV record, which may run over several lines inside quotes; `pos` moves past it.
std::vector<std::string> nextRecord(const std::string& s, size_t& pos) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    while (pos < s.size()) {
        char c = s[pos++];
        if (quoted) {
            if (c == '"' && pos < s.size() && s[pos] == '"') {
                field += '"';
                ++pos;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// "Vitamin C; vitc" gives "vitc".
std::string codeOf(const std::string& header) {
    size_t semi = header.rfind("; ");
    return semi == std::string::npos ? header : header.substr(semi + 2);
}

// Food names in the table are UTF-8; the few non-ASCII letters become their code page 437 forms.
std::string cp437Name(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        unsigned code = 0;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        code = c & (0x3F >> extra);
        for (int k = 0; k < extra && i + 1 < utf8.size(); ++k)
            code = code << 6 | (utf8[++i] & 0x3F);
        switch (code) {
            case 0xE9:
                out += static_cast<char>(130);
                break;
            case 0xE8:
                out += static_cast<char>(138);
                break;
            case 0xE2:
                out += static_cast<char>(131);
                break;
            case 0xF1:
                out += static_cast<char>(164);
                break;
            default:
                out += '?';
        }
    }
    return out;
}

}  // namespace

std::vector<TableFood> readIfctCompositions(const fs::path& csv) {
    const std::string name = csv.filename().string();
    std::string content = readFileBytes(csv, name);
    size_t pos = 0;
    std::vector<std::string> header = nextRecord(content, pos);
    std::map<std::string, size_t> column;
    for (size_t k = 0; k < header.size(); ++k) column.emplace(codeOf(header[k]), k);
    for (const char* needed : {"code", "name", "grup", "enerc"}) {
        if (!column.count(needed)) {
            throw DataFileError(name, std::string("no column \"") + needed +
                                          "\": not the IFCT 2017 compositions table");
        }
    }
    std::vector<TableFood> foods;
    int line = 1;
    while (pos < content.size()) {
        std::vector<std::string> f = nextRecord(content, pos);
        ++line;
        if (f.size() == 1 && f[0].empty()) continue;
        if (f.size() != header.size()) {
            throw DataFileError(name, "record " + std::to_string(line - 1) + ": " +
                                          std::to_string(f.size()) + " fields, " +
                                          std::to_string(header.size()) + " expected");
        }
        TableFood food;
        food.ndb = f[column["code"]];
        food.name = cp437Name(f[column["name"]]);
        for (auto [group, usda] : kGroups) {
            if (f[column["grup"]] == group) food.group = usda;
        }
        for (const Column& c : kColumns) {
            auto it = column.find(std::string(c.code));
            if (it == column.end() || f[it->second].empty()) continue;
            char* end = nullptr;
            double v = std::strtod(f[it->second].c_str(), &end);
            if (end == f[it->second].c_str() || *end != '\0') {
                throw DataFileError(name, "record " + std::to_string(line - 1) + ": " +
                                              std::string(c.code) + " \"" + f[it->second] +
                                              "\" is not a number");
            }
            if (v >= 0) food.per100g[c.slot] = v * c.factor;
        }
        // Vitamin D is given as its two forms, in grams.
        auto part = [&](const char* code) {
            auto it = column.find(code);
            return it == column.end() || f[it->second].empty()
                       ? -1.0
                       : std::strtod(f[it->second].c_str(), nullptr);
        };
        double d2 = part("ergcal"), d3 = part("chocal");
        if (d2 >= 0 || d3 >= 0) food.per100g[38] = (std::max(d2, 0.0) + std::max(d3, 0.0)) * kUg;
        double lutein = part("lutn"), zeaxanthin = part("zea");
        if (lutein >= 0 || zeaxanthin >= 0) {
            food.per100g[29] = (std::max(lutein, 0.0) + std::max(zeaxanthin, 0.0)) * kUg;
        }
        // Retinol activity equivalents, as for the USDA per-food files.
        auto& v = food.per100g;
        if (v[24] >= 0 && v[25] >= 0) {
            v[23] = v[24] + v[25] / 12 + std::max(v[26], 0.0) / 24 + std::max(v[27], 0.0) / 24;
        }
        foods.push_back(std::move(food));
    }
    if (foods.empty()) throw DataFileError(name, "holds no food");
    return foods;
}

}  // namespace dietrix::tools
