#include "common/text_items.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace dietrix {
namespace {

TEST(TextItems, SplitsOnCommasAndLineEnds) {
    using V = std::vector<std::string>;
    struct {
        const char* text;
        V items;
    } cases[] = {
        {"a,b\nc\n", V{"a", "b", "c"}},
        {"\"x, y\",z", V{"x, y", "z"}},
        {"   lead,  blanks  \n", V{"lead", "blanks"}},
        {"a,,b", V{"a", "", "b"}},
        {"a,\nb\r\n", V{"a", "b"}},
        {"\n\n1\n\n2\n", V{"1", "2"}},
        {"\"quoted\" tail,next", V{"quoted", "next"}},
        {"\"unterminated\nnext", V{"unterminated", "next"}},
        {"", V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitTextItems(c.text), c.items) << c.text;
}

TEST(TextItems, IntegersAreRoundedAndTextsKept) {
    TextItemReader r("f", "2.5, -2.5, 7.4, \"7.6\", abc\n");
    EXPECT_EQ(r.integer(), 3);
    EXPECT_EQ(r.integer(), -3);
    EXPECT_EQ(r.integer(), 7);
    EXPECT_EQ(r.integer(), 8);
    EXPECT_EQ(r.text(), "abc");
    EXPECT_TRUE(r.atEnd());
}

TEST(TextItems, ReadingPastTheEndNamesTheFileAndTheCounts) {
    TextItemReader r("nut$file.usr", "a,b,c");
    try {
        r.require(186);
        FAIL() << "expected an error";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(), "nut$file.usr: 186 items expected, 3 found");
    }
    r.text();
    EXPECT_THROW(r.texts(3), DataFileError);
}

TEST(TextItems, MissingFileIsNamed) {
    try {
        TextItemReader::open("/nonexistent-dir", "fd");
        FAIL();
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), "fd");
        EXPECT_STREQ(e.what(), "fd: file not found");
    }
}

}  // namespace
}  // namespace dietrix
