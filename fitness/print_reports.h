#pragma once
// The fitness program's printed reports: the whole client report (from the progress graph) and
// the kcal requirements report; each returns the line that says where the report went.
#include <string>

#include "fitness/fitness_state.h"

namespace dietrix::fitness {

std::string printClientReport(const FitnessState& state, int width);
std::string printKcalReport(const FitnessState& state, int width);

// Waits for a key on a report screen; P writes the report with `print` and shows its line on
// row 25, and the screen stays for the next key. Returns the first other key.
Key waitPrintingOnP(Ui& ui, const std::function<std::string()>& print);

}  // namespace dietrix::fitness
