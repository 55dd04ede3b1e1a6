#pragma once
// `dietrix-data build SRC OUT`: the data directory made from the readable sources.
#include <filesystem>
#include <string>

namespace dietrix::tools {

struct BuildSummary {
    int foods = 0;
    int allowanceSets = 0;
    int clients = 0;
    int copiedFiles = 0;
};

// Reads and checks every source first and writes only when all of them are sound, each file
// through a temporary file; any problem is a DataFileError naming the source file.
BuildSummary buildDataDirectory(const std::filesystem::path& src, const std::filesystem::path& out);

}  // namespace dietrix::tools
