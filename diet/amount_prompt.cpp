#include "diet/amount_prompt.h"

#include "common/help.h"
#include "common/input_field.h"
#include "diet/data/unit_chooser.h"

namespace dietrix::diet {

namespace {

constexpr int kPromptWidth = 27;  // the prompt rows are blanked up to the list window

// The chooser of the standard units, or the line of the household measure selected.
void drawChooser(Ui& ui, const UnitList& list, int position) {
    ui.setNormal();
    if (list.isMeasure(position)) {
        if (list.isVolumeList()) doubleFrame(ui, 23, 1, 25, 80);
        ui.printAt(std::string(78, ' '), 24, 2);
        ChooserText t = measureChooserLine(list, position);
        ui.printAt(t.text, t.row, t.column);
    } else if (list.isVolumeList()) {
        for (int row : {23, 24, 25}) {
            ChooserText t = volumeChooserRow(row);
            ui.printAt(t.text, t.row, t.column);
        }
        if (!list.measures.empty()) {
            const std::string hint = " " + measureCountText(list) + " ";
            ui.printAt(hint, 23, 79 - static_cast<int>(hint.size()));
        }
    } else {
        ui.printAt(std::string(78, ' '), 24, 2);
        ChooserText t = shortChooserLine(list);
        ui.printAt(t.text, t.row, t.column);
    }
}

void markSelection(Ui& ui, const UnitList& list, int position, bool selected) {
    ChooserText t = selectedUnitText(list, position);
    ui.printAt(t.text, t.row, t.column, selected ? kReverseAttribute : ui.normalAttribute());
}

std::optional<ChooserKey> chooserKey(const Key& key) {
    if (!key.extended()) return std::nullopt;
    switch (key.scan) {
        case scan::Left:
            return ChooserKey::Left;
        case scan::Right:
            return ChooserKey::Right;
        case scan::Up:
            return ChooserKey::Up;
        case scan::Down:
            return ChooserKey::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<PortionChoice> askAmount(Ui& ui, const CommonArea& area, DietState& state,
                                       const DecodedFood& food, const AmountRequest& request) {
    const std::vector<std::string>& portionNames = area.tier2.portionNames;
    UnitList list = buildUnitList(state.entriesBasis, food.portionCode, portionNames);
    if (state.entriesBasis != EntriesBasis::FoodFrequency) {
        addHouseholdMeasures(list, food.portionCode, food.portionWeight(),
                             householdMeasures(state.foods, food.itemNumber));
    }
    int position = request.position >= 1 && request.position <= list.size() ? request.position
                                                                            : list.defaultPosition;
    state.units.list = list;
    const HelpScope help(
        ui, {"amount",
             "Amount and Unit",
             {{"Number", "The amount, up to 999900"},
              {"Arrows", "Another unit of the list"},
              {"Enter", "Take the amount in the marked unit"},
              {"Bksp", "One place back"},
              {"Esc", request.escapeBacksOut ? "Back up" : "Start the amount again"}}});
    drawChooser(ui, list, position);
    markSelection(ui, list, position, true);
    const std::string word = portionWord(portionNames[food.portionCode]);
    // What was typed survives a change of the unit, with the cursor behind it so that a further
    // digit is appended; only the untouched initial text is replaced by typing.
    std::string typed = request.initial;
    bool typedSomething = false;
    while (true) {
        ui.setNormal();
        ui.printAt(std::string(kPromptWidth, ' '), 21, 1);
        ui.printAt("Please enter number of", 21, 1, ui.brightAttribute());
        ui.printAt(std::string(kPromptWidth, ' '), 22, 1);
        const std::string prompt =
            amountPromptText(state.entriesBasis, word, list.name(position)) + ": ";
        FieldSpec field = fieldAfterPrompt(ui, prompt, 22, 1, 6);
        field.initial = typed;
        field.cursor = typedSomething ? static_cast<int>(typed.size()) : 0;
        field.limit = 999900;
        field.context = FieldContext::Portion;
        FieldResult r = inputField(ui, field);
        if (std::optional<ChooserKey> move = chooserKey(r.endKey)) {
            if (r.typedInto) {
                typed = r.text;
                typedSomething = true;
            }
            markSelection(ui, list, position, false);
            const int from = position;
            position = moveUnitSelection(list, position, *move);
            // A household measure has the chooser line to itself.
            if (list.isMeasure(from) || list.isMeasure(position)) drawChooser(ui, list, position);
            markSelection(ui, list, position, true);
            continue;
        }
        if (r.escape && request.escapeBacksOut) return std::nullopt;
        if (r.escape || r.text.empty() || r.value <= 0) {
            // A refused amount is gone: the prompt starts again as it first stood.
            typed = request.initial;
            typedSomething = false;
            ui.beep();
            continue;
        }
        PortionChoice portion =
            choosePortion(state.entriesBasis, list, position, food.portionCode,
                          food.portionWeight(), static_cast<float>(r.value), state.units.tables);
        if (request.check) {
            if (DietError e = request.check(portion); e != DietError::None) {
                typed = request.initial;
                typedSomething = false;
                ui.beep();
                messageScreen(ui, dietErrorMessage(e));
                continue;
            }
        }
        return portion;
    }
}

}  // namespace dietrix::diet
