#pragma once
// Drives an editor model with a key script and shows its text with '#' for the paragraph mark.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/common_area.h"
#include "common/headless.h"
#include "editor/editor_model.h"

namespace dietrix::editor::test {

// '#' in test texts stands for the paragraph mark (character 255).
inline std::string marked(std::string s) {
    for (char& c : s)
        if (c == '#') c = '\xFF';
    return s;
}
inline std::string shown(std::string s) {
    for (char& c : s)
        if (c == '\xFF') c = '#';
    return s;
}

// "wAA wAA+1 ... wBB " : four characters a word, each followed by a space.
inline std::string words(int from, int to) {
    std::string out;
    for (int k = from; k <= to; ++k)
        out += "w" + std::string(k < 10 ? "0" : "") + std::to_string(k) + " ";
    return out;
}

inline ReportComments commentsOf(const std::vector<std::string>& lines) {
    ReportComments c;
    c.count = static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) c.lines[i + 1] = marked(lines[i]);
    return c;
}

struct Pressed {
    EditorModel model;
    int beeps = 0;
    int messages = 0;
    bool left = false;
};

// Starts the editor on the stored lines and presses the keys of the script.
inline Pressed press(const std::vector<std::string>& lines, std::string_view keys) {
    Pressed r{EditorModel(commentsOf(lines))};
    for (const ScriptToken& t : parseKeyScript(keys)) {
        if (t.kind != ScriptToken::KeyPress) continue;
        const Outcome o = r.model.press(t.key);
        r.beeps += o.beep;
        r.messages += o.limitMessage;
        r.left = r.left || o.leave;
    }
    return r;
}

// Every line of the text, the open line last.
inline std::vector<std::string> textOf(const EditorModel& m) {
    std::vector<std::string> out;
    for (int n = 1; n <= m.count() + 1; ++n) out.push_back(shown(m.text().line(n)));
    return out;
}

// Keys pressed on stored lines (the last is taken back as the open line), with every line of the
// text after them, the open line last, and where the cursor stands.
struct EditCase {
    const char* name;
    std::vector<std::string> start;
    std::string keys;
    std::vector<std::string> text;
    int line;
    int col;
};

// Each case ends on its text and cursor, without a beep or a limit message.
inline void expectCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pressed r = press(c.start, c.keys);
        EXPECT_EQ(textOf(r.model), c.text);
        EXPECT_EQ(r.model.currentLine(), c.line);
        EXPECT_EQ(r.model.column(), c.col);
        EXPECT_EQ(r.beeps, 0);
        EXPECT_EQ(r.messages, 0);
    }
}

inline std::string repeat(std::string_view key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

inline std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("line " + std::to_string(i) + "#");
    return out;
}

}  // namespace dietrix::editor::test
