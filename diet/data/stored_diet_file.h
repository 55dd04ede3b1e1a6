#pragma once
// The file operations of the stored diets, over the file layer: a bounded read that refuses
// anything but a regular file, and a write that leaves the old file or the new one whatever
// happens. Errors name the file by its name in diets/.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace dietrix::diet {

// 0600, or 0660 when the data directory is group-writable (a shared practice directory).
mode_t storedDietFileMode(const std::filesystem::path& dataDir);

// The bytes of `file`; throws a one-line reason naming the file for a missing, non-regular or
// too large file.
std::string readStoredDietBytes(const std::filesystem::path& file, std::size_t limit);

// A temporary file in the same folder, synced, renamed over `file`, the folder synced. Throws
// with the file's name and the system's reason; no temporary file is left behind.
void writeStoredDietBytes(const std::filesystem::path& file, std::string_view bytes, mode_t mode);

// Creates the folder when it is missing, with the execute bits that go with `fileMode`.
void makeStoredDietFolder(const std::filesystem::path& folder, mode_t fileMode);

}  // namespace dietrix::diet
