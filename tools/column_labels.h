#pragma once
// Column labels for the readable sources, taken from the configuration files of a data directory
// where they are there (nutrient abbreviations and units, exchange group names).
#include <filesystem>

#include "tools/food_source.h"

namespace dietrix::tools {

// Falls back to "slot N" and "exchange N" for whatever the directory does not supply.
ColumnLabels columnLabelsFor(const std::filesystem::path& dir);

}  // namespace dietrix::tools
