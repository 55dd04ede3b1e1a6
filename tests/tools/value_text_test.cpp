// The readable text of value words and exchange bytes must give back every word and byte.
#include "tools/value_text.h"

#include <gtest/gtest.h>

#include "diet/data/food_record.h"

namespace dietrix::tools {
namespace {

TEST(ValueText, EveryWordComesBackFromItsText) {
    // The counter is an int because an std::int16_t can never exceed 32767, so the loop would not
    // end. ASSERT stops at the first word that fails instead of reporting up to 65536 of them.
    for (int w = -32768; w <= 32767; ++w) {
        auto word = static_cast<std::int16_t>(w);
        std::string text = wordText(word);
        ASSERT_EQ(wordFromText(text), word) << "word " << w << " written as " << text;
    }
}

TEST(ValueText, WordsAreWrittenAsTheValueTheyStandFor) {
    struct Case {
        std::int16_t word;
        const char* text;
    };
    // The ten-thousands digit is a power of ten and the sign its direction: 11234 is 1234 x 10,
    // -21234 is 1234 / 100. Word 30005 comes to 5 x 1000, but "5000" already reads back as word
    // 5000, so it has to be written raw to survive the round trip.
    const Case cases[] = {
        {1234, "1234"},    {11234, "12340"},   {-11234, "123.4"},    {-21234, "12.34"},
        {-30005, "0.005"}, {5000, "5000"},     {30005, "raw:30005"}, {0, "0"},
        {32000, "-"},      {8224, "raw:8224"}, {-1, "raw:-1"},       {-10000, "raw:-10000"},
    };
    for (const Case& c : cases) EXPECT_EQ(wordText(c.word), c.text) << c.word;
}

TEST(ValueText, TextsOfHandWrittenSourcesEncodeToTheNearestWord) {
    EXPECT_EQ(wordFromText("146.4"), -11464);
    EXPECT_EQ(wordFromText("0.0500"), diet::encodeWord(0.05));
    EXPECT_EQ(wordFromText("123456"), 21235);  // 1235 x 10^2, four digits kept
}

TEST(ValueText, NonsenseIsRefusedWithAMessage) {
    // "3000000" would need 3000 x 10^3, word 33000, which is beyond the 32767 a word can hold, as
    // is raw:40000.
    for (const char* bad : {"", "abc", "1,5", "-3", "1e5", "3000000", "raw:40000", "raw:x"}) {
        EXPECT_THROW(wordFromText(bad), std::invalid_argument) << bad;
    }
    for (const char* bad : {"", "x", "-1", "1000", "raw:256"}) {
        EXPECT_THROW(exchangeFromText(bad), std::invalid_argument) << bad;
    }
}

TEST(ValueText, EveryExchangeByteComesBackFromItsText) {
    for (int b = 0; b <= 255; ++b) {
        std::string text = exchangeText(static_cast<std::uint8_t>(b));
        ASSERT_EQ(exchangeFromText(text), b) << text;
    }
    EXPECT_EQ(exchangeText(36), "0.140625");
    EXPECT_EQ(exchangeText(65), "2.5");
    EXPECT_EQ(exchangeText(1), "raw:1");  // another form of 0
}

}  // namespace
}  // namespace dietrix::tools
