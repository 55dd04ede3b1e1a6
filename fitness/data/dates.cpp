#include "fitness/data/dates.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/numbers.h"

namespace dietrix::fitness {

const int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const char* const kMonthAbbrev[13] = {"   ", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

namespace {

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

int lastPairValue(std::string_view text) {
    if (text.size() < 2) return pairValue(text, 0);
    return pairValue(text, text.size() - 2);
}

bool monthInTable(int month) {
    return month >= 1 && month <= 12;
}

}  // namespace

int pairValue(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    double v = parseNumber(text.substr(pos, 2));
    return static_cast<int>(v);
}

float dateNumber(std::string_view dateText) {
    double v =
        pairValue(dateText, 0) * 10000.0 + pairValue(dateText, 3) * 100.0 + lastPairValue(dateText);
    return static_cast<float>(v);
}

std::string sixDigitDate(float number) {
    // Stored date numbers are whole; a damaged slot is taken at its nearest whole number so
    // that the digit positions stay in place.
    double v = static_cast<double>(number);
    long n = (v > -1e9 && v < 1e9) ? std::lround(v) : 0;
    std::string text = std::to_string(n);
    if (n < 100000) text = "0" + text;
    return text;
}

int fullYearIndex(int twoDigitYear) {
    return twoDigitYear < 50 ? twoDigitYear + 100 : twoDigitYear;
}

int dayNumber(std::string_view sixDigit) {
    int year = pairValue(sixDigit, 4);
    int month = pairValue(sixDigit, 0);
    int day = pairValue(sixDigit, 2);
    int before = monthInTable(month) ? kDaysBeforeMonth[month] : 0;
    return fullYearIndex(year) * 365 + before + day;
}

DateParts dateParts(int number) {
    int year = static_cast<int>(std::floor(number / 365.0));
    int r = number - year * 365;
    int month = 1;
    int day = 0;
    if (r == 0) {
        month = 12;
        day = 31;
        year -= 1;
    } else {
        for (int m = 2; m <= 12; ++m) {
            if (kDaysBeforeMonth[m] < r) month = m;
        }
        day = r - kDaysBeforeMonth[month];
    }
    int twoDigitYear = ((year % 100) + 100) % 100;
    DateParts p;
    p.month = twoDigits(month);
    p.day = twoDigits(day);
    p.year = twoDigits(twoDigitYear);
    p.sixDigit = p.month + p.day + p.year;
    return p;
}

std::string dateTextOf(const DateParts& parts) {
    return parts.month + "-" + parts.day + "-" + parts.year;
}

std::string dateLabel(std::string_view sixDigit) {
    int month = pairValue(sixDigit, 0);
    std::string label = kMonthAbbrev[monthInTable(month) ? month : 0];
    std::string dayDigits(sixDigit.substr(std::min<size_t>(2, sixDigit.size()), 2));
    dayDigits.resize(2, ' ');
    return label + dayDigits;
}

bool dateTextValid(std::string_view dateText) {
    if (dateText.size() < 8) return false;
    int month = pairValue(dateText, 0);
    if (!monthInTable(month)) return false;
    if (pairValue(dateText, 3) == 0) return false;
    if (lastPairValue(dateText) == 0 && dateText.substr(dateText.size() - 2) != "00") return false;
    return true;
}

long visitOrder(float number) {
    std::string six = sixDigitDate(number);
    bool leapDay = pairValue(six, 0) == 2 && pairValue(six, 2) == 29;
    return 2L * dayNumber(six) - (leapDay ? 1 : 0);
}

int fullYear(int twoDigitYear) {
    return 1900 + fullYearIndex(twoDigitYear);
}

int daysInMonth(int month, int year) {
    static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month];
}

std::optional<std::string> typedDateProblem(std::string_view text) {
    auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    bool shape = text.size() == 8 || text.size() == 10;
    for (size_t i = 0; shape && i < text.size(); ++i) {
        bool separator = i == 2 || i == 5;
        shape = separator ? !digit(i) && text[i] != ' ' : digit(i);
    }
    if (!shape) return "Enter the date as MM-DD-YY or MM-DD-YYYY.";
    int month = pairValue(text, 0);
    int day = pairValue(text, 3);
    int year = text.size() == 10 ? static_cast<int>(parseNumber(text.substr(6, 4)))
                                 : fullYear(pairValue(text, 6));
    if (year < 1950 || year > 2049) return "The year must be 1950 to 2049.";
    if (!monthInTable(month)) return "The month must be 1 to 12.";
    int last = daysInMonth(month, year);
    if (day < 1 || day > last) {
        return std::string(kMonthAbbrev[month]) + " " + std::to_string(year) + " has days 1 to " +
               std::to_string(last) + ".";
    }
    return std::nullopt;
}

std::string visitDateText(float number) {
    std::string six = sixDigitDate(number);
    if (six.size() < 6) six.resize(6, ' ');
    return six.substr(0, 2) + "-" + six.substr(2, 2) + "-" + six.substr(4);
}

std::string fixTodaysDate(std::string_view systemDate) {
    int year = 0;
    if (systemDate.size() >= 10) {
        year = static_cast<int>(parseNumber(systemDate.substr(6, 4)));
    } else if (systemDate.size() >= 8) {
        year = 1900 + fullYearIndex(lastPairValue(systemDate));
    }
    if (year < 1990) return "10-01-90";
    return std::string(systemDate);
}

std::string systemDateText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return buf;
}

}  // namespace dietrix::fitness
