// Value words, exchange bytes and the 160-byte record layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "diet/data/food_decode.h"
#include "diet/data/food_record.h"

namespace dietrix::diet {
namespace {

struct WordCase {
    std::int16_t word;
    float value;
};

TEST(ValueWord, DecodesByExponentAndMantissa) {
    const WordCase cases[] = {
        {32000, -1},    // no data
        {8224, -1},     // two blanks: no data
        {30005, 5000},  // e = 3, m = 5
        {-1, 1},        // e = 0, m = 1
        {-10000, 0},    // e = -1, m = 0
        {0, 0},           {1234, 1234},     {9999, 9999},     {11234, 12340},   {-11234, 123.4f},
        {-21234, 12.34f}, {-32768, 2.768f}, {32767, 2767000}, {-30001, 0.001f}, {10000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(decodeWord(c.word), c.value) << "word " << c.word;
    }
}

struct EncodeCase {
    double value;
    std::int16_t word;
};

TEST(ValueWord, EncodesKeepingTheMostSignificantDigits) {
    const EncodeCase cases[] = {
        {0, 0},
        {1234, 1234},
        {9999, 9999},
        {12340, 11234},
        {12345, 11235},  // five digits: the last is rounded away (half away from zero)
        {123.4, -11234},
        {12.34, -21234},
        {2.768, -32768},   // largest mantissa at e = -3
        {2.9056, -20291},  // 2906 does not fit at e = -3
        {2.7695, -20277},  // 2.768 is the nearest at e = -3, 2.77 nearer still
        {50, 50},          // not 5000 x 10^-2
        {0.5, -10005},
        {0.0004, 0},  // below the smallest step
        {0.0006, -30001},
        {2767000, 32767},
        {2767400, 32767},
        {9e9, 32767},  // above the largest word
        {-1, kNoDataWord},
        {-0.5, kNoDataWord},
        {NAN, kNoDataWord},
        {8224, -8224},  // the word 8224 means no data; -8224 is the same value (e = 0)
        {8224.4, -8224},
        {2000000, 31999},  // 32000 would mean no data
        {2000400, 32000 + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeWord(c.value), c.word) << "value " << c.value;
    }
}

TEST(ValueWord, EveryRealValueSurvivesEncodingAgain) {
    for (int w = -32768; w <= 32767; ++w) {
        auto word = static_cast<std::int16_t>(w);
        if (isNoDataWord(word)) continue;
        float v = decodeWord(word);
        std::int16_t again = encodeWord(v);
        ASSERT_FALSE(isNoDataWord(again)) << "word " << w;
        ASSERT_FLOAT_EQ(decodeWord(again), v) << "word " << w;
    }
}

// The codes of the category, source and portion slots, taken from the word without decoding it
// where the word is the code itself, are those of the decoded value for every word.
TEST(ValueWord, CodeOfEveryWordIsTheCodeOfItsValue) {
    for (int limit : {kSources, kPortionCodes, kCategories}) {
        for (int w = -32768; w <= 32767; ++w) {
            const auto word = static_cast<std::int16_t>(w);
            ASSERT_EQ(codeOfWord(word, limit), codeFromValue(decodeWord(word), limit))
                << "word " << w << ", limit " << limit;
        }
    }
}

TEST(ExchangeByte, DecodesAndEncodes) {
    EXPECT_FLOAT_EQ(decodeExchangeByte(0), 0);
    EXPECT_FLOAT_EQ(decodeExchangeByte(36), 0.140625f);
    EXPECT_FLOAT_EQ(decodeExchangeByte(65), 2.5f);
    EXPECT_FLOAT_EQ(decodeExchangeByte(255), 984.375f);
    EXPECT_EQ(encodeExchangeByte(0), 0);
    EXPECT_EQ(encodeExchangeByte(-3), 0);
    EXPECT_EQ(encodeExchangeByte(2.5), 65);
    EXPECT_EQ(encodeExchangeByte(5000), 255);
    for (int b = 0; b < 256; ++b) {
        float v = decodeExchangeByte(static_cast<std::uint8_t>(b));
        ASSERT_FLOAT_EQ(decodeExchangeByte(encodeExchangeByte(v)), v) << "byte " << b;
    }
    EXPECT_EQ(encodeExchangeByte(1.0), 252);  // 63/64; the next value above is 70/64
}

TEST(FoodRecordLayout, ParsesTheFieldsAtTheirOffsets) {
    std::string bytes(kRecordSize, '\0');
    const char exch[] = {1, 2, 3, 4};
    bytes.replace(0, 4, exch, 4);
    bytes.replace(4, 26, "APPLE,RAW                 ");
    bytes[30] = 5;
    bytes[31] = static_cast<char>(0xFF);
    // slot 0 = 1234 (0x04D2), slot 63 = -1 (0xFFFF)
    bytes[32] = static_cast<char>(0xD2);
    bytes[33] = 0x04;
    bytes[158] = static_cast<char>(0xFF);
    bytes[159] = static_cast<char>(0xFF);

    FoodRecord r = parseFoodRecord(bytes);
    EXPECT_EQ(r.exchangeBytes, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 255}));
    EXPECT_EQ(r.name, "APPLE,RAW                 ");
    EXPECT_EQ(r.words[0], 1234);
    EXPECT_EQ(r.words[63], -1);
    EXPECT_EQ(r.words[1], 0);
    EXPECT_EQ(serialiseFoodRecord(r), bytes);
}

TEST(FoodRecordLayout, SerialisesNamePaddedAndCut) {
    FoodRecord r;
    r.name = "EGG";
    r.words[61] = 8224;
    std::string bytes = serialiseFoodRecord(r);
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(bytes.substr(4, 26), "EGG" + std::string(23, ' '));
    EXPECT_EQ(bytes.substr(32 + 122, 2), "  ");  // word 8224 is two blanks
    r.name = std::string(40, 'X');
    EXPECT_EQ(serialiseFoodRecord(r).substr(4, 26), std::string(26, 'X'));
}

TEST(AllowanceRecordLayout, KeepsTheUnusedBytes) {
    std::string bytes(kRecordSize, '\x07');
    bytes.replace(4, 26, "ADULT MAN 31-50           ");
    AllowanceRecord r = parseAllowanceRecord(bytes);
    EXPECT_EQ(r.name, "ADULT MAN 31-50           ");
    EXPECT_EQ(r.words[5], 0x0707);
    EXPECT_EQ(serialiseAllowanceRecord(r), bytes);
}

TEST(RecordLayout, RefusesBuffersOfTheWrongSize) {
    EXPECT_THROW(parseFoodRecord(std::string(159, ' ')), std::invalid_argument);
    EXPECT_THROW(parseAllowanceRecord(std::string(161, ' ')), std::invalid_argument);
}

}  // namespace
}  // namespace dietrix::diet
