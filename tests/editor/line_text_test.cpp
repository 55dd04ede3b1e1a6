#include "editor/line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dietrix::editor {
namespace {

TEST(WrapPosition, LastSpaceAmongPositions77DownTo2) {
    struct Case {
        std::string text;
        int expected;
    };
    const std::string a76(76, 'a');
    const Case cases[] = {
        {"", 77},
        {"no-spaces-at-all", 77},
        {std::string(78, 'x'), 77},
        {" leading", 77},  // position 1 is never a wrap position
        {"a b", 2},
        {"one two three", 8},
        {std::string(70, 'a') + " bcdefg", 71},
        {a76 + " ", 77},   // a space on 77 itself
        {a76 + "b ", 77},  // a space on 78 is beyond the width
        {std::string(10, 'a') + " " + std::string(70, 'b'), 11},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapPosition(c.text), c.expected) << c.text;
}

TEST(MustSplit, PastTheWidthOrFullWithoutTrailingSpace) {
    EXPECT_FALSE(mustSplit(std::string(76, 'a')));
    EXPECT_FALSE(mustSplit(std::string(76, 'a') + " "));
    EXPECT_TRUE(mustSplit(std::string(77, 'a')));
    EXPECT_TRUE(mustSplit(std::string(76, 'a') + "\xFF"));
    EXPECT_TRUE(mustSplit(std::string(77, 'a') + " "));
}

TEST(LeadingWords, ThroughLastSpaceBeforeRoomOrWholeWhenNoSpace) {
    struct Case {
        std::string text;
        int room;
        std::string expected;
    };
    const Case cases[] = {
        {"one two three", 9, "one two "},  // space at 8 lies before position 9
        {"one two three", 8, "one "},      // the space on position 8 itself does not count
        {"one two three", 4, ""},          // the first space is too far
        {"single", 3, "single"},           // no space: all of it (the caller checks the room)
        {"word\xFF", 40, "word\xFF"},     {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingWords(c.text, c.room), c.expected) << c.text;
}

TEST(BlankLine, EmptyOrOnlyAParagraphMark) {
    EXPECT_TRUE(isBlankLine(""));
    EXPECT_TRUE(isBlankLine("\xFF"));
    EXPECT_FALSE(isBlankLine(" "));
    EXPECT_FALSE(isBlankLine("\xFF\xFF"));
    EXPECT_TRUE(
        hasParagraphMark("ab\xFF"
                         "cd"));
    EXPECT_FALSE(hasParagraphMark("abcd"));
}

}  // namespace
}  // namespace dietrix::editor
