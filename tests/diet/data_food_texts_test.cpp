// The descriptions and measures files: their lines, fields and the faults a line may have.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dietrix::diet
