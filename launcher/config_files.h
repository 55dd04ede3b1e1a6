#pragma once
// Loading of the configuration into the common area: the three configuration files
// "nut$file.usr", "dqnuts.usr" and "str$file.usr" and the built-in tables.
#include <filesystem>

#include "common/common_area.h"

namespace dietrix::launcher {

// Fills tiers 1 and 2 from the files in `dataDir` and the built-in tables, and sets the colours
// from the colour word (white on black on a monochrome display). A missing or short file is a
// DataFileError naming the file.
void loadConfiguration(CommonArea& area, const std::filesystem::path& dataDir, bool monochrome);

// The built-in tables.
extern const double kScreenConstants[16];
extern const double kGoalConstants[22];

}  // namespace dietrix::launcher
