#include "bench/key_bytes.h"

#include <stdexcept>

#include "common/cp437.h"

namespace dietrix::bench {

std::string keyBytes(const ScriptToken& token) {
    if (token.kind == ScriptToken::Dump) return "";
    if (token.kind != ScriptToken::KeyPress) {
        throw std::runtime_error("a terminal without the kitty protocol cannot send Ctrl alone");
    }
    const Key& k = token.key;
    if (k.extended()) {
        switch (k.scan) {
            case scan::Up:
                return "\x1b[A";
            case scan::Down:
                return "\x1b[B";
            case scan::Right:
                return "\x1b[C";
            case scan::Left:
                return "\x1b[D";
            case scan::Home:
                return "\x1b[H";
            case scan::End:
                return "\x1b[F";
            case scan::PgUp:
                return "\x1b[5~";
            case scan::PgDn:
                return "\x1b[6~";
            case scan::Ins:
                return "\x1b[2~";
            case scan::Del:
                return "\x1b[3~";
            case scan::F1:
                return "\x1bOP";
            case scan::F2:
                return "\x1bOQ";
            case scan::F3:
                return "\x1bOR";
            case scan::F4:
                return "\x1bOS";
            case scan::F5:
                return "\x1b[15~";
            case scan::F6:
                return "\x1b[17~";
            case scan::F7:
                return "\x1b[18~";
            case scan::F8:
                return "\x1b[19~";
            case scan::F9:
                return "\x1b[20~";
            case scan::F10:
                return "\x1b[21~";
            default:
                throw std::runtime_error("no terminal sequence for scan code " +
                                         std::to_string(k.scan));
        }
    }
    switch (k.code) {
        case keycode::Enter:
            return "\r";
        case keycode::Backspace:
            return "\x7f";
        default:
            break;
    }
    if (k.code >= 128) return cp437ToUtf8(k.code);
    return std::string(1, static_cast<char>(k.code));
}

}  // namespace dietrix::bench
