#include "sort/nutrient_sort.h"

#include <algorithm>
#include <vector>

#include "common/ui.h"
#include "sort/choice_screens.h"
#include "sort/listing_format.h"
#include "sort/listing_lines.h"
#include "sort/ranking.h"
#include "sort/report_output.h"
#include "sort/scope_foods.h"
#include "sort/sort_choices.h"

namespace dietrix::sort {

namespace {

constexpr int kSortTitleColumn = 2;  // the sort entries stand in column 2 of the expanded menu
constexpr int kEntriesPerColumn = 6;
constexpr int kSortHeadingTitle = 5;  // program title of the sort's heading

std::string sortTitle(const diet::DietState& state, SortMode mode) {
    const int entry = static_cast<int>(mode) + 3;
    return state.menus.entryTitles[(kSortTitleColumn - 1) * kEntriesPerColumn + entry - 1];
}

struct ChosenScope {
    Scope scope = Scope::DataBase;
    int category = 0;
    std::string name;
};

// The scope menu and, for a category, the category screen; nothing when the scope menu is
// backed out of.
std::optional<ChosenScope> chooseSortScope(Ui& ui, const Session& session,
                                           const diet::DietState& state, const std::string& title,
                                           Basis* basis) {
    while (true) {
        std::optional<Scope> scope = chooseScope(ui, title, basis);
        if (!scope) return std::nullopt;
        ChosenScope c;
        c.scope = *scope;
        if (*scope == Scope::DataBase) {
            c.name = kDataBaseScopeName;
            return c;
        }
        if (*scope == Scope::Diet) {
            c.name = state.diet.name;
            return c;
        }
        while (true) {
            std::optional<int> code =
                chooseCategory(ui, session.area.tier2, state.foods.categories);
            if (!code) break;
            if (state.foods.categories.foodCounts[*code] == 0) {
                ui.beep();
                continue;
            }
            c.category = *code;
            c.name = session.area.tier2.categoryNames[*code];
            return c;
        }
    }
}

std::vector<ScopeFood> scopeFoods(const diet::DietState& state, const ChosenScope& scope) {
    switch (scope.scope) {
        case Scope::DataBase:
            return dataBaseFoods(state.foods.index);
        case Scope::Category:
            return categoryFoods(state.foods.categories, scope.category);
        case Scope::Diet:
            return dietFoods(state.diet);
    }
    return {};
}

// The sorted foods, a page at a time; Esc or a key after the last page ends it. The lines of a
// page are made from the reader of the list, the table ranked as far as the page.
void listSortedFoods(Session& session, diet::DietState& state, const ChosenScope& scope,
                     const SortChoice& choice, FoodReader& reader,
                     const std::vector<ScopeFood>& listed, Ranking& table) {
    Ui& ui = session.ui;
    ReportOutput out(ui, state);
    out.setHelp(
        {"sorted-listing",
         "Sorted Listing",
         {{"any key", "The next page, or back when it is the last"}, {"Esc", "End the listing"}}});
    // An entry names its food by the reference (item number or diet position), unique in a scope.
    auto referenceOf = [](const ScopeFood& f) {
        return f.dietPosition > 0 ? f.dietPosition : f.itemNumber;
    };
    int largest = 0;
    for (const ScopeFood& f : listed) largest = std::max(largest, referenceOf(f));
    std::vector<const ScopeFood*> byReference(static_cast<size_t>(largest) + 1, nullptr);
    for (const ScopeFood& f : listed) {
        const int r = referenceOf(f);
        if (r >= 0 && byReference[r] == nullptr) byReference[r] = &f;
    }
    const std::string basis =
        choice.basis == Basis::Portion ? std::string() : " " + basisText(choice.basis);
    const std::string name = scope.name + " Sorted on " + choice.label + basis;
    const std::string title = centredIn(name, 80);
    const std::string heading = sortColumnHeading(choice, session.area.tier1);
    FoodValues food;
    out.printable(session, name, scope.name, [&] {
        std::vector<std::string> lines = {title, "", heading, ""};
        FoodValues each;
        for (const SortEntry& entry : table.all()) {
            reader.read(*byReference.at(entry.reference), each);
            lines.push_back(
                sortListingLine(each, entry, choice, scope.scope, session.area.tier1, state.diet));
        }
        return lines;
    });
    size_t next = 0;
    while (true) {
        out.clearPage();
        out.heading();
        out.line(title);
        out.line();
        out.line(heading);
        out.line();
        while (out.cursorRow() < 23 && next < table.size()) {
            reader.read(*byReference.at(table[next].reference), food);
            out.line(sortListingLine(food, table[next], choice, scope.scope, session.area.tier1,
                                     state.diet));
            ++next;
        }
        Key k = out.waitForKey();
        if (k.isChar(keycode::Esc) || next >= table.size()) break;
    }
    out.waitForKey();
}

}  // namespace

void runNutrientSort(Session& session, diet::DietState& state, SortMode mode) {
    Ui& ui = session.ui;
    const std::string title = sortTitle(state, mode);
    while (true) {
        ui.setNormal();
        titleBox(ui, title);
        backUpHint(ui);
        std::optional<SortChoice> choice =
            chooseSortSubject(ui, mode, session.area.tier1, session.area.tier2);
        if (!choice) return;
        // Ratios are always of the portion; a value or an exchange group may be per 100 g or
        // per 100 kcal.
        Basis* basis = choice->mode == SortMode::Ratio ? nullptr : &choice->basis;
        std::optional<ChosenScope> scope = chooseSortScope(ui, session, state, title, basis);
        if (!scope) continue;
        state.output.heading = session.area.tier1.programTitles[kSortHeadingTitle];
        std::optional<Direction> direction = chooseDirection(ui, state.output.heading);
        if (!direction) continue;

        blankRow(ui, 12);
        ui.setReverse();
        centredLine(ui, "Sorting " + scope->name + " on " + choice->label, 12);
        FoodReader reader(state.foods, state.diet, session.area.tier2.portionNames,
                          sortSlots(*choice));
        std::vector<ScopeFood> listed;
        std::vector<SortEntry> table = readSortTable(
            reader, scopeFoods(state, *scope), *choice,
            session.area.tier2.screenConstants[screen_constant::ExchangeStep], listed);
        // Foods with no value on the basis (no energy, per 100 kcal) come last whatever the
        // direction.
        Ranking ranking(std::move(table), *direction);
        blankRow(ui, 25);
        blankRow(ui, 12);
        centredLine(ui, "Sort Completed", 12);

        listSortedFoods(session, state, *scope, *choice, reader, listed, ranking);
        return;
    }
}

}  // namespace dietrix::sort
