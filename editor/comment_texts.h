#pragma once
// Texts a counsellor hands out, kept in the folder texts/ of the data directory and read into the
// comments: UTF-8 or code page 437, one paragraph a line, wrapped to the editor's width.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::editor {

inline constexpr const char* kTextsFolder = "texts";
constexpr std::size_t kTextFileLimit = 64 * 1024;  // far more than the comments can hold

// The text files of texts/ in `dataDir`, by name; none when the folder is missing.
std::vector<std::filesystem::path> listCommentTexts(const std::filesystem::path& dataDir);

// Comment lines of a text: each line of it (UTF-8 when it is valid UTF-8, else code page 437)
// wrapped as the editor wraps, its last piece ended by a paragraph mark when shorter than the
// width. Tabs become blanks and other control characters blanks too.
std::vector<std::string> commentLinesOf(std::string_view fileBytes);

// The same for a file; a file that cannot be read throws with its name and the reason.
std::vector<std::string> readCommentText(const std::filesystem::path& file);

}  // namespace dietrix::editor
