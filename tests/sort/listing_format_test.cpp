#include "sort/listing_format.h"

#include <gtest/gtest.h>

namespace dietrix::sort {
namespace {

TEST(ListingNumber, FormatsByRange) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {-1, "   -  "},      {-0.0001, "   -  "}, {0, " 0.000"},        {3, " 3.000"},
        {12.3456, "12.346"}, {99.999, "99.999"},  {99.9995, "   100"},  {1234.5, "  1235"},
        {999899, "999899"},  {999900, " 999900"}, {2767000, "2767000"},
    };
    for (const Case& c : cases) EXPECT_EQ(listingNumber(c.v), c.text) << c.v;
}

TEST(ShortNumber, BlanksForNothingAndTenthsBelowAThousand) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {-1, "     "},    {0, "     "},     {0.1, "  0.1"},   {2.5, "  2.5"},
        {999.4, "999.4"}, {999.5, " 1000"}, {12345, "12345"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortNumber(c.v), c.text) << c.v;
}

TEST(CentredLabel, BlanksInFrontUpToThirteenPlaces) {
    EXPECT_EQ(centredLabel("Fat"), "     Fat");
    EXPECT_EQ(centredLabel("Protein"), "   Protein");
    EXPECT_EQ(centredLabel("Saturated Fat"), "Saturated Fat");
    EXPECT_EQ(centredLabel("Fifteen chars.."), "Fifteen chars..");
}

TEST(CentredIn, RoundsHalvesAway) {
    EXPECT_EQ(centredIn("Nutrient Sort"), std::string(34, ' ') + "Nutrient Sort");  // 33.5
    EXPECT_EQ(centredIn("ab"), std::string(39, ' ') + "ab");
    EXPECT_EQ(centredIn(""), std::string(40, ' '));
    EXPECT_EQ(centredIn(std::string(90, 'x')), std::string(90, 'x'));
}

TEST(WithoutTrailingPlus, TakesOffOnePlus) {
    EXPECT_EQ(withoutTrailingPlus("Vitamin A+"), "Vitamin A");
    EXPECT_EQ(withoutTrailingPlus("Lutein+Zeaxan"), "Lutein+Zeaxan");
    EXPECT_EQ(withoutTrailingPlus("Iron++ "), "Iron+");
}

TEST(RoundToStep, NearestTenthHalvesUpward) {
    EXPECT_NEAR(roundToStep(0.140625, 0.1), 0.1, 1e-9);
    EXPECT_NEAR(roundToStep(0.25, 0.1), 0.3, 1e-9);
    EXPECT_NEAR(roundToStep(2.5, 0.1), 2.5, 1e-9);
    EXPECT_NEAR(roundToStep(984.375, 0.1), 984.4, 1e-9);
    EXPECT_EQ(roundToStep(0.14, 0), 0.14);
}

}  // namespace
}  // namespace dietrix::sort
