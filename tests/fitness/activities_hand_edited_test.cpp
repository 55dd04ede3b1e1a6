// MET values too large for a number in a hand-edited "activity" file: found by the fuzzer,
// where the rate overflowed the conversion to a whole number.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fitness/data/activities.h"

namespace dietrix::fitness {
namespace {

TEST(ActivitiesHandEdited, RatesOfHugeMetValuesStayNumbers) {
    // Numbers are read without exponents: 1 and 39 zeros is beyond a single-precision number.
    ActivityTable t = parseActivities("3\n\"Huge\",1" + std::string(39, '0') + "\n\"Large\",1" +
                                      std::string(30, '0') + "\n\"Walking\",3.5\n");
    ASSERT_EQ(t.size(), 3);
    RateWeight w;                                    // 68 kg
    EXPECT_EQ(kcalPerHour(t.entries[0].met, w), 0);  // beyond a single: no rate
    EXPECT_EQ(kcalPerHour(t.entries[1].met, w), static_cast<long>(1e15f));  // the cap
    EXPECT_EQ(kcalPerHour(-std::numeric_limits<float>::infinity(), w), 0);
    EXPECT_EQ(kcalPerHour(t.entries[2].met, w), 238);  // ordinary values are unchanged
}

}  // namespace
}  // namespace dietrix::fitness
