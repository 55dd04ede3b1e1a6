#pragma once
// Writing a generated file whole: to a temporary file beside it, then renamed over the old one,
// so that a failed build never leaves a half-written data file behind.
#include <filesystem>
#include <string>

namespace dietrix::tools {

// A failure is a DataFileError naming the file.
void writeFileAtomically(const std::filesystem::path& path, const std::string& content);

// The whole content of a file; a missing or unreadable one is a DataFileError naming it as
// `shownName` (the path as the user gave it).
std::string readFileBytes(const std::filesystem::path& path, const std::string& shownName);

}  // namespace dietrix::tools
