#include <gtest/gtest.h>

#include "fitness/data/mbf.h"

namespace dietrix::fitness {
namespace {

TEST(Mbf, DateNumberOf10_01_90) {
    MbfBytes expected{0x00, 0xAF, 0x43, 0x91};
    EXPECT_EQ(floatToMbf(100190.0f), expected);
    EXPECT_EQ(mbfToFloat(expected), 100190.0f);
}

TEST(Mbf, KnownValues) {
    struct Case {
        float value;
        MbfBytes bytes;
    } cases[] = {
        {0.0f, {0, 0, 0, 0}},
        {1.0f, {0x00, 0x00, 0x00, 0x81}},
        {-1.0f, {0x00, 0x00, 0x80, 0x81}},
        {0.5f, {0x00, 0x00, 0x00, 0x80}},
        {10.0f, {0x00, 0x00, 0x20, 0x84}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floatToMbf(c.value), c.bytes) << c.value;
        EXPECT_EQ(mbfToFloat(c.bytes), c.value) << c.value;
    }
}

TEST(Mbf, RoundTripsDateNumbers) {
    for (float v : {10190.0f, 10591.0f, 123199.0f, 123124.0f, 60150.0f, 22899.0f}) {
        EXPECT_EQ(mbfToFloat(floatToMbf(v)), v);
    }
}

TEST(Mbf, ZeroExponentIsZeroWhateverTheMantissa) {
    EXPECT_EQ(mbfToFloat({0x12, 0x34, 0x56, 0x00}), 0.0f);
}

}  // namespace
}  // namespace dietrix::fitness
