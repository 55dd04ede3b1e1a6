#pragma once
// The "menus" file: the titles of the expanded menu's entries and columns.
#include <filesystem>

#include "diet/data/diet_state.h"

namespace dietrix::diet {

inline constexpr const char* kMenusFileName = "menus";
constexpr int kMenuItems = 36;  // 30 entry titles, then 6 column titles

// Reads "menus" from `dir`: the entry titles column by column (6, 6, 5, 5, 4, 4), then the six
// column titles. A missing file or one with fewer than 36 items is a DataFileError.
MenuTable readMenusFile(const std::filesystem::path& dir);

}  // namespace dietrix::diet
