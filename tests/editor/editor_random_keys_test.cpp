// Long random key sequences from fixed seeds: after every key the text, cursor and window keep
// their bounds, whatever mix of typing, deleting and moving came before.
#include <gtest/gtest.h>

#include <random>

#include "tests/editor/model_harness.h"

namespace dietrix::editor::test {
namespace {

void expectBounds(const EditorModel& m, int step) {
    SCOPED_TRACE(step);
    ASSERT_GE(m.count(), 0);
    ASSERT_LE(m.count(), kTableLines - 1);
    ASSERT_GE(m.currentLine(), 1);
    ASSERT_LE(m.currentLine(), m.count() + 1);
    ASSERT_GE(m.top(), 1);
    ASSERT_GE(m.row(), kFirstRow);
    ASSERT_LE(m.row(), kLastRow);
    const int len = static_cast<int>(m.text().line(m.currentLine()).size());
    ASSERT_GE(m.column(), 1);
    ASSERT_LE(m.column(), std::min(len + 1, 77));
    for (int n = 1; n <= m.count() + 1; ++n) ASSERT_LE(m.text().line(n).size(), 77u) << n;
}

struct RandomRun {
    unsigned seed;
    int startLines;
    int spaceWeight;  // per cent of spaces: few spaces make long words
    bool growing;     // mostly Enter among the control keys, so that the text runs into the limit
};

Key randomKey(std::mt19937& rng, const RandomRun& run) {
    static const uint8_t scans[] = {scan::Home, scan::End,   scan::Up,  scan::Down,
                                    scan::Left, scan::Right, scan::Ins, scan::PgDn,
                                    scan::PgUp, scan::Del,   scan::F9};
    static const uint8_t controls[] = {keycode::Enter, keycode::Backspace, kCtrlY, 255, 9, 1};
    const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
    if (pick < 15) return Key::ext(scans[rng() % std::size(scans)]);
    if (pick < 27) {
        if (run.growing && rng() % 5 != 0) return Key::ch(keycode::Enter);
        return Key::ch(controls[rng() % std::size(controls)]);
    }
    if (pick < 27 + run.spaceWeight) return Key::ch(' ');
    return Key::ch(static_cast<uint8_t>('a' + rng() % 26));
}

TEST(EditorRandomKeys, BoundsHoldAfterEveryKey) {
    const RandomRun runs[] = {{1, 0, 15, false},  {2, 3, 15, false}, {3, 40, 2, false},
                              {4, 96, 15, false}, {5, 0, 0, false},  {6, 99, 1, false},
                              {7, 0, 15, true},   {8, 90, 1, true},  {9, 60, 0, true}};
    for (const RandomRun& run : runs) {
        SCOPED_TRACE(run.seed);
        std::mt19937 rng(run.seed);
        EditorModel m(commentsOf(numberedLines(run.startLines)));
        for (int step = 0; step < 30000; ++step) {
            const Key key = randomKey(rng, run);
            if (key.isChar(keycode::Esc)) continue;
            m.press(key);
            expectBounds(m, step);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace dietrix::editor::test
