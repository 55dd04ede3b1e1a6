#pragma once
// The choice screens that the sort and the value tables share: the scope menu and the category
// screen.
#include <optional>
#include <string>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/categories.h"
#include "sort/scope_foods.h"
#include "sort/sort_table.h"

namespace dietrix::sort {

inline constexpr const char* kFoodCategoriesTitle = "Food Categories";
inline constexpr const char* kDataBaseScopeName = "Data Base";

// "1)  Complete Data Base", "2)  Food Category", "3)  Current Diet" under the title; nothing
// when Esc backs up. With `basis`, row 17 says which basis the values are taken on, and B
// changes it in turn (per portion, per 100 g, per 100 kcal).
std::optional<Scope> chooseScope(Ui& ui, const std::string& title, Basis* basis = nullptr);

// The basis row of the scope menu: "B)  Values per portion".
std::string basisRowText(Basis basis);

// The 32 categories with their food counts; the chosen category code 0-31, nothing on Esc.
std::optional<int> chooseCategory(Ui& ui, const Tier2& config, const diet::CategoryTables& tables);

// The text of category `code` on the category screen: "[ 1] Other Foods ( 12)".
std::string categoryEntryText(int code, const std::string& name, int foodCount);

}  // namespace dietrix::sort
