// The descriptions and measures files: their lines, fields and the faults a line may have.
#include <gtest/gtest.h>

#include <charconv>
#include <random>

#include "common/errors.h"
#include "diet/data/food_texts.h"

namespace dietrix::diet {
namespace {

const std::string kHead = "# dietrix descriptions 1\n";
const std::string kLong = "Beverages, coffee, brewed from grounds, prepared with tap water";

TEST(FoodTexts, DescriptionLinesAndTheirFaults) {
    struct Case {
        std::string body;                                // after the header line
        std::vector<std::pair<int, std::string>> lines;  // item and text
        std::string error;                               // "" when it reads
    };
    const Case cases[] = {
        {"1\t01001\tButter, salted\n2\t\tButter, whipped\n",
         {{1, "Butter, salted"}, {2, "Butter, whipped"}},
         ""},
        // Line ends of another system, comments with tabs, empty lines, no last line end.
        {"# item\tnumber\ttext\r\n\r\n3\t14209\t" + kLong + "\r\n\n4\t\tEggs\r",
         {{3, kLong}, {4, "Eggs"}},
         ""},
        {"5\t\t" + kLong + "\t\n",
         {},
         "descriptions: line 2: 3 fields expected, separated by tabs"},
        {"1\t\tok\n6\t\t" + kLong + "\tmore\n", {}, "descriptions: line 3: 3 fields expected"},
        {"7\tno table number and no text\n", {}, "descriptions: line 2: 3 fields expected"},
        {"10000\t\ttoo large\n", {}, "descriptions: line 2: no item number 0-9999"},
        {"\t\tno item\n", {}, "descriptions: line 2: no item number 0-9999"},
        {"8\t\t\n", {{8, ""}}, ""},
    };
    for (const Case& c : cases) {
        const std::string content = kHead + c.body;
        try {
            const std::vector<FoodDescription> parsed = parseDescriptions(content, "descriptions");
            const std::vector<DescriptionLine> scanned = scanDescriptions(content, "descriptions");
            EXPECT_EQ(c.error, "") << c.body;
            ASSERT_EQ(parsed.size(), c.lines.size()) << c.body;
            ASSERT_EQ(scanned.size(), c.lines.size()) << c.body;
            for (size_t k = 0; k < c.lines.size(); ++k) {
                EXPECT_EQ(parsed[k].item, c.lines[k].first);
                EXPECT_EQ(parsed[k].text, c.lines[k].second);
                EXPECT_EQ(scanned[k].item, c.lines[k].first);
                EXPECT_EQ(scanned[k].text, c.lines[k].second);
            }
        } catch (const DataFileError& e) {
            EXPECT_NE(c.error, "") << c.body << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

TEST(FoodTexts, AFileOfAnotherKindIsRefused) {
    EXPECT_THROW(parseDescriptions("# dietrix measures 1\n1\t\tx\n", "descriptions"),
                 DataFileError);
    EXPECT_THROW(scanDescriptions("", "descriptions"), DataFileError);
    EXPECT_THROW(parseMeasures(kHead, "measures"), DataFileError);
}

TEST(FoodTexts, MeasureLines) {
    const std::string content =
        "# dietrix measures 1\r\n# item\tamount\tgrams\tmeasure\r\n"
        "9\t1\t118\tmedium (7\" to 7-7/8\" long)\r\n9\t0.5\t75\tcup, sliced\n";
    const std::vector<FoodMeasure> m = parseMeasures(content, "measures");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].item, 9);
    EXPECT_EQ(m[0].grams, 118);
    EXPECT_EQ(m[0].name, "medium (7\" to 7-7/8\" long)");
    EXPECT_EQ(m[1].amount, 0.5);
    EXPECT_EQ(m[1].name, "cup, sliced");
    EXPECT_THROW(parseMeasures("# dietrix measures 1\n9\t1\t118\n", "measures"), DataFileError);
    EXPECT_THROW(parseMeasures("# dietrix measures 1\n9\t1\t118\t\r\n", "measures"),
                 DataFileError);  // no name
}

// The tabs and line ends are found sixteen bytes at a time: every field, at every place of a
// block and across blocks, is read the same, with or without a last line end, and a fault is
// told at its own line.
TEST(FoodTexts, FieldsAtEveryPlaceOfABlock) {
    std::vector<FoodMeasure> expected;
    std::string lines;
    for (int k = 0; k < 40; ++k) {
        const std::string name = std::string(1 + k % 23, static_cast<char>('a' + k % 26));
        expected.push_back({k * 37 % 10000, 0.5 + k, 10.0 * k + 1, name});
        lines += std::to_string(expected.back().item) + "\t" + std::to_string(k) + ".5\t" +
                 std::to_string(10 * k + 1) + "\t" + name + (k % 3 == 0 ? "\r\n" : "\n");
    }
    for (int shift = 0; shift < 34; ++shift) {
        // A comment of `shift` characters moves every later field over the places of a block.
        std::string content = "# dietrix measures 1\n#" + std::string(shift, '\t') + "\n" + lines;
        if (shift % 2 == 1) content.pop_back();  // no last line end
        const std::vector<FoodMeasure> m = parseMeasures(content, "measures");
        ASSERT_EQ(m.size(), expected.size()) << shift;
        for (size_t k = 0; k < m.size(); ++k) {
            EXPECT_EQ(m[k].item, expected[k].item) << shift << " " << k;
            EXPECT_EQ(m[k].amount, expected[k].amount) << shift << " " << k;
            EXPECT_EQ(m[k].grams, expected[k].grams) << shift << " " << k;
            EXPECT_EQ(m[k].name, expected[k].name) << shift << " " << k;
        }
        try {
            const std::string end = content.back() == '\n' ? "" : "\n";
            parseMeasures(content + end + "1\t1\t" + std::string(shift, 'x') + "\tbad", "measures");
            ADD_FAILURE() << "a weight of letters was read, shift " << shift;
        } catch (const DataFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("measures: line 43: weight", 0), 0u) << e.what();
        }
        const std::string descriptions =
            kHead + std::string(shift, '#') + "\n7\t\t" + std::string(shift, 'd') + "\n8\t01\tx";
        const std::vector<DescriptionLine> d = scanDescriptions(descriptions, "descriptions");
        ASSERT_EQ(d.size(), 2u) << shift;
        EXPECT_EQ(d[0].text, std::string(shift, 'd'));
        EXPECT_EQ(d[1].item, 8);
        EXPECT_EQ(d[1].text, "x");
    }
}

// The amounts and weights as from_chars reads them, whatever their form.
TEST(FoodTexts, MeasureNumbersReadAsFromChars) {
    std::vector<std::string> numbers = {"1",
                                        "118",
                                        "0.5",
                                        "28.35",
                                        "007.250",
                                        "1e2",
                                        "1.",
                                        "0.001",
                                        "999999.99999",
                                        "12345.6789012345",
                                        "1234.567890123456",
                                        "0.1234567890123456",
                                        "1E-3"};
    std::mt19937 rng(3);
    for (int k = 0; k < 3000; ++k) {
        std::string n = std::to_string(rng() % 1000000);
        if (rng() % 4 != 0) n += "." + std::to_string(rng() % 100000);
        numbers.push_back(n);
    }
    std::string content = "# dietrix measures 1\n";
    for (const std::string& n : numbers) content += "1\t" + n + "\t" + n + "\tx\n";
    const std::vector<FoodMeasure> m = parseMeasures(content, "measures");
    ASSERT_EQ(m.size(), numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k) {
        double expected = 0;
        std::from_chars(numbers[k].data(), numbers[k].data() + numbers[k].size(), expected);
        EXPECT_EQ(m[k].amount, expected) << numbers[k];
        EXPECT_EQ(m[k].grams, expected) << numbers[k];
    }
    for (const char* bad : {"", ".", "1..2", "-1", "0", "0.0", "1000000.5", "1,5", "x"}) {
        EXPECT_THROW(
            parseMeasures("# dietrix measures 1\n1\t" + std::string(bad) + "\t1\tx\n", "measures"),
            DataFileError)
            << bad;
    }
}

}  // namespace
}  // namespace dietrix::diet
