// The diet report read back from its three forms: what the PDF shows (pdftotext, pdfinfo,
// pdftoppm), the CSV parsed again, the text's page and line shape.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "common/numbers.h"
#include "diet/data/categories.h"
#include "diet/data/meal_totals.h"
#include "reports/csv_writer.h"
#include "reports/pdf_writer.h"
#include "reports/report_values.h"
#include "reports/text_encoding.h"
#include "reports/text_writer.h"
#include "tests/reports/report_fixture.h"

namespace dietrix::test {
namespace {

using namespace dietrix::reports;

// A private folder for the files a test writes.
struct Scratch {
    TempDataDir dir;
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = dir.path() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

std::string pdfText(const std::filesystem::path& pdf) {
    return runCommand("pdftotext -layout " + quoted(pdf) + " - 2>/dev/null");
}

// The lines of pdftotext's layout output that hold `text`.
std::vector<std::string> linesWith(const std::string& all, const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) out.push_back(line);
    }
    return out;
}

// RFC 4180 records back from the CSV text.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

TEST(DietReportPdf, ShowsFoodsEnergyTotalAndEveryPercentOfTheAnalysis) {
    DietFixture fx(12);
    Report report = buildDietReport(fx.input());
    Scratch s;
    auto pdf = s.write("diet.pdf", writePdf(report));
    std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty());
    for (int i = 1; i <= fx.diet.count; ++i) {
        std::string name = cleanText(fx.diet.foods[size_t(i)].name);
        EXPECT_FALSE(linesWith(text, name.substr(0, 18)).empty()) << name;
    }
    diet::SlotValues current = diet::currentValuesFromTotals(fx.diet.totals);
    std::string energy = valueText(current[diet::kSlotEnergy]);
    EXPECT_FALSE(linesWith(text, energy).empty()) << "energy total " << energy;
    // Every nutrient of the display list: its row holds the percentage the analysis screen shows.
    diet::SlotValues percents = diet::percentsOfAllowance(current, fx.allowances.values);
    int checked = 0;
    for (int slot : displaySlots(fx.area.tier2)) {
        std::string name = slotName(fx.area.tier1, slot);
        auto rows = linesWith(text, name + " ");
        ASSERT_FALSE(rows.empty()) << name;
        bool noData = diet::isNoData(current, slot, diet::dietCountBasis(fx.diet));
        std::string expected = noData ? "No Data"
                               : fx.allowances.values[size_t(slot)] < 0
                                   ? "No RDA"
                                   : formatPicture(percents[size_t(slot)], "###### %");
        expected.erase(0, expected.find_first_not_of(' '));
        // pdftotext may drop the narrow blank before "%".
        auto squeeze = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
            return t;
        };
        bool found = false;
        for (const std::string& row : rows) {
            std::string r = squeeze(row), e = squeeze(expected);
            for (size_t at = r.find(e); at != std::string::npos && !found; at = r.find(e, at + 1)) {
                found = at == 0 ||
                        !(std::isdigit(static_cast<unsigned char>(r[at - 1])) || r[at - 1] == '.');
            }
        }
        EXPECT_TRUE(found) << name << " should show " << expected;
        ++checked;
    }
    EXPECT_GT(checked, 10);
    for (const char* part : {"Energy distribution", "Fat profile", "CSI", "P:S", "Ratios"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

TEST(DietReportPdf, PageSizeCountAndEveryPageRenders) {
    DietFixture fx(20);
    Report report = buildDietReport(fx.input());
    Scratch s;
    struct Case {
        PageSize size;
        const char* expected;
    };
    for (Case c : {Case{PageSize::Letter, "612 x 792 pts (letter)"},
                   Case{PageSize::A4, "595.276 x 841.89 pts (A4)"}}) {
        auto pdf = s.write("diet.pdf", writePdf(report, c.size));
        std::string info = runCommand("pdfinfo " + quoted(pdf));
        EXPECT_NE(info.find(c.expected), std::string::npos) << info;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")));
        int pages = std::stoi(m[1]);
        EXPECT_GE(pages, 2);
        EXPECT_LE(pages, 6);
        std::filesystem::path prefix = s.dir.path() / "page";
        int status = -1;
        runCommand("pdftoppm -r 30 -png " + quoted(pdf) + " " + quoted(prefix), &status);
        EXPECT_EQ(status, 0);
        int images = 0;
        for (const auto& e : std::filesystem::directory_iterator(s.dir.path())) {
            if (e.path().extension() == ".png") {
                ++images;
                std::filesystem::remove(e.path());
            }
        }
        EXPECT_EQ(images, pages);
    }
}

TEST(DietReportPdf, NamesWithQuotesShellCharactersAndAccentsAreWrittenAsTheyAre) {
    DietFixture fx(3, "Jos\x82's \"diet\" $(rm)/a;b");  // code page 437: é
    Report report = buildDietReport(fx.input());
    EXPECT_EQ(report.fileStem, "José's \"diet\" $(rm)/a;b");
    Scratch s;
    std::string text = pdfText(s.write("diet.pdf", writePdf(report)));
    EXPECT_NE(text.find("José's \"diet\" $(rm)/a;b"), std::string::npos) << text.substr(0, 400);
    auto rows = parseCsv(writeCsv(report));
    ASSERT_GE(rows.size(), 2u);
}

TEST(DietReportPdf, CountsFoodsWithoutDataWhereTheyAreMissing) {
    DietFixture fx(12);
    // Find a displayed slot that some foods lack, or make one: the first food loses its value.
    int slot = displaySlots(fx.area.tier2).at(3);
    diet::DietFood& first = fx.diet.foods[1];
    first.recordValues[size_t(slot)] = -1;
    first.values[size_t(slot)] = -1;
    diet::recomputeTotals(fx.diet);
    int missing = fx.diet.missing[size_t(slot)];
    ASSERT_GE(missing, 1);
    std::string note = std::to_string(missing) + " of 12 foods without data";
    Report report = buildDietReport(fx.input());
    Scratch s;
    std::string pdf = pdfText(s.write("diet.pdf", writePdf(report)));
    EXPECT_NE(pdf.find(note), std::string::npos) << note;
    std::string text = writeText(report);
    EXPECT_NE(text.find(note), std::string::npos);
    // A slot that no food lacks has no such line.
    int complete = 0;
    for (int s2 : displaySlots(fx.area.tier2)) complete += fx.diet.missing[size_t(s2)] == 0;
    size_t notes = 0;
    for (size_t p = 0; (p = text.find("foods without data", p)) != std::string::npos; ++p) ++notes;
    EXPECT_EQ(notes, displaySlots(fx.area.tier2).size() - size_t(complete));
}

TEST(DietReportCsv, ParsedBackGivesTheTotalsAllowancesAndPercents) {
    DietFixture fx(15);
    Report report = buildDietReport(fx.input());
    std::string csv = writeCsv(report);
    auto rows = parseCsv(csv);
    std::vector<int> slots = displaySlots(fx.area.tier2);
    ASSERT_EQ(rows.size(), 1u + 15 + 4);
    const auto& head = rows[0];
    ASSERT_EQ(head.size(), 6 + slots.size());
    EXPECT_EQ(head[5], "Weight (g)");
    EXPECT_EQ(head[6],
              slotName(fx.area.tier1, slots[0]) + " (" + slotUnit(fx.area.tier1, slots[0]) + ")");
    for (const auto& r : rows) EXPECT_EQ(r.size(), head.size());
    diet::SlotValues current = diet::currentValuesFromTotals(fx.diet.totals);
    diet::SlotValues percents = diet::percentsOfAllowance(current, fx.allowances.values);
    const auto& totals = rows[16];
    const auto& allowances = rows[17];
    const auto& percent = rows[18];
    EXPECT_EQ(totals[1], "Total");
    for (size_t k = 0; k < slots.size(); ++k) {
        int s = slots[k];
        double v = current[size_t(s)];
        double printed = std::stod(totals[6 + k].empty() ? "-1" : totals[6 + k]);
        double precision = v < 99.995 ? 0.0005 : 0.5;
        if (!diet::isNoData(current, s, diet::dietCountBasis(fx.diet))) {
            EXPECT_NEAR(printed, v, precision) << head[6 + k];
        }
        if (fx.allowances.values[size_t(s)] >= 0) {
            EXPECT_NEAR(std::stod(allowances[6 + k]), fx.allowances.values[size_t(s)], 0.5);
        }
        if (!percent[6 + k].empty()) {
            EXPECT_NEAR(std::stod(percent[6 + k]), percents[size_t(s)], 0.5);
        }
    }
    // The food rows add up to the totals.
    for (size_t k = 0; k < slots.size(); ++k) {
        double sum = 0;
        for (int i = 1; i <= 15; ++i)
            sum += rows[size_t(i)][6 + k].empty() ? 0 : std::stod(rows[size_t(i)][6 + k]);
        if (!totals[6 + k].empty()) {
            EXPECT_NEAR(sum, std::stod(totals[6 + k]), 0.02 * std::max(1.0, sum)) << head[6 + k];
        }
    }
    EXPECT_NE(csv.find("\r\n"), std::string::npos);
}

TEST(DietReportCsv, QuotesFieldsThatNeedIt) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c :
         {Case{"plain", "plain"}, Case{"a,b", "\"a,b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
          Case{"two\nlines", "\"two\nlines\""}, Case{" lead", "\" lead\""}, Case{"", ""}}) {
        EXPECT_EQ(csvField(c.in), c.out) << c.in;
    }
}

TEST(DietReportText, EightyColumnsPagesWithFormFeedsInEachCharacterSet) {
    DietFixture fx(20, "A rather long diet name for the test");
    fx.comments.count = 2;
    fx.comments.lines[1] =
        "Eat more vegetables and drink water with every meal; cut down on the salt "
        "you add at the table and the sugar in your coffee.";
    fx.comments.lines[2] = "See you in two weeks.";
    Report report = buildDietReport(fx.input());
    for (PrinterCharset cs : {PrinterCharset::Utf8, PrinterCharset::Cp437, PrinterCharset::Ascii}) {
        std::string text = writeText(report, cs);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\f');
        int pages = 0, lines = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && line.front() == '\f') {
                ++pages;
                lines = 0;
                line.erase(0, 1);
            }
            ++lines;
            EXPECT_LE(cs == PrinterCharset::Utf8 ? textWidth(line) : int(line.size()), 80) << line;
            EXPECT_LE(lines, 60);
        }
        EXPECT_GE(pages, 2);
        bool high = false, utf8Lead = false;
        for (unsigned char c : text) {
            high = high || c >= 128;
            utf8Lead = utf8Lead || c == 0xE2;
        }
        switch (cs) {
            case PrinterCharset::Ascii:
                EXPECT_FALSE(high);
                break;
            case PrinterCharset::Cp437:
                EXPECT_NE(text.find('\xC4'), std::string::npos);  // the single line
                EXPECT_FALSE(utf8Lead);
                break;
            case PrinterCharset::Utf8:
                EXPECT_NE(text.find("─"), std::string::npos);
                break;
        }
        EXPECT_NE(text.find("See you in two weeks."), std::string::npos);
    }
}

TEST(EnergyReport, OfOneMealUsesTheMealsValuesAndHasNoCsiGoal) {
    DietFixture fx(12);
    diet::MealTotals breakfast = diet::computeMealTotals(fx.diet, 1);
    diet::SlotValues values = diet::currentValuesFromTotals(breakfast.totals);
    reports::DietReportInput in = fx.input();
    in.values = &values;
    in.basis = diet::mealCountBasis(breakfast);
    in.subject = "Breakfast";
    in.mealSelected = true;
    auto rows = parseCsv(writeCsv(buildEnergyReport(in)));
    diet::EnergyShares shares =
        diet::energyShares(values, diet::energyFactorsFrom(fx.area.tier2.energyFactors));
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[1][0], "Protein (% of energy)");
    EXPECT_EQ(rows[1][1], std::to_string(shares.protein));
    EXPECT_EQ(rows[8][0], "CSI");
    EXPECT_EQ(rows[8][2], "");
    EXPECT_NE(writeText(buildEnergyReport(in)).find("Breakfast"), std::string::npos);
}

// With the data directory's descriptions, each food's whole description stands under its name
// in the PDF and the text, and in a last column of the CSV; a food without one (a counsellor's
// own) has none, and without the file the report is as before.
TEST(DietReport, ShowsTheWholeDescriptionsOfTheDataDirectory) {
    DietFixture fx({{58, 'B', 1}, {1135, 'B', 1}, {65, 'L', 1}}, "Described");
    reports::DietReportInput in = fx.input();
    in.descriptions =
        dietFoodDescriptions(dietrix::diet::loadFoodDataBase(demoDir()).search, fx.diet);
    ASSERT_TRUE(in.descriptions);
    ASSERT_EQ(in.descriptions->size(), 3u) << "only the diet's foods are taken";
    in.descriptions->erase(65);  // as for a food of the counsellor's own
    const std::string d58 = cleanText(in.descriptions->at(58)),
                      d1135 = cleanText(in.descriptions->at(1135));
    ASSERT_GT(d58.size(), 26u) << "longer than the name";
    Report report = buildDietReport(in);

    Scratch s;
    std::string pdf = pdfText(s.write("d.pdf", writePdf(report)));
    std::string flat = std::regex_replace(pdf, std::regex("\\s+"), " ");
    EXPECT_NE(flat.find(d58), std::string::npos) << flat;
    EXPECT_NE(flat.find(d1135), std::string::npos);
    std::string text = writeText(report);
    std::string textFlat = std::regex_replace(text, std::regex("\\s+"), " ");
    EXPECT_NE(textFlat.find(d58), std::string::npos) << text;
    // Under the food's own line, indented.
    size_t name = text.find(cleanText(fx.diet.foods[1].name).substr(0, 10));
    ASSERT_NE(name, std::string::npos);
    size_t under = text.find('\n', name) + 1;
    EXPECT_EQ(text.substr(under, 4), "    ") << text.substr(name, 200);
    for (const std::string& l : linesWith(text, "    ")) {
        if (l.find_first_not_of(' ') == 4) {
            EXPECT_LE(textWidth(l), 80) << l;
        }
    }

    auto rows = parseCsv(writeCsv(report));
    ASSERT_EQ(rows.size(), 1u + 3 + 4);
    EXPECT_EQ(rows[0].back(), "Description");
    EXPECT_EQ(rows[0][2], "Item") << "the columns before it stay in place";
    std::map<std::string, std::string> byItem;
    for (size_t r = 1; r <= 3; ++r) byItem[rows[r][2]] = rows[r].back();
    EXPECT_EQ(byItem["58"], d58);
    EXPECT_EQ(byItem["1135"], d1135);
    EXPECT_EQ(byItem["65"], "");
    for (const auto& r : rows) EXPECT_EQ(r.size(), rows[0].size());

    // No descriptions file: no description anywhere, and the CSV as before.
    TempDataDir bare{demoDir()};
    std::filesystem::remove(bare.path() / "descriptions");
    EXPECT_FALSE(dietFoodDescriptions(dietrix::diet::loadFoodDataBase(bare.path()).search, fx.diet));
    Report plain = buildDietReport(fx.input());
    EXPECT_EQ(pdfText(s.write("p.pdf", writePdf(plain))).find(d58), std::string::npos);
    EXPECT_NE(parseCsv(writeCsv(plain))[0].back(), "Description");
}

TEST(DietReport, EmptyDietStillMakesEveryForm) {
    DietFixture fx(0);
    Report report = buildDietReport(fx.input());
    Scratch s;
    std::string pdf = pdfText(s.write("e.pdf", writePdf(report)));
    EXPECT_NE(pdf.find("The diet holds no foods."), std::string::npos);
    EXPECT_NE(pdf.find("No Data"), std::string::npos);
    EXPECT_EQ(parseCsv(writeCsv(report)).size(), 1u + 4);
    EXPECT_NE(writeText(report).find("No Data"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::test

namespace dietrix::test {
TEST(DietReportLook, WritesSamples) {
    const char* out = std::getenv("DIETRIX_REPORT_SAMPLES");
    if (out == nullptr) GTEST_SKIP() << "set DIETRIX_REPORT_SAMPLES=DIR to write sample reports";
    DietFixture fx({{58, 'B', 1},
                    {659, 'B', 1},
                    {1680, 'B', 0.33f},
                    {1135, 'B', 1},
                    {595, 'M', 1},
                    {65, 'L', 1},
                    {807, 'L', 1},
                    {870, 'L', 2},
                    {1313, 'A', 0.12f},
                    {605, 'A', 1},
                    {801, 'D', 1},
                    {2055, 'D', 1},
                    {57, 'E', 0.5f}},
                   "Jane Doe, week 2");
    fx.comments.count = 2;
    fx.comments.lines[1] =
        "A good start: fruit and vegetables every day, and little saturated fat.";
    fx.comments.lines[2] = "Add fish or beans twice a week for more protein and iron.";
    reports::DietReportInput in = fx.input();
    in.descriptions =
        reports::dietFoodDescriptions(dietrix::diet::loadFoodDataBase(demoDir()).search, fx.diet);
    reports::Report r = reports::buildDietReport(in);
    std::ofstream(std::string(out) + "/diet.pdf", std::ios::binary) << reports::writePdf(r);
    std::ofstream(std::string(out) + "/diet.txt", std::ios::binary) << reports::writeText(r);
    std::ofstream(std::string(out) + "/diet.csv", std::ios::binary) << reports::writeCsv(r);
}
}  // namespace dietrix::test
