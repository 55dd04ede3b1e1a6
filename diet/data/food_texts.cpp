#include "diet/data/food_texts.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "common/errors.h"
#include "common/text_items.h"
#include "diet/data/food_index.h"

namespace dietrix::diet {

namespace {

// The lines of the text after its header line, with their line numbers; comments and empty lines
// are left out.
struct Line {
    int number;
    std::vector<std::string_view> fields;
};

std::vector<Line> dataLines(std::string_view content, const std::string& fileName,
                            std::string_view header) {
    std::vector<Line> lines;
    size_t pos = 0;
    int number = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (number == 1) {
            if (line != header) {
                throw DataFileError(fileName, "line 1 is not \"" + std::string(header) +
                                                  "\" (not this kind of file, or another version)");
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        Line l{number, {}};
        size_t at = 0;
        for (;;) {
            size_t tab = line.find('\t', at);
            l.fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        lines.push_back(std::move(l));
    }
    if (number == 0) throw DataFileError(fileName, "is empty; its first line names its kind");
    return lines;
}

[[noreturn]] void fail(const std::string& fileName, int line, const std::string& what) {
    throw DataFileError(fileName, "line " + std::to_string(line) + ": " + what);
}

int itemOf(std::string_view text, const std::string& fileName, int line) {
    int item = 0;
    if (text.empty() || text.size() > 4) fail(fileName, line, "no item number 0-9999");
    for (char c : text) {
        if (c < '0' || c > '9') fail(fileName, line, "no item number 0-9999");
        item = item * 10 + (c - '0');
    }
    return item;
}

double positiveNumber(std::string_view text, const std::string& fileName, int line,
                      const char* what) {
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !(v > 0) || v > 1e6) {
        fail(fileName, line, std::string(what) + " \"" + s + "\" is not a number above 0");
    }
    return v;
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string optionalFile(const std::filesystem::path& dir, const char* name, bool& present) {
    std::error_code ec;
    present = std::filesystem::exists(dir / name, ec);
    return present ? readWholeFile(dir, name) : std::string();
}

}  // namespace

std::vector<FoodDescription> parseDescriptions(std::string_view content,
                                               const std::string& fileName) {
    std::vector<FoodDescription> out;
    for (const Line& l : dataLines(content, fileName, kDescriptionsHeader)) {
        if (l.fields.size() != 3) fail(fileName, l.number, "3 fields expected, separated by tabs");
        out.push_back({itemOf(l.fields[0], fileName, l.number), std::string(l.fields[1]),
                       std::string(l.fields[2])});
    }
    return out;
}

std::vector<FoodMeasure> parseMeasures(std::string_view content, const std::string& fileName) {
    std::vector<FoodMeasure> out;
    for (const Line& l : dataLines(content, fileName, kMeasuresHeader)) {
        if (l.fields.size() != 4) fail(fileName, l.number, "4 fields expected, separated by tabs");
        FoodMeasure m;
        m.item = itemOf(l.fields[0], fileName, l.number);
        m.amount = positiveNumber(l.fields[1], fileName, l.number, "amount");
        m.grams = positiveNumber(l.fields[2], fileName, l.number, "weight");
        m.name = std::string(l.fields[3]);
        if (m.name.empty()) fail(fileName, l.number, "the measure has no name");
        out.push_back(std::move(m));
    }
    return out;
}

std::string writeDescriptions(const std::vector<FoodDescription>& descriptions) {
    std::string out = std::string(kDescriptionsHeader) +
                      "\n# item\tfood table number\twhole description (code page 437)\n";
    for (const FoodDescription& d : descriptions) {
        out += std::to_string(d.item) + "\t" + d.tableNumber + "\t" + d.text + "\n";
    }
    return out;
}

std::string writeMeasures(const std::vector<FoodMeasure>& measures) {
    std::string out = std::string(kMeasuresHeader) +
                      "\n# item\tamount\tgrams of that amount\thousehold measure\n";
    for (const FoodMeasure& m : measures) {
        out += std::to_string(m.item) + "\t" + numberText(m.amount) + "\t" + numberText(m.grams) +
               "\t" + m.name + "\n";
    }
    return out;
}

std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir) {
    bool present = false;
    std::string content = optionalFile(dir, kDescriptionsFileName, present);
    return present ? parseDescriptions(content, kDescriptionsFileName)
                   : std::vector<FoodDescription>();
}

std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir) {
    bool present = false;
    std::string content = optionalFile(dir, kMeasuresFileName, present);
    return present ? parseMeasures(content, kMeasuresFileName) : std::vector<FoodMeasure>();
}

}  // namespace dietrix::diet
