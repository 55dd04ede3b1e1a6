#pragma once
// The number and name forms that every report builder shares.
#include <string>
#include <vector>

#include "common/common_area.h"

namespace dietrix::reports {

// A value to the precision the analysis screens show: three places below 99.995 (trailing zeros
// left out: "12.345", "38", "0.5"), whole numbers from there on; "" for a negative (missing) value.
std::string valueText(double v);

// A percentage as the screens show it: "83 %".
std::string percentText(double v);

// "03-01-2026" (the suite's date form) as "2026-03-01"; any other text is returned as it is.
std::string isoDate(const std::string& mmddyyyy);

// Trailing blanks removed, code page 437 as UTF-8.
std::string cleanText(const std::string& cp437);

// An element of a configuration list, or `fallback` when the list does not hold it.
double listElement(const std::vector<double>& list, int index, double fallback);

// The value slots of the display list in its order.
std::vector<int> displaySlots(const Tier2& config);

// A slot's name (one trailing "+" removed) and unit, as UTF-8.
std::string slotName(const Tier1& config, int slot);
std::string slotUnit(const Tier1& config, int slot);

}  // namespace dietrix::reports
