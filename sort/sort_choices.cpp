#include "sort/sort_choices.h"

#include "common/help.h"
#include "common/input_field.h"
#include "common/numbers.h"

namespace dietrix::sort {

namespace {

constexpr int kSlotChoices = 62;  // value slots 0-61

std::optional<SortChoice> chooseSlot(Ui& ui, const Tier1& names) {
    for (int k = 0; k < kSlotChoices; ++k) {
        ui.printAt("[" + rightJustify(std::to_string(k + 1), 2) + "] " + names.nutrientNames[k],
                   5 + k % 16, 1 + 20 * (k / 16));
    }
    const HelpScope help(
        ui, {"sort-nutrient", "Sort by a Nutrient",
             withFieldKeys({{"1-62", "Sort by that nutrient, then Enter"}, {"Esc", "Back up"}})});
    FieldResult r = selectionPrompt(ui, 23, 2, FieldContext::Plain, kSlotChoices);
    if (r.escape) return std::nullopt;
    SortChoice c;
    c.mode = SortMode::Nutrient;
    c.slot = toIntClamped(r.value) - 1;
    c.label = slotName(names, c.slot);
    return c;
}

std::optional<SortChoice> chooseGroup(Ui& ui, const Tier2& config) {
    for (int i = 1; i <= 6; ++i) {
        ui.printAt("<" + std::to_string(i) + ">  " + config.exchangeGroupNames[i], 5 + 2 * i, 35);
    }
    const HelpScope help(ui, {"sort-exchange",
                              "Sort by an Exchange Group",
                              {{"1-6", "Sort by that exchange group"}, {"Esc", "Back up"}}});
    while (true) {
        KeyRecord k = oneKeyPrompt(ui, 21);
        if (k.key.isChar(keycode::Esc)) return std::nullopt;
        if (!k.key.extended() && k.value >= 1 && k.value <= 6) {
            SortChoice c;
            c.mode = SortMode::Exchange;
            c.group = k.value;
            c.label = config.exchangeGroupNames[k.value];
            return c;
        }
        ui.beep();
    }
}

std::optional<SortChoice> chooseRatio(Ui& ui, const Tier1& names, const Tier2& config) {
    std::vector<RatioOption> options = ratioOptions(names, config);
    const int count = static_cast<int>(options.size());
    const HelpScope help(
        ui, {"sort-ratio",
             "Sort by an Energy Share or Ratio",
             {{"1-" + std::to_string(count), "Sort by that share or ratio"}, {"Esc", "Back up"}}});
    for (int i = 1; i <= count; ++i) {
        ui.printAt("<" + std::to_string(i) + ">  " + options[i - 1].text, 5 + 2 * i, 27);
    }
    while (true) {
        KeyRecord k = oneKeyPrompt(ui, 23);
        if (k.key.isChar(keycode::Esc)) return std::nullopt;
        if (!k.key.extended() && k.value >= 1 && k.value <= count) {
            const RatioOption& o = options[k.value - 1];
            SortChoice c;
            c.mode = SortMode::Ratio;
            c.numerator = o.numerator;
            c.denominator = o.denominator;
            c.factor = o.factor;
            c.energyShare = o.energyShare;
            c.label = o.text;
            return c;
        }
        ui.beep();
    }
}

}  // namespace

std::optional<SortChoice> chooseSortSubject(Ui& ui, SortMode mode, const Tier1& names,
                                            const Tier2& config) {
    switch (mode) {
        case SortMode::Nutrient:
            return chooseSlot(ui, names);
        case SortMode::Exchange:
            return chooseGroup(ui, config);
        case SortMode::Ratio:
            return chooseRatio(ui, names, config);
    }
    return std::nullopt;
}

std::optional<Direction> chooseDirection(Ui& ui, const std::string& heading) {
    titleBox(ui, heading);
    centredLine(ui, "Sort from most to least (y/n) ?", 12);
    const HelpScope help(
        ui, {"sort-direction",
             "Sort Order",
             {{"Y", "From most to least"}, {"N", "From least to most"}, {"Esc", "Back up"}}});
    while (true) {
        KeyRecord k = ui.readKeyRecord();
        if (k.key.isChar(keycode::Esc)) return std::nullopt;
        if (k.key.isChar('Y')) return Direction::MostToLeast;
        if (k.key.isChar('N')) return Direction::LeastToMost;
        ui.beep();
    }
}

}  // namespace dietrix::sort
