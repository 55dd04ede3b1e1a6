#pragma once
// The files of a complete data directory, and where the readable sources of the generated ones
// live in the source folder.
#include <array>

namespace dietrix::tools {

// Text files copied unchanged from the source folder.
inline constexpr std::array<const char*, 6> kCopiedFiles = {
    "nut$file.usr", "dqnuts.usr", "str$file.usr", "menus", "trimsets", "activity"};

// Optional text files copied unchanged when the source folder has them: the foods' whole
// descriptions and household measures, the F1 help texts and the installation's settings.
inline constexpr std::array<const char*, 4> kOptionalCopiedFiles = {"descriptions", "measures",
                                                                    "help", "settings"};

// Optional folder of comment texts, copied file by file.
inline constexpr const char* kTextsFolder = "texts";

// Optional readable source of the client files (the demo data directory ships none).
inline constexpr const char* kClientSourceName = "clients.tsv";

}  // namespace dietrix::tools
