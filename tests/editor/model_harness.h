#pragma once
// Drives an editor model with a key script and shows its text with '#' for the paragraph mark.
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
