#include "sort/nutrient_selection.h"

#include <gtest/gtest.h>

namespace dietrix::sort {
namespace {

TEST(MaxNutrients, FiveColumnsFitAnEightyCharacterLine) {
    EXPECT_EQ(maxNutrients(80), 5);
    EXPECT_EQ(maxNutrients(132), 12);
    EXPECT_EQ(maxNutrients(30), 0);
}

TEST(NutrientSelection, AllThenDeleteTheThirdEntry) {
    NutrientSelection sel({}, 5);
    sel.all();
    EXPECT_EQ(sel.slots(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(sel.remove(3));
    EXPECT_EQ(sel.slots(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(sel.numberOf(1), 1);
    EXPECT_EQ(sel.numberOf(2), 2);
    EXPECT_EQ(sel.numberOf(3), 0);
    EXPECT_EQ(sel.numberOf(4), 3);
    EXPECT_EQ(sel.numberOf(5), 4);
}

TEST(NutrientSelection, RefusesASixthARepeatAndDeletingWhatIsNotChosen) {
    NutrientSelection sel({}, 5);
    for (int e : {10, 20, 30, 40, 50}) EXPECT_TRUE(sel.select(e));
    EXPECT_FALSE(sel.select(60));
    EXPECT_EQ(sel.count(), 5);
    sel.remove(20);
    EXPECT_FALSE(sel.select(10));
    EXPECT_FALSE(sel.remove(61));
    EXPECT_TRUE(sel.select(62));
    EXPECT_EQ(sel.slots(), (std::vector<int>{9, 29, 39, 49, 61}));
    sel.clear();
    EXPECT_EQ(sel.count(), 0);
}

TEST(NutrientSelection, RememberedChoiceIsCutToTheMaximum) {
    NutrientSelection sel({7, 3, 3, 90, 5, 6, 8, 9}, 4);
    EXPECT_EQ(sel.slots(), (std::vector<int>{7, 3, 5, 6}));
}

TEST(GridCursor, WrapsAndLandsOnTheLastEntry) {
    struct Case {
        int column, row;
        GridMove move;
        int column2, row2;
    } cases[] = {
        {1, 1, GridMove::Left, 4, 1},    {4, 1, GridMove::Right, 1, 1},
        {1, 1, GridMove::Up, 1, 16},     {2, 16, GridMove::Down, 2, 1},
        {3, 16, GridMove::Right, 4, 14}, {4, 1, GridMove::Up, 4, 14},
        {4, 14, GridMove::Down, 4, 14},  {4, 14, GridMove::Left, 3, 14},
    };
    for (const Case& c : cases) {
        GridCursor g{c.column, c.row};
        g.move(c.move);
        EXPECT_EQ(g.column, c.column2);
        EXPECT_EQ(g.row, c.row2) << c.column << "," << c.row;
    }
}

TEST(GridPlaces, FourColumnsOfSixteen) {
    EXPECT_EQ(gridRow(1), 5);
    EXPECT_EQ(gridColumn(1), 1);
    EXPECT_EQ(gridRow(16), 20);
    EXPECT_EQ(gridRow(17), 5);
    EXPECT_EQ(gridColumn(17), 21);
    EXPECT_EQ(gridRow(62), 18);
    EXPECT_EQ(gridColumn(62), 61);
}

}  // namespace
}  // namespace dietrix::sort
