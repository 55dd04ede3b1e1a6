// What reaches a printer of each character set: line drawing in its own form, and never a
// control code that a name, a comment or a broken UTF-8 sequence would smuggle in.
#include "reports/text_encoding.h"

#include <gtest/gtest.h>

namespace dietrix::reports {
namespace {

TEST(TextEncoding, EachCharacterSetGetsItsOwnBytes) {
    struct Case {
        std::string in;
        PrinterCharset charset;
        std::string out;
    };
    const Case cases[] = {
        {"─│█", PrinterCharset::Utf8, "─│█"},
        {"─│█", PrinterCharset::Cp437, "\xC4\xB3\xDB"},
        {"─│█", PrinterCharset::Ascii, "-|#"},
        {"50 µg é", PrinterCharset::Cp437, "50 \xE6g \x82"},
        {"50 µg é", PrinterCharset::Ascii, "50 ug ?"},
        {"日本", PrinterCharset::Cp437, "??"},
        // The glyph of code 13 is shown on the screen, but to a printer it is a carriage return.
        {"a♪b", PrinterCharset::Cp437, "a?b"},
        {"a\tb\x1b[2J", PrinterCharset::Utf8, "a?b?[2J"},
        {"a\xC0\x89z", PrinterCharset::Utf8, "a??z"},       // a tab in an overlong form
        {"a\xED\xA0\x80z", PrinterCharset::Utf8, "a???z"},  // a surrogate
        {"cut\xE2\x94", PrinterCharset::Utf8, "cut??"},
        {"line\nnext\fpage", PrinterCharset::Ascii, "line\nnext\fpage"},
    };
    for (const Case& c : cases) EXPECT_EQ(encodeFor(c.in, c.charset), c.out) << c.in;
}

TEST(TextEncoding, WidthsCountCharactersNotBytes) {
    EXPECT_EQ(textWidth("µg─é"), 4);
    EXPECT_EQ(fitWidth("Vitamin B12 µg", 8), "Vitamin~");
    EXPECT_EQ(fitWidth("µµµ", 3), "µµµ");
    EXPECT_EQ(padTo("µg", 4, true), "  µg");
    EXPECT_EQ(fromCp437("\x82\x0D\xE6"), "é♪µ");
}

}  // namespace
}  // namespace dietrix::reports
