#include "common/commands.h"

namespace dietrix {

std::string keyName(Key key) {
    if (key.extended()) {
        switch (key.scan) {
            case scan::Home:
                return "Home";
            case scan::End:
                return "End";
            case scan::Up:
                return "Up";
            case scan::Down:
                return "Down";
            case scan::Left:
                return "Left";
            case scan::Right:
                return "Right";
            case scan::PgUp:
                return "PgUp";
            case scan::PgDn:
                return "PgDn";
            case scan::Ins:
                return "Ins";
            case scan::Del:
                return "Del";
            default:
                if (key.scan >= scan::F1 && key.scan <= scan::F10) {
                    return "F" + std::to_string(key.scan - scan::F1 + 1);
                }
                return "scan " + std::to_string(key.scan);
        }
    }
    switch (key.code) {
        case keycode::Backspace:
            return "Bksp";
        case keycode::Tab:
            return "Tab";
        case keycode::Enter:
            return "Enter";
        case keycode::Esc:
            return "Esc";
        case keycode::Space:
            return "Space";
        default:
            break;
    }
    if (key.code >= 1 && key.code <= 26) {
        return std::string("Ctrl+") + static_cast<char>('A' + key.code - 1);
    }
    return std::string(1, static_cast<char>(key.code));
}

std::string keyNames(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& k : keys) {
        if (!text.empty()) text += "/";
        text += keyName(k);
    }
    return text;
}

}  // namespace dietrix
