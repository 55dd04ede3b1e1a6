#pragma once
// The food value tables: one line per food of a scope with the values of up to five chosen
// nutrients (letter N) or the six exchange values (letter O), and the diet totals for the
// current diet.
#include <string>
#include <vector>

#include "common/common_area.h"
#include "common/runner.h"
#include "diet/data/diet_model.h"
#include "diet/data/diet_state.h"
#include "sort/scope_foods.h"

namespace dietrix::sort {

enum class TableKind { NutrientValues, FoodExchanges };

void runFoodValueTable(Session& session, diet::DietState& state, TableKind kind);

// The table's columns: value slots (nutrient values) or exchange groups 1-6.
struct TableColumns {
    TableKind kind = TableKind::NutrientValues;
    std::vector<int> columns;
    double exchangeStep = 0.1;
    int width() const { return kind == TableKind::NutrientValues ? 8 : 7; }
};

std::string tableColumnHeading(const TableColumns& t, const Tier1& names, const Tier2& config);
std::string tableLine(const TableColumns& t, const FoodValues& food);
// The two total lines of the current diet.
std::string tableTotalRule(const TableColumns& t);
std::string tableTotalLine(const TableColumns& t, const diet::Diet& diet);

}  // namespace dietrix::sort
