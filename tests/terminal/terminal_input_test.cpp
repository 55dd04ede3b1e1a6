// The decoding of terminal input into keys, for plain terminals and for the kitty keyboard
// protocol, and the Ctrl-held state that goes with it.
#include "common/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"

namespace dietrix {
namespace {

std::vector<Key> decode(const std::string& bytes, bool kitty = false, bool utf8 = true) {
    KeyboardInput in(utf8);
    in.kittyMode(kitty);
    in.feed(bytes);
    in.flush();
    std::vector<Key> keys;
    while (in.keyWaiting()) keys.push_back(in.pop());
    return keys;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

void check(const std::vector<Case>& cases, bool kitty) {
    for (const Case& c : cases) {
        auto got = decode(c.bytes, kitty);
        ASSERT_EQ(got.size(), c.keys.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i], c.keys[i])
                << c.name << " key " << i << ": got code " << int(got[i].code) << " scan "
                << int(got[i].scan) << " ctrl " << got[i].ctrl;
        }
    }
}

TEST(KeyboardInput, PlainTerminalSequences) {
    check(
        {
            {"text",
             "aZ5 <",
             {Key::ch('a'), Key::ch('Z'), Key::ch('5'), Key::ch(' '), Key::ch('<')}},
            {"enter tab backspace",
             "\r\t\x7f\b",
             {Key::ch(13), Key::ch(9), Key::ch(8), Key::ch(8)}},
            {"ctrl chords",
             "\x02\x0d\x0c\x01\x04\x05",
             {Key::ch(2, true), Key::ch(13), Key::ch(12, true), Key::ch(1, true), Key::ch(4, true),
              Key::ch(5, true)}},
            {"arrows both forms",
             "\x1b[A\x1bOB\x1b[C\x1bOD",
             {Key::ext(72), Key::ext(80), Key::ext(77), Key::ext(75)}},
            {"home end in their forms",
             "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH\x1bOF",
             {Key::ext(71), Key::ext(79), Key::ext(71), Key::ext(79), Key::ext(71), Key::ext(79),
              Key::ext(71), Key::ext(79)}},
            {"editing keys",
             "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
             {Key::ext(82), Key::ext(83), Key::ext(73), Key::ext(81)}},
            {"F1-F4 by SS3",
             "\x1bOP\x1bOQ\x1bOR\x1bOS",
             {Key::ext(59), Key::ext(60), Key::ext(61), Key::ext(62)}},
            {"F1-F10 by number",
             "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
             {Key::ext(59), Key::ext(60), Key::ext(61), Key::ext(62), Key::ext(63), Key::ext(64),
              Key::ext(65), Key::ext(66), Key::ext(67), Key::ext(68)}},
            {"linux console F1-F5", "\x1b[[A\x1b[[E", {Key::ext(59), Key::ext(63)}},
            {"modified keys",
             "\x1b[1;5A\x1b[3;5~\x1b[1;2B",
             {Key{0, 72, true}, Key{0, 83, true}, Key::ext(80)}},
            {"keypad application keys",
             "\x1bOM\x1bOp\x1bOk",
             {Key::ch(13), Key::ch('0'), Key::ch('+')}},
            {"lone esc after the wait", "\x1b", {Key::ch(27)}},
            {"esc esc", "\x1b\x1b", {Key::ch(27), Key::ch(27)}},
            {"alt+x is esc then x", "\x1bx", {Key::ch(27), Key::ch('x')}},
            {"esc cut short is esc and text",
             "\x1b[1;",
             {Key::ch(27), Key::ch('['), Key::ch('1'), Key::ch(';')}},
            {"unknown sequences vanish", "\x1b[99~\x1b[?1;2c\x1b[Ia", {Key::ch('a')}},
            {"utf-8 to code page 437",
             "\xc3\xa9\xc2\xbd\xe2\x96\x91",
             {Key::ch(130), Key::ch(171), Key::ch(176)}},
            {"characters outside code page 437 vanish",
             "\xe2\x82\xac"
             "b",
             {Key::ch('b')}},
            {"ctrl+space is nothing", std::string("\0x", 2), {Key::ch('x')}},
        },
        false);
}

TEST(KeyboardInput, KittyProtocolKeys) {
    check(
        {
            {"text keys",
             "\x1b[97u\x1b[97;2;65u\x1b[97:65;2u\x1b[49u",
             {Key::ch('a'), Key::ch('A'), Key::ch('A'), Key::ch('1')}},
            {"caps lock", "\x1b[97;65u", {Key::ch('A')}},
            {"text of another layout", "\x1b[101;1;233u", {Key::ch(130)}},
            {"enter esc tab backspace",
             "\x1b[13u\x1b[27u\x1b[9u\x1b[127u",
             {Key::ch(13), Key::ch(27), Key::ch(9), Key::ch(8)}},
            {"ctrl+letter",
             "\x1b[98;5u\x1b[109;5u\x1b[98;6u",
             {Key::ch(2, true), Key::ch(13, true), Key::ch(2, true)}},
            {"ctrl+esc", "\x1b[27;5u", {Key::ch(27, true)}},
            {"releases give no key", "\x1b[97;1:3u\x1b[13;1:3u\x1b[A\x1b[1;1:3A", {Key::ext(72)}},
            {"repeats are keys", "\x1b[97;1:2u", {Key::ch('a')}},
            {"functional keys",
             "\x1b[P\x1b[13~\x1b[1;5H\x1b[21~",
             {Key::ext(59), Key::ext(61), Key{0, 71, true}, Key::ext(68)}},
            {"keypad",
             "\x1b[57399u\x1b[57414u\x1b[57417u\x1b[57426u",
             {Key::ch('0'), Key::ch(13), Key::ext(75), Key::ext(83)}},
            {"modifier and lock keys alone",
             "\x1b[57441;2u\x1b[57358u\x1b[57442;5u\x1b[57442;1:3u",
             {}},
        },
        true);
}

TEST(KeyboardInput, EscapeSequencesSplitAcrossReadsWait) {
    KeyboardInput in;
    in.feed("\x1b");
    EXPECT_TRUE(in.incomplete());
    EXPECT_FALSE(in.keyWaiting());
    in.feed("[2");
    EXPECT_TRUE(in.incomplete());
    in.feed("1~\xc3");
    EXPECT_TRUE(in.incomplete());
    in.feed("\xa9");
    EXPECT_FALSE(in.incomplete());
    ASSERT_TRUE(in.keyWaiting());
    EXPECT_EQ(in.pop(), Key::ext(68));
    EXPECT_EQ(in.pop(), Key::ch(130));
}

TEST(KeyboardInput, LatinOneWhereTheLocaleIsNotUtf8) {
    auto keys = decode("\xe9", false, false);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], Key::ch(130));
}

TEST(KeyboardInput, CtrlHeldFromKittyEventsTheLatchAndTheWaitingChord) {
    KeyboardInput kitty;
    kitty.kittyMode(true);
    EXPECT_FALSE(kitty.ctrlHeld());
    kitty.feed("\x1b[57442;5u");  // left Ctrl pressed
    EXPECT_TRUE(kitty.ctrlHeld());
    EXPECT_FALSE(kitty.keyWaiting());
    kitty.feed("\x1b[57448;5u\x1b[57442;5:3u");  // right pressed, left released
    EXPECT_TRUE(kitty.ctrlHeld());
    kitty.feed("\x1b[57448;1:3u");
    EXPECT_FALSE(kitty.ctrlHeld());
    kitty.feed("\x1b[98;5u");  // a chord whose Ctrl press was not seen
    EXPECT_TRUE(kitty.ctrlHeld());
    EXPECT_EQ(kitty.pop(), Key::ch(2, true));
    EXPECT_TRUE(kitty.ctrlHeld());  // still down
    kitty.feed("\x1b[98;1:3u");     // b released without Ctrl
    EXPECT_FALSE(kitty.ctrlHeld());
    kitty.feed("\x1b[57442;5u\x1b[O");  // focus lost while held: no release will come
    EXPECT_FALSE(kitty.ctrlHeld());

    KeyboardInput plain;
    plain.feed("\x02");
    EXPECT_TRUE(plain.ctrlHeld());  // while the chord is the key that waits
    EXPECT_EQ(plain.pop(), Key::ch(2, true));
    EXPECT_FALSE(plain.ctrlHeld());
    plain.feed("\x1b[1;5A");  // a modified key from a plain terminal leaves no Ctrl behind
    EXPECT_TRUE(plain.ctrlHeld());
    plain.pop();
    EXPECT_FALSE(plain.ctrlHeld());

    plain.feed("\x1b[24~");
    EXPECT_TRUE(plain.ctrlLatched());
    EXPECT_TRUE(plain.ctrlHeld());
    EXPECT_FALSE(plain.keyWaiting());  // F12 itself is no key
    plain.feed("m\x1b\x1b[A");
    plain.flush();
    EXPECT_EQ(plain.pop(), Key::ch(13, true));
    EXPECT_EQ(plain.pop(), Key::ch(27, true));
    EXPECT_EQ(plain.pop(), (Key{0, 72, true}));
    plain.feed("\x1b[24~");
    EXPECT_FALSE(plain.ctrlHeld());
    plain.feed("m");
    EXPECT_EQ(plain.pop(), Key::ch('m'));

    KeyboardInput kittyLatch;  // F12's release and repeat do not toggle again
    kittyLatch.kittyMode(true);
    kittyLatch.feed("\x1b[24~\x1b[24;1:2~\x1b[24;1:3~");
    EXPECT_TRUE(kittyLatch.ctrlLatched());
}

TEST(KeyboardInput, QueryAnswers) {
    KeyboardInput none;
    none.feed("\x1b[?62;22c");
    EXPECT_TRUE(none.deviceAttributesAnswered());
    EXPECT_FALSE(none.kittyAnswered());
    KeyboardInput kitty;
    kitty.feed("\x1b[?0u\x1b[?62c");
    EXPECT_TRUE(kitty.kittyAnswered());
    EXPECT_FALSE(kitty.keyWaiting());
}

TEST(KeyboardInput, UnicodeToCodePage437RoundTrips) {
    for (int c = 1; c < 255; ++c) {
        if (c == 32) continue;
        // Every glyph but the blank comes back to its own code.
        char32_t u = cp437ToUnicode(static_cast<uint8_t>(c));
        EXPECT_EQ(unicodeToCp437(u), c) << c;
    }
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), 0);  // the euro sign has no place
    EXPECT_EQ(unicodeToCp437(U'\x1b'), 0);
}

}  // namespace
}  // namespace dietrix
