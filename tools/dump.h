#pragma once
// `dietrix-data dump FILE`: a binary data file written back as its readable source.
#include <filesystem>
#include <optional>
#include <string>

namespace dietrix::tools {

enum class FileKind { Foods, Allowances, Clients, FoodTexts };

// The kind a file name stands for: "demovals", "rda3vals", "trim1"/"trim2"/"trim3",
// "descriptions" or "measures" (also with a suffix such as "demovals.bak"); nothing when the name
// says nothing.
std::optional<FileKind> kindOfFileName(const std::string& fileName);

// The readable text of `file`. A food file needs the index "fd" beside it, which numbers its
// records; column labels come from the configuration files beside it where they are there. Client
// files are dumped together from the three files beside `file`. The descriptions or measures of a
// data directory are written with the lines of the foods of its base only (with "fd" beside
// them): the lines of deleted foods and the void lines are left out, so that a build of the dump
// gives no food the texts of another. Errors are DataFileErrors.
std::string dumpFile(const std::filesystem::path& file, FileKind kind);

}  // namespace dietrix::tools
