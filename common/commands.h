#pragma once
// Menus as data. A command table is a list of rows: the keys that choose the row, its label, and
// what it does, either a function of the program or a hand-over to another program with a request
// code. A menu draws its entries from its table where its layout allows, dispatches every key
// through it, and F1 lists it; no other code switches on a menu's letters.
#include <string>
#include <vector>

#include "common/keys.h"

namespace dietrix {

// A hand-over as a menu's action: the program to start (one of program::) and the request code
// it finds in the working state.
struct HandOver {
    const char* program = nullptr;
    int requestCode = 0;
    explicit operator bool() const { return program != nullptr; }
};

// `Action` is the program's own kind of function (what it needs differs from program to program).
// A row with neither a function nor a hand-over is accepted and does nothing further: its menu is
// drawn again.
template <class Action>
struct Command {
    std::vector<Key> keys;  // letters upper case
    std::string label;      // as the menu and F1 list it
    Action action{};
    HandOver handOver{};
};

template <class Action>
using CommandTable = std::vector<Command<Action>>;

// The key as tables hold it: letters upper-cased, the Ctrl flag dropped.
inline Key commandKey(Key key) {
    return key.extended() ? Key::ext(key.scan) : Key::ch(upper(key.code));
}

// The name of a key as help lists it: "A", "1", "Esc", "Enter", "Space", "F9", "PgDn", "Ctrl+Y".
std::string keyName(Key key);

// One line of a help window: the keys and what they do.
struct KeyRow {
    std::string keys;
    std::string label;
};

// Several keys of one row are listed together ("Up/Down").
std::string keyNames(const std::vector<Key>& keys);

template <class Action>
std::vector<KeyRow> keyRows(const CommandTable<Action>& table) {
    std::vector<KeyRow> rows;
    for (const Command<Action>& row : table) rows.push_back({keyNames(row.keys), row.label});
    return rows;
}

// Where a look-up in a command table is made: the caller's file, line and function.
struct LookupPlace {
    const char* file;
    unsigned line;
    const char* function;
};

// Told of every look-up in a command table: where the look-up is made, the table's rows as help
// lists them, and the row the key chose (-1: none). It lets a check of a key script find the rows
// that the script never reaches. Null in normal runs, where a look-up costs one test more.
class CommandObserver {
  public:
    virtual void lookedUp(const LookupPlace& where, const std::vector<KeyRow>& rows,
                          int chosen) = 0;

  protected:
    ~CommandObserver() = default;
};

inline CommandObserver* commandObserver = nullptr;

// Sets the observer for as long as it lives.
class ObserveCommands {
  public:
    explicit ObserveCommands(CommandObserver& observer) : before_(commandObserver) {
        commandObserver = &observer;
    }
    ~ObserveCommands() { commandObserver = before_; }
    ObserveCommands(const ObserveCommands&) = delete;
    ObserveCommands& operator=(const ObserveCommands&) = delete;

  private:
    CommandObserver* before_;
};

// The row that `key` chooses, or null: such a key beeps (or is ignored, where a menu says so).
// The last three arguments are left to their defaults, which name the place of the call.
template <class Action>
const Command<Action>* findCommand(const CommandTable<Action>& table, Key key,
                                   const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE(),
                                   const char* function = __builtin_FUNCTION()) {
    const Key k = commandKey(key);
    const Command<Action>* found = nullptr;
    for (const Command<Action>& row : table) {
        for (const Key& own : row.keys) {
            if (own == k) {
                found = &row;
                break;
            }
        }
        if (found != nullptr) break;
    }
    if (commandObserver != nullptr) [[unlikely]] {
        commandObserver->lookedUp({file, line, function}, keyRows(table),
                                  found ? static_cast<int>(found - table.data()) : -1);
    }
    return found;
}

}  // namespace dietrix
