#pragma once
// The charts of goal-oriented measures that the graphic analysis draws over its bar area:
// COMPONENTS (energy shares against their goals), FAT PROFILE (fat and its kinds) and RATIOS (the
// configured nutrient ratios against those of the allowance), written line by line to the report
// channel, the screen console.
#include <string>

#include "common/runner.h"
#include "diet/data/derived_measures.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

enum class ChartKind { Components, FatProfile, Ratios };

// Clears rows 4-18 inside the frame and writes the chart from row 2 on, for the current values
// and the display mode. `basis` decides which amounts are "No Data".
void drawNutrientChart(Session& session, DietState& state, ChartKind kind, const CountBasis& basis);

// The chart number format: "##.###" below 99.9995, "######" below 999900, else "#######"; a
// negative value gives `missingText`; a number too wide for seven places fills them with "*".
std::string chartNumber(double v, const std::string& missingText);

}  // namespace dietrix::diet
