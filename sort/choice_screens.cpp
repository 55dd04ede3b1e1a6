#include "sort/choice_screens.h"

#include "common/help.h"
#include "common/input_field.h"
#include "common/numbers.h"

namespace dietrix::sort {

std::string basisRowText(Basis basis) {
    return "B)  Values " + basisText(basis);
}

std::optional<Scope> chooseScope(Ui& ui, const std::string& title, Basis* basis) {
    titleBox(ui, title);
    ui.printAt("1)  Complete Data Base", 10, 30);
    ui.printAt("2)  Food Category", 12, 30);
    ui.printAt("3)  Current Diet", 14, 30);
    auto showBasis = [&] {
        ui.printAt(std::string(30, ' '), 17, 30);
        ui.printAt(basisRowText(*basis), 17, 30);
    };
    if (basis) showBasis();
    HelpTopic topic{"foods-scope",
                    title,
                    {{"1", "The foods of the complete data base"},
                     {"2", "The foods of one category"},
                     {"3", "The foods of the current diet"}}};
    if (basis) topic.keys.push_back({"B", "Values per portion, per 100 g or per 100 kcal"});
    topic.keys.push_back({"Esc", "Back up"});
    const HelpScope help(ui, topic);
    while (true) {
        KeyRecord k = oneKeyPrompt(ui, 20);
        if (k.key.isChar(keycode::Esc)) return std::nullopt;
        if (!k.key.extended() && k.value >= 1 && k.value <= 3) return static_cast<Scope>(k.value);
        if (basis && (k.key.isChar('B') || k.key.isChar('b'))) {
            *basis = nextBasis(*basis);
            showBasis();
            continue;
        }
        ui.beep();
    }
}

std::string categoryEntryText(int code, const std::string& name, int foodCount) {
    return "[" + rightJustify(std::to_string(code + 1), 2) + "] " + name + " (" +
           numberText(foodCount) + ")";
}

std::optional<int> chooseCategory(Ui& ui, const Tier2& config, const diet::CategoryTables& tables) {
    titleBox(ui, kFoodCategoriesTitle);
    for (int code = 0; code < diet::kCategories; ++code) {
        const std::string name =
            code < static_cast<int>(config.categoryNames.size()) ? config.categoryNames[code] : "";
        ui.printAt(categoryEntryText(code, name, tables.foodCounts[code]), 5 + code % 16,
                   code < 16 ? 15 : 45);
    }
    backUpHint(ui);
    const HelpScope help(ui, {"sort-category", kFoodCategoriesTitle,
                              withFieldKeys({{"Number", "The category of that number, then Enter"},
                                             {"Esc", "Back up"}})});
    FieldResult r = selectionPrompt(ui, 23, 2, FieldContext::Plain, diet::kCategories);
    if (r.escape) return std::nullopt;
    return toIntClamped(r.value) - 1;
}

}  // namespace dietrix::sort
