#pragma once
// The files of a complete data directory, and where the readable sources of the generated ones
// live in the source folder.
#include <array>

namespace dietrix::tools {

// Text files copied unchanged from the source folder.
inline constexpr std::array<const char*, 6> kCopiedFiles = {
    "nut$file.usr", "dqnuts.usr", "str$file.usr", "menus", "trimsets", "activity"};

// Text files copied unchanged when the source folder holds them: the F1 help texts.
inline constexpr std::array<const char*, 1> kOptionalCopiedFiles = {"help"};

// Optional readable source of the client files (the demo data directory ships none).
inline constexpr const char* kClientSourceName = "clients.tsv";

}  // namespace dietrix::tools
