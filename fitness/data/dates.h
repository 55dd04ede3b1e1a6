#pragma once
// The date forms of the client files and the date arithmetic every fitness screen uses.
//
//   date text        "10-01-90" or "10-01-1990": month, day, and the year's last two digits
//   date number      100190: month x 10000 + day x 100 + two-digit year (stored in "trim3")
//   six-digit date   "100190", with a leading "0" for months below 10
//   day number       days counted from the start of 1900 in a calendar of 365-day years
//   date label       "Oct01", the month abbreviation and the two day digits
//
// February always has 28 days: there are no leap years in day numbers, so day numbers of dates
// a few years apart differ from the true calendar by the leap days between them.
#include <optional>
#include <string>
#include <string_view>

namespace dietrix::fitness {

// Days before each month (index 1-12; index 0 unused) and the month abbreviations.
extern const int kDaysBeforeMonth[13];
extern const char* const kMonthAbbrev[13];

// The value of a character pair: the decimal number it begins with, 0 when none.
int pairValue(std::string_view text, size_t pos);

// Characters 1-2 month, 4-5 day, the last two characters the two-digit year.
float dateNumber(std::string_view dateText);

// The date number without blanks, "0" in front when below 100000.
std::string sixDigitDate(float dateNumber);

// Two-digit years 50-99 are 1950-1999 and 00-49 are 2000-2049, so that day numbers order
// across the turn of the century.
int fullYearIndex(int twoDigitYear);

// year index x 365 + days before the month + day. A day past the month's end runs on into the
// next month.
int dayNumber(std::string_view sixDigit);

struct DateParts {
    std::string sixDigit;  // "MMDDYY"
    std::string month;     // two digits
    std::string day;       // two digits
    std::string year;      // the two-digit year
};

// Inverse of dayNumber: day 0 of a year is December 31 of the year before.
DateParts dateParts(int dayNumber);

// The date parts as a date text "MM-DD-YY".
std::string dateTextOf(const DateParts& parts);

// "Oct01": the month abbreviation of characters 1-2 and characters 3-4. A month outside 1-12
// (a damaged record) gives three blanks in place of the abbreviation.
std::string dateLabel(std::string_view sixDigit);

// A date text is valid when it has at least 8 characters, a month of 1-12, a day that is not 0
// and a year: "00" is 2000, but a year that reads 0 without being written "00" is no year. A
// month above 12 would run past the month table, so it is refused. Stored dates are read with
// this loose check; typed ones must also pass typedDateProblem.
bool dateTextValid(std::string_view dateText);

// The full year of a two-digit year of the window, 1950-2049.
int fullYear(int twoDigitYear);

// The last day of the month of the full year, leap years included.
int daysInMonth(int month, int fullYear);

// The order of visit dates: twice the day number, one less for February 29. Day numbers have no
// leap days, so February 29 shares its day number with March 1; this keeps it between February
// 28 and March 1 when visits are put in order.
long visitOrder(float dateNumber);

// The day number of 12-31-49, the last day two-digit years can hold.
constexpr int kLastWindowDay = 149 * 365 + 334 + 31;

// What is wrong with a date the counsellor typed, for the prompt line; nothing when it is
// MM-DD-YY or MM-DD-YYYY (any separators), a real day of its month and a year of 1950-2049.
std::optional<std::string> typedDateProblem(std::string_view dateText);

// The date of a visit as "MM-DD-YY" from its date number.
std::string visitDateText(float dateNumber);

// Today's date from the system date "MM-DD-YYYY": the system date itself, or "10-01-90" when
// its year is before 1990 (a clock that was never set).
std::string fixTodaysDate(std::string_view systemDate);

// The system date of this machine as "MM-DD-YYYY".
std::string systemDateText();

}  // namespace dietrix::fitness
