#include "common/numbers.h"

#include <gtest/gtest.h>

namespace dietrix {
namespace {

struct PictureCase {
    double value;
    const char* picture;
    const char* expected;
};

TEST(NumberPicture, FormatsByTheRulesOfThePicture) {
    const PictureCase cases[] = {
        {85.4, "###### %", "    85 %"},
        {85.5, "###### %", "    86 %"},
        {-85.5, "###### %", "   -86 %"},
        {0, "###### %", "     0 %"},
        {1234567, "###### %", "%1234567 %"},
        {0.5, "##.###", " 0.500"},
        {12.3456, "##.###", "12.346"},
        {-1.5, "##.###", "-1.500"},
        {123.4, "##.###", "%123.400"},
        {99.9995, "##.###", "%100.000"},
        {3.5, "$$##.##", "  $3.50"},
        {123.456, "$$##.##", "$123.46"},
        {1234.5, "$$##.##", "%$1234.50"},
        {12, "#### Unk", "  12 Unk"},
        {2.25, "###.#", "  2.3"},
        {40, "### %", " 40 %"},
        {-500, "+#### Kcals/Day", " -500 Kcals/Day"},
        {0, "+#### Kcals/Day", "   +0 Kcals/Day"},
        {250, "+#### Kcals/Day", " +250 Kcals/Day"},
        {-60000, "+#### Kcals/Day", "%-60000 Kcals/Day"},
        {7, "#######", "      7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPicture(c.value, c.picture), c.expected)
            << c.value << " with " << c.picture;
    }
}

TEST(NumberText, LeadingBlankUnlessNegative) {
    EXPECT_EQ(numberText(5), " 5");
    EXPECT_EQ(numberText(-5), "-5");
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(2.5), " 2.5");
    EXPECT_EQ(numberTextBare(150), "150");
}

TEST(NumberText, ParseTakesTheNumberATextBeginsWith) {
    struct {
        const char* text;
        double value;
    } cases[] = {{"12", 12},  {"  7.5kg", 7.5}, {"-3", -3}, {"abc", 0},    {"", 0},
                 {".5", 0.5}, {"1.2.3", 1.2},   {"-", 0},   {"2025", 2025}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(Rounding, HalvesGoAwayFromZero) {
    EXPECT_EQ(roundHalfAway(8.5), 9);
    EXPECT_EQ(roundHalfAway(-8.5), -9);
    EXPECT_EQ(roundHalfAway(8.49), 8);
    EXPECT_EQ(toIntClamped(1e20), 2147483647);
}

}  // namespace
}  // namespace dietrix
