#include "common/headless.h"

#include <algorithm>
#include <map>

#include "common/cp437.h"

namespace dietrix {

namespace {

const std::map<std::string, Key>& namedKeys() {
    static const std::map<std::string, Key> keys = [] {
        std::map<std::string, Key> m{
            {"Enter", Key::ch(keycode::Enter)},
            {"Esc", Key::ch(keycode::Esc)},
            {"Tab", Key::ch(keycode::Tab)},
            {"Bksp", Key::ch(keycode::Backspace)},
            {"Space", Key::ch(' ')},
            {"Up", Key::ext(scan::Up)},
            {"Down", Key::ext(scan::Down)},
            {"Left", Key::ext(scan::Left)},
            {"Right", Key::ext(scan::Right)},
            {"Home", Key::ext(scan::Home)},
            {"End", Key::ext(scan::End)},
            {"PgUp", Key::ext(scan::PgUp)},
            {"PgDn", Key::ext(scan::PgDn)},
            {"Ins", Key::ext(scan::Ins)},
            {"Del", Key::ext(scan::Del)},
        };
        for (int f = 1; f <= 10; ++f) m["F" + std::to_string(f)] = Key::ext(scan::F1 + f - 1);
        for (char c = 'A'; c <= 'Z'; ++c) {
            m[std::string("Ctrl+") + c] = Key::ch(static_cast<uint8_t>(c - 'A' + 1), true);
        }
        return m;
    }();
    return keys;
}

}  // namespace

std::vector<ScriptToken> parseKeyScript(std::string_view s) {
    std::vector<ScriptToken> out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (c != '<') {
            out.push_back({ScriptToken::KeyPress, Key::ch(static_cast<uint8_t>(c))});
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '<') {
            out.push_back({ScriptToken::KeyPress, Key::ch('<')});
            ++i;
            continue;
        }
        size_t close = s.find('>', i);
        if (close == std::string_view::npos) {
            throw ScriptError("unclosed token at character " + std::to_string(i + 1));
        }
        std::string name(s.substr(i + 1, close - i - 1));
        i = close;
        if (name == "Dump") {
            out.push_back({ScriptToken::Dump, {}});
        } else if (name == "CtrlDown") {
            out.push_back({ScriptToken::CtrlDown, {}});
        } else if (name == "CtrlUp") {
            out.push_back({ScriptToken::CtrlUp, {}});
        } else if (!name.empty() && name[0] == '#') {
            std::string digits = name.substr(1);
            bool ok = !digits.empty() && digits.size() <= 3 &&
                      digits.find_first_not_of("0123456789") == std::string::npos;
            int n = ok ? std::stoi(digits) : -1;
            if (n < 0 || n > 255) throw ScriptError("bad key code <" + name + ">");
            out.push_back({ScriptToken::KeyPress, Key::ch(static_cast<uint8_t>(n))});
        } else {
            auto it = namedKeys().find(name);
            if (it == namedKeys().end()) throw ScriptError("unknown key <" + name + ">");
            out.push_back({ScriptToken::KeyPress, it->second});
        }
    }
    return out;
}

void writeDump(std::ostream& out, const Screen& screen, int beeps, bool withAttributes) {
    for (int r = 1; r <= kRows; ++r) {
        std::string line;
        for (int c = 1; c <= kCols; ++c) line += cp437ToUtf8(screen.charAt(r, c));
        out << line << '\n';
    }
    if (withAttributes) {
        static const char* hex = "0123456789ABCDEF";
        for (int r = 1; r <= kRows; ++r) {
            std::string line;
            for (int c = 1; c <= kCols; ++c) {
                uint8_t a = screen.attrAt(r, c);
                line += hex[a >> 4];
                line += hex[a & 15];
            }
            out << line << '\n';
        }
    }
    int row = std::min(std::max(screen.cursorRow, 1), kRows);
    int col = std::min(std::max(screen.cursorCol, 1), kCols);
    out << "-- cursor " << row << ' ' << col << ' ' << (screen.cursorVisible ? "visible" : "hidden")
        << ", beeps " << beeps << '\n';
    out.flush();
}

void HeadlessTerminal::pump() {
    while (!script_.empty() && script_.front().kind != ScriptToken::KeyPress) {
        ScriptToken t = script_.front();
        script_.pop_front();
        if (t.kind == ScriptToken::Dump) {
            if (dumpOut_) writeDump(*dumpOut_, last_, beeps_, withAttributes_);
        } else {
            // A screen that polls Ctrl answers the change before a dump behind it is written.
            ctrlLatched_ = t.kind == ScriptToken::CtrlDown;
            return;
        }
    }
}

Key HeadlessTerminal::readKey() {
    while (!script_.empty() && script_.front().kind != ScriptToken::KeyPress) pump();
    if (script_.empty()) throw ScriptEnded{};
    Key k = script_.front().key;
    script_.pop_front();
    if (ctrlLatched_) k.ctrl = true;
    return k;
}

bool HeadlessTerminal::keyWaiting() {
    pump();
    if (script_.empty()) throw ScriptEnded{};
    return true;
}

bool HeadlessTerminal::ctrlHeld() {
    pump();
    if (ctrlLatched_) return true;
    return !script_.empty() && script_.front().key.ctrl;
}

void HeadlessTerminal::finalDump(const Screen& screen) {
    if (dumpOut_) writeDump(*dumpOut_, screen, beeps_, withAttributes_);
}

}  // namespace dietrix
