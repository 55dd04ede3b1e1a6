#include <gtest/gtest.h>

#include "fitness/data/dates.h"

namespace dietrix::fitness {
namespace {

TEST(DateNumber, TwoAndFourDigitYearsGiveTheSameNumber) {
    struct Case {
        const char* text;
        float number;
    } cases[] = {
        {"10-01-90", 100190.0f},   {"10-01-1990", 100190.0f}, {"01-05-91", 10591.0f},
        {"12-31-2024", 123124.0f}, {"1-05-90", 10590.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(dateNumber(c.text), c.number) << c.text;
}

TEST(SixDigitDate, LeadingZeroBelow100000) {
    EXPECT_EQ(sixDigitDate(100190.0f), "100190");
    EXPECT_EQ(sixDigitDate(10591.0f), "010591");
    EXPECT_EQ(sixDigitDate(123124.0f), "123124");
}

TEST(DayNumber, MonthTableAndCenturyWindow) {
    struct Case {
        const char* six;
        int day;
    } cases[] = {
        {"010190", 32851},  // 90 x 365 + 0 + 1
        {"123189", 32850},          {"100190", 33124},
        {"030290", 32850 + 59 + 2}, {"010100", 36501},  // 2000 follows 1999
        {"123199", 36500},          {"123149", 54750},  // 2049, the last year of the window
        {"010150", 18251},                              // 1950, the first
    };
    for (const Case& c : cases) EXPECT_EQ(dayNumber(c.six), c.day) << c.six;
}

TEST(DayNumber, DayPastTheMonthEndRunsIntoTheNextMonth) {
    EXPECT_EQ(dayNumber(sixDigitDate(dateNumber("02-30-90"))),
              dayNumber(sixDigitDate(dateNumber("03-02-90"))));
}

TEST(DayNumber, DatesOrderAcrossTheTurnOfTheCentury) {
    EXPECT_LT(dayNumber(sixDigitDate(dateNumber("12-31-1999"))),
              dayNumber(sixDigitDate(dateNumber("01-01-2000"))));
    EXPECT_LT(dayNumber(sixDigitDate(dateNumber("06-15-1995"))),
              dayNumber(sixDigitDate(dateNumber("03-01-2024"))));
}

TEST(DateParts, ConvertsBackWithTheTwoDigitYear) {
    struct Case {
        int day;
        const char* six;
    } cases[] = {
        {32850, "123189"},  // day 0 of 1990 is the last day of 1989
        {32851, "010190"}, {33131, "100890"}, {33138, "101590"},
        {33244, "012991"},  // 10-01-90 + 120 days
        {36500, "123199"}, {36501, "010100"}, {45261, "010124"},
    };
    for (const Case& c : cases) {
        DateParts p = dateParts(c.day);
        EXPECT_EQ(p.sixDigit, c.six) << c.day;
        EXPECT_EQ(p.month + p.day + p.year, c.six);
    }
}

TEST(DateParts, RoundTripsEveryDayOfTwoYears) {
    for (int day = 32851; day < 32851 + 2 * 365; ++day) {
        EXPECT_EQ(dayNumber(dateParts(day).sixDigit), day);
    }
    for (int day = 36400; day < 36600; ++day) EXPECT_EQ(dayNumber(dateParts(day).sixDigit), day);
}

TEST(DateParts, DateText) {
    EXPECT_EQ(dateTextOf(dateParts(33131)), "10-08-90");
}

TEST(DateLabel, MonthAbbreviationAndDay) {
    EXPECT_EQ(dateLabel("100190"), "Oct01");
    EXPECT_EQ(dateLabel("012991"), "Jan29");
    EXPECT_EQ(dateLabel("123189"), "Dec31");
    EXPECT_EQ(dateLabel("130190"), "   01");  // a damaged month stays inside the table
}

TEST(DateTextValid, LengthAndZeroParts) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"10-01-90", true},   {"10-01-1990", true}, {"02-30-90", true},  {"12-31-99", true},
        {"1-05-90", false},   {"00-10-90", false},  {"10-00-90", false}, {"10-01-00", true},
        {"13-01-90", false},  {"99-01-90", false},  {"", false},         {"ab-cd-ef", false},
        {"12-01-2024", true}, {"10-01-9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(dateTextValid(c.text), c.valid) << c.text;
}

TEST(TypedDate, CalendarDaysOfTheWindowOnly) {
    struct Case {
        const char* text;
        const char* problem;  // "" when the date is taken
    } cases[] = {
        {"10-01-90", ""},
        {"10-01-00", ""},  // 2000
        {"02-29-00", ""},  // 2000 is a leap year
        {"02-29-24", ""},
        {"02-29-1996", ""},
        {"12-31-49", ""},
        {"01-01-50", ""},  // 1950
        {"02-29-90", "Feb 1990 has days 1 to 28."},
        {"02-30-90", "Feb 1990 has days 1 to 28."},
        {"04-31-91", "Apr 1991 has days 1 to 30."},
        {"10-00-90", "Oct 1990 has days 1 to 31."},
        {"13-01-90", "The month must be 1 to 12."},
        {"00-10-90", "The month must be 1 to 12."},
        {"01-01-2050", "The year must be 1950 to 2049."},
        {"01-01-1949", "The year must be 1950 to 2049."},
        {"1-05-90", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"10-01-9", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"10-01-990", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"ab-cd-ef", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"10 01 90", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
        {"", "Enter the date as MM-DD-YY or MM-DD-YYYY."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedDateProblem(c.text).value_or(""), c.problem) << c.text;
    }
    EXPECT_EQ(typedDateProblem("10/01/90"), std::nullopt);
}

TEST(VisitOrder, LeapDayBetweenItsNeighbours) {
    EXPECT_LT(visitOrder(dateNumber("02-28-24")), visitOrder(dateNumber("02-29-24")));
    EXPECT_LT(visitOrder(dateNumber("02-29-24")), visitOrder(dateNumber("03-01-24")));
    EXPECT_EQ(visitOrder(dateNumber("03-01-24")), 2L * dayNumber("030124"));
    EXPECT_LT(visitOrder(dateNumber("12-31-99")), visitOrder(dateNumber("01-01-00")));
}

TEST(TypedDate, TheWindowsLastDay) {
    EXPECT_EQ(dayNumber("123149"), kLastWindowDay);
    EXPECT_EQ(dateParts(kLastWindowDay).sixDigit, "123149");
    // The day after wraps to 1950 in two digits: nothing may go past it.
    EXPECT_EQ(dateParts(kLastWindowDay + 1).year, "50");
}

TEST(TodaysDate, OnlyAClockBefore1990IsReplaced) {
    struct Case {
        const char* system;
        const char* today;
    } cases[] = {
        {"01-01-1980", "10-01-90"},   {"12-31-1989", "10-01-90"},   {"01-01-1990", "01-01-1990"},
        {"03-15-2024", "03-15-2024"}, {"07-04-2000", "07-04-2000"}, {"", "10-01-90"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixTodaysDate(c.system), c.today) << c.system;
}

TEST(VisitDateText, DashesAfterMonthAndDay) {
    EXPECT_EQ(visitDateText(100190.0f), "10-01-90");
    EXPECT_EQ(visitDateText(10591.0f), "01-05-91");
}

}  // namespace
}  // namespace dietrix::fitness
