#include "common/handover_file.h"

#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

#include "common/errors.h"
#include "common/numbers.h"

namespace dietrix {

namespace {

// One visitor over every item of tiers 1 and 2, so that writing and reading cannot drift apart.
struct Fields {
    std::function<void(const char*, std::vector<std::string>&)> texts;
    std::function<void(const char*, std::vector<int>&)> ints;
    std::function<void(const char*, std::vector<double>&)> numbers;
    std::function<void(const char*, std::string&)> text;
};

void visit(CommonArea& a, const Fields& f) {
    f.texts("nutrient_names", a.tier1.nutrientNames);
    f.texts("nutrient_units", a.tier1.nutrientUnits);
    f.texts("nutrient_abbreviations", a.tier1.nutrientAbbrevs);
    f.texts("program_titles", a.tier1.programTitles);
    f.texts("category_names", a.tier2.categoryNames);
    f.texts("text_list_5", a.tier2.textList5);
    f.texts("text_list_6", a.tier2.textList6);
    f.texts("portion_names", a.tier2.portionNames);
    f.texts("source_names", a.tier2.sourceNames);
    f.texts("exchange_group_names", a.tier2.exchangeGroupNames);
    f.texts("text_list_8", a.tier2.textList8);
    f.text("analysis_command_tail", a.tier2.analysisCommandTail);
    f.numbers("screen_constants", a.tier2.screenConstants);
    f.ints("display_list", a.tier2.displayList);
    f.ints("ratio_list", a.tier2.ratioList);
    f.texts("spare_texts", a.tier2.spareTexts);
    f.ints("position_table", a.tier2.positionTable);
    f.numbers("goal_constants", a.tier2.goalConstants);
    f.numbers("energy_factors", a.tier2.energyFactors);
}

std::string clean(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

}  // namespace

void writeHandOverFile(std::ostream& out, const CommonArea& area) {
    CommonArea& a = const_cast<CommonArea&>(area);  // visit() only reads here
    out << "dietrix hand-over 1\n";
    out << "foreground " << area.tier1.colours.foreground << "\n";
    out << "background " << area.tier1.colours.background << "\n";
    Fields f;
    f.texts = [&](const char* name, std::vector<std::string>& v) {
        out << "list " << name << ' ' << v.size() << '\n';
        for (const auto& s : v) out << clean(s) << '\n';
    };
    f.ints = [&](const char* name, std::vector<int>& v) {
        out << "numbers " << name << ' ' << v.size() << '\n';
        for (int x : v) out << x << '\n';
    };
    f.numbers = [&](const char* name, std::vector<double>& v) {
        out << "numbers " << name << ' ' << v.size() << '\n';
        for (double x : v) out << numberTextBare(x) << '\n';
    };
    f.text = [&](const char* name, std::string& s) {
        out << "text " << name << '\n' << clean(s) << '\n';
    };
    visit(a, f);
}

void readHandOverFile(std::string_view text, CommonArea& area, const std::string& fileName) {
    std::vector<std::string> lines;
    {
        std::string cur;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(cur);
                cur.clear();
            } else if (c != '\r') {
                cur += c;
            }
        }
        if (!cur.empty()) lines.push_back(cur);
    }
    size_t at = 0;
    auto fail = [&](const std::string& what) {
        throw DataFileError(fileName, "line " + std::to_string(at + 1) + ": " + what);
    };
    auto next = [&]() -> const std::string& {
        if (at >= lines.size()) fail("the file ends too early");
        return lines[at++];
    };
    auto header = [&](const std::string& expect) -> std::string {
        const std::string& l = next();
        if (l.rfind(expect, 0) != 0) {
            --at;
            fail("expected \"" + expect + "\"");
        }
        return l.substr(expect.size());
    };
    auto countOf = [&](const std::string& rest, size_t expected) {
        if (parseNumber(rest) != static_cast<double>(expected)) fail("wrong item count");
    };
    if (next() != "dietrix hand-over 1") {
        at = 0;
        fail("not a hand-over file");
    }
    area.tier1.colours.foreground = toIntClamped(parseNumber(header("foreground ")));
    area.tier1.colours.background = toIntClamped(parseNumber(header("background ")));
    Fields f;
    f.texts = [&](const char* name, std::vector<std::string>& v) {
        countOf(header(std::string("list ") + name + " "), v.size());
        for (auto& s : v) s = next();
    };
    f.ints = [&](const char* name, std::vector<int>& v) {
        countOf(header(std::string("numbers ") + name + " "), v.size());
        for (int& x : v) x = toIntClamped(parseNumber(next()));
    };
    f.numbers = [&](const char* name, std::vector<double>& v) {
        countOf(header(std::string("numbers ") + name + " "), v.size());
        for (double& x : v) x = parseNumber(next());
    };
    f.text = [&](const char* name, std::string& s) {
        header(std::string("text ") + name);
        s = next();
    };
    visit(area, f);
}

}  // namespace dietrix
