#include "dbedit/allowance_sets_screen.h"

#include "common/commands.h"
#include "common/errors.h"
#include "common/help.h"
#include "common/input_field.h"
#include "common/ui.h"
#include "dbedit/allowance_sets.h"
#include "dbedit/choice_list.h"
#include "dbedit/food_values.h"
#include "diet/widgets/allowance_grid.h"

namespace dietrix::dbedit {

namespace {

struct SetsScreen {
    Session& session;
    std::vector<diet::AllowanceRecord> sets;
    int chosen = 0;  // index of the set worked on
    bool leave = false;
};

using SetAction = void (*)(SetsScreen&);

std::string setLabel(const SetsScreen& s, int k) {
    return "set " + std::to_string(k + 1) + " " + trimRight(s.sets[static_cast<size_t>(k)].name);
}

// Commits the sets; a failure is shown and the sets are read back as they are on disk.
bool commit(SetsScreen& s) {
    try {
        commitAllowanceSets(s.session.options.dataDir, s.sets);
        return true;
    } catch (const FileWriteError& e) {
        messageScreen(s.session.ui, (std::string("Not saved: ") + e.what()).substr(0, 78));
        s.sets = readAllowanceSets(s.session.options.dataDir);
        return false;
    }
}

// A name of 1 to 26 characters on row 20; nothing on Esc.
std::optional<std::string> askName(Ui& ui, const std::string& prompt, const std::string& initial) {
    const HelpScope help(ui, {"dbedit-set-name", "Allowance Set Name",
                              withFieldKeys({{"Enter", "Take the name"}, {"Esc", "Back"}})});
    while (true) {
        blankRow(ui, 20);
        FieldSpec field = fieldAfterPrompt(ui, prompt, 20, 5, diet::kNameLength);
        field.initial = initial;
        field.cursor = static_cast<int>(initial.size());
        field.typingReplacesInitial = true;  // Enter alone keeps the name
        ui.showCursor(true);
        FieldResult r = inputField(ui, field);
        ui.showCursor(false);
        if (r.escape) return std::nullopt;
        std::string name = trimRight(r.text);
        blankRow(ui, 22);
        if (!name.empty() && printableName(name)) return name;
        ui.setBright();
        centredLine(ui,
                    name.empty() ? "A set needs a name (at most 26 characters)."
                                 : "A name holds no control characters.",
                    22);
        ui.setNormal();
        ui.beep();
    }
}

void copySet(SetsScreen& s) {
    if (static_cast<int>(s.sets.size()) >= kMaxAllowanceSets) {
        return messageScreen(s.session.ui,
                             "The file holds 49 sets, as many as the allowance type prompt takes.");
    }
    auto name = askName(s.session.ui, "Name of the copy: ", "");
    if (!name) return;
    s.sets.push_back(copiedSet(s.sets[static_cast<size_t>(s.chosen)], *name));
    if (commit(s)) s.chosen = static_cast<int>(s.sets.size()) - 1;
}

void renameSet(SetsScreen& s) {
    auto& set = s.sets[static_cast<size_t>(s.chosen)];
    auto name = askName(s.session.ui, "New name: ", trimRight(set.name));
    if (!name) return;
    set.name = padRight(*name, diet::kNameLength).substr(0, diet::kNameLength);  // head kept
    commit(s);
}

void changeValues(SetsScreen& s) {
    Ui& ui = s.session.ui;
    const Tier1& t1 = s.session.area.tier1;
    auto& set = s.sets[static_cast<size_t>(s.chosen)];
    diet::AllowanceValues values{};
    for (size_t k = 0; k < values.size(); ++k) values[k] = diet::decodeWord(set.words[k]);
    const std::string title = "Change Values of " + trimRight(set.name);
    while (true) {
        diet::drawAllowanceGrid(ui, t1, values, title);
        switch (diet::editAllowanceGrid(ui, t1, values, false)) {
            case diet::AllowanceGridEnd::Escape:
                return;
            case diet::AllowanceGridEnd::Done:
                // An energy allowance is a day's: what no one needs in a day is a typing slip.
                if (values[3] >= 0 && (values[3] < 500 || values[3] > 10000)) {
                    ui.beep();
                    messageScreen(ui, "The energy allowance must be 500 to 10000 a day.");
                    break;
                }
                setAllowanceValues(set, values);
                commit(s);
                return;
            default:
                break;  // past the last value: from the first again
        }
    }
}

void deleteSet(SetsScreen& s) {
    Ui& ui = s.session.ui;
    if (s.chosen == 0) {
        return messageScreen(ui, "Set 1 is the default set of the programs: it cannot be deleted.");
    }
    blankRow(ui, 20);
    ui.setBright();
    centredLine(ui, "Delete allowance " + setLabel(s, s.chosen) + "? (Y/N)", 20);
    ui.setNormal();
    const HelpScope help(ui, {"dbedit-delete-set",
                              "Delete an Allowance Set",
                              {{"Y", "Delete the set"}, {"N or Esc", "Keep it"}}});
    Key k = ui.readKey();
    if (k.extended() || upper(k.code) != 'Y') return;
    s.sets.erase(s.sets.begin() + s.chosen);
    if (commit(s)) s.chosen = 0;
}

const CommandTable<SetAction>& setCommands() {
    static const CommandTable<SetAction> table = {
        {{Key::ch('C')}, "Copy it under a new name", copySet},
        {{Key::ch('N')}, "Give it a new name", renameSet},
        {{Key::ch('V')}, "Change its values", changeValues},
        {{Key::ch('D')}, "Delete it", deleteSet},
        {{Key::ch('L')}, "Another set from the list", nullptr},
        {{Key::ch(keycode::Esc)},
         "Back to the editor's menu",
         [](SetsScreen& s) { s.leave = true; }},
    };
    return table;
}

void drawSetMenu(SetsScreen& s) {
    Ui& ui = s.session.ui;
    titleBox(ui, "Allowance Sets");
    ui.setNormal();
    const auto& set = s.sets[static_cast<size_t>(s.chosen)];
    centredLine(ui, "Set " + std::to_string(s.chosen + 1) + ": " + trimRight(set.name), 5);
    if (auto stage = diet::lifeStageOf(set)) {
        std::string group = std::string(1, stage->kind) + " " + std::to_string(stage->fromAge) +
                            "-" + (stage->toAge == 255 ? "" : std::to_string(stage->toAge));
        centredLine(ui, "Group: " + group, 6);
    }
    centredLine(ui, std::to_string(s.sets.size()) + " of at most 49 sets in the file", 7);
    int row = 9;
    for (const auto& command : setCommands()) {
        if (command.keys.front().isChar(keycode::Esc)) continue;
        ui.printAt(keyNames(command.keys) + ")  " + command.label, row, 26);
        row += 2;
    }
    backUpHint(ui);
    ui.showCursor(false);
}

// The list of the sets; false on Esc.
bool chooseSet(SetsScreen& s) {
    std::vector<std::string> lines;
    for (size_t k = 0; k < s.sets.size(); ++k) {
        lines.push_back(rightJustify(std::to_string(k + 1), 3) + "  " + trimRight(s.sets[k].name));
    }
    titleBox(s.session.ui, "Allowance Sets");
    auto chosen = chooseFromList(s.session.ui, "Allowance Sets", lines, s.chosen);
    if (!chosen) return false;
    s.chosen = *chosen;
    return true;
}

}  // namespace

void runAllowanceSets(Session& session) {
    SetsScreen s{session, readAllowanceSets(session.options.dataDir)};
    if (!chooseSet(s)) return;
    const HelpScope help(session.ui, {"dbedit-sets", "Allowance Sets", keyRows(setCommands())});
    while (!s.leave) {
        drawSetMenu(s);
        const auto* command = findCommand(setCommands(), session.ui.readKey());
        if (command == nullptr) {
            session.ui.beep();
            continue;
        }
        if (command->action == nullptr) {
            if (!chooseSet(s)) return;
            continue;
        }
        command->action(s);
    }
}

}  // namespace dietrix::dbedit
