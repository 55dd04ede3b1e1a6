// Code page 437 texts as UTF-8 and back: every byte survives, bad UTF-8 is refused.
#include "common/cp437_text.h"

#include <gtest/gtest.h>

namespace dietrix {
namespace {

TEST(Cp437Text, EveryByteComesBack) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    std::string utf8 = cp437TextToUtf8(all);
    EXPECT_EQ(utf8ToCp437Text(utf8), all);
    EXPECT_EQ(cp437TextToUtf8("\xff\x82"), "\u00a0\u00e9");
}

TEST(Cp437Text, Utf8Input) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"plain", "plain"},
        {"caf\u00e9 \u2264 5", "caf\x82 \xf3 5"},
        {"\u20ac", "?"},                 // no euro sign in code page 437
        {"\xc3", std::nullopt},          // cut short
        {"\xc0\xaf", std::nullopt},      // overlong
        {"\xed\xa0\x80", std::nullopt},  // a surrogate
        {"\xf5\x80\x80\x80", std::nullopt},
        {"\x80", std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(utf8ToCp437Text(in), out) << in;
}

}  // namespace
}  // namespace dietrix
