#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The picture formatter as it was while it printed its digits with snprintf: the formatter must
// give the same text for every value and picture.
std::string printfFormatPicture(double v, std::string_view pic) {
    size_t start = pic.find_first_of("#$+");
    if (start == std::string_view::npos) return std::string(pic);
    size_t i = start;
    bool dollar = false, plus = false;
    int before = 0, after = 0;
    if (pic.compare(i, 2, "$$") == 0) {
        dollar = true;
        before += 2;
        i += 2;
    } else if (pic[i] == '+') {
        plus = true;
        before += 1;
        i += 1;
    }
    while (i < pic.size() && pic[i] == '#') {
        ++before;
        ++i;
    }
    bool point = false;
    if (i < pic.size() && pic[i] == '.' && i + 1 < pic.size() && pic[i + 1] == '#') {
        point = true;
        ++i;
        while (i < pic.size() && pic[i] == '#') {
            ++after;
            ++i;
        }
    }
    std::string prefix(pic.substr(0, start));
    std::string suffix(pic.substr(i));
    double scale = std::pow(10.0, after);
    double scaled = std::round(std::fabs(v) * scale * (1.0 + 1e-12));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", after, scaled / scale);
    std::string digits = buf;
    bool negative = v < 0 && std::stod(digits) != 0.0;
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = point ? digits.substr(digits.find('.') + 1) : "";
    std::string sign = plus ? (negative ? "-" : "+") : (negative ? "-" : "");
    std::string body = sign + (dollar ? "$" : "") + intPart;
    std::string out;
    if (static_cast<int>(body.size()) > before) {
        out = "%" + body;
    } else {
        out = std::string(before - body.size(), ' ') + body;
    }
    if (point) out += "." + fracPart;
    return prefix + out + suffix;
}

TEST(NumberPicture, SameTextAsThePrintfFormatter) {
    const char* pictures[] = {
        "###",
        "##.###",
        "#######",
        "######",
        "### %",
        "###### %",
        "##### Kc",
        ".",
        "+#### Kcals/Day",
        "$$##.##",
        "$$####",
        "##.#",
        "##.#  ",
        "###.#",
        "#####",
        "##### % ",
        "####",
        "#### Unk",
        "####  ",
        "##",
        "  ",
        "#",
        ".#",
        "#.#########",
        "##.##########",
        "+##.##",
        "$$.##",
        "x$#.#y",
        "+",
        "$$",
        "####.####",
        "#.",
        "##.#.#",
        "+$$##",
        "#.###############",
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  2.5,
                                  2.675,
                                  1.005,
                                  0.0005,
                                  0.00049999,
                                  99.9995,
                                  99.9994999,
                                  999.5,
                                  999899.99,
                                  999900,
                                  1e15,
                                  4503599627370495.0,
                                  4503599627370496.0,
                                  9007199254740993.0,
                                  1e20,
                                  -1e20,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max()};
    // Every value a food word can carry (m x 10^e), as float and as double, both signs.
    for (int e = -3; e <= 3; ++e) {
        for (int m = 0; m <= 9999; m += (m < 200 ? 1 : 37)) {
            const double d = e < 0 ? m / std::pow(10.0, -e) : m * std::pow(10.0, e);
            values.push_back(d);
            values.push_back(static_cast<float>(d));
            values.push_back(-d);
        }
    }
    // Halves and near-halves at every place, and a spread of magnitudes.
    for (int k = 0; k < 2000; ++k) {
        const double h = (k + 0.5) / 1000.0;
        values.push_back(h);
        values.push_back(std::nextafter(h, 0.0));
        values.push_back(std::nextafter(h, 1e9));
        values.push_back(static_cast<float>(h) * 7.3f);
    }
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> exponent(-12.0, 17.0);
    for (int k = 0; k < 20000; ++k) {
        const double v = std::pow(10.0, exponent(random));
        values.push_back(k % 3 == 0 ? -v : v);
    }
    int differences = 0;
    for (const char* p : pictures) {
        for (double v : values) {
            if (!std::isfinite(v)) continue;  // those are never shown (below)
            const std::string expected = printfFormatPicture(v, p);
            const std::string got = formatPicture(v, p);
            if (got != expected && ++differences <= 20) {
                ADD_FAILURE() << std::setprecision(17) << v << " with \"" << p << "\": \"" << got
                              << "\", before \"" << expected << "\"";
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// A number that has only the places of its picture: one too wide fills them with "*", so that
// the text is as long as the picture; infinity and NaN do so in both forms.
TEST(NumberPicture, FittedNumbersKeepTheirColumns) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PictureCase fitted[] = {
        {85.4, "###### %", "    85 %"},
        {999999, "###### %", "999999 %"},
        {1234567, "###### %", "****** %"},
        {-123456, "###### %", "****** %"},
        {123.4, "##.###", "******"},
        {99.9995, "##.###", "******"},
        {12.3456, "##.###", "12.346"},
        {1234.5, "$$##.##", "*******"},
        {99999.4, "$$####", "$99999"},
        {100000, "$$####", "******"},
        {-60000, "+#### Kcals/Day", "***** Kcals/Day"},
        {10000000, "#######", "*******"},
        {inf, "###### %", "****** %"},
        {-inf, "##.###", "******"},
        {nan, "$$##.##", "*******"},
    };
    for (const auto& c : fitted) {
        EXPECT_EQ(formatFitted(c.value, c.picture), c.expected) << c.value << " with " << c.picture;
        EXPECT_EQ(formatFitted(c.value, c.picture).size(), std::string(c.picture).size());
    }
    for (double v : {inf, -inf, nan}) {
        EXPECT_EQ(formatPicture(v, "###### %"), "****** %") << v;
        EXPECT_EQ(formatPicture(v, "#### Unk"), "**** Unk") << v;
        EXPECT_EQ(numberTextBare(v), "*") << v;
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
