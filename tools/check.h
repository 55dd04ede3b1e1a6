#pragma once
// The check of a data directory: every file the suite needs, whether it is there, whole and
// consistent with the others, reported in words a counsellor understands.
#include <filesystem>
#include <string>
#include <vector>

namespace dietrix::tools {

struct Problem {
    std::string file;
    std::string what;
};

std::vector<Problem> checkDataDirectory(const std::filesystem::path& dir);

// The parts, also used by the build on what it is about to copy.
std::vector<Problem> checkTextFiles(const std::filesystem::path& dir);
std::vector<Problem> checkFoodFiles(const std::filesystem::path& dir);
std::vector<Problem> checkAllowanceFile(const std::filesystem::path& dir);
std::vector<Problem> checkClientFiles(const std::filesystem::path& dir);

}  // namespace dietrix::tools
