#pragma once
// The data directory of a run without --data: the current directory when it holds the
// configuration, otherwise the user's own directory under $XDG_DATA_HOME, made on first use from
// the data shipped with the executable. Nothing is ever written beside the executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dietrix {

struct DataHomeEnvironment {
    std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
    std::optional<std::string> home;         // $HOME
};

DataHomeEnvironment processDataHomeEnvironment();

// $XDG_DATA_HOME/dietrix, or $HOME/.local/share/dietrix when XDG_DATA_HOME is unset, empty or
// relative. Throws DataFileError when neither gives an absolute directory.
std::filesystem::path userDataDirectory(const DataHomeEnvironment& env);

// The shipped data of an executable in `programDir`: ../share/dietrix of an installed tree, or
// demo/ beside a build's executable; the first that holds nut$file.usr, or nothing.
std::optional<std::filesystem::path> shippedDataDirectory(const std::filesystem::path& programDir);

struct DataDirectoryChoice {
    std::filesystem::path dir;
    std::optional<std::filesystem::path> madeFrom;  // set when this run made (or completed) it
    std::vector<std::string> notes;  // optional shipped files that could not be added
};

// Chooses the data directory as described above. A user directory without nut$file.usr is made
// (0700, with its missing parents) or completed from the shipped data: files it already holds
// are never replaced, and nut$file.usr comes last, so an interrupted copy is completed by the
// next run. A complete user directory gains the optional shipped files it lacks (help, texts/,
// and the descriptions and measures of the shipped foods it holds), never replacing one; what
// cannot be added is a note. Throws DataFileError naming the directory when it cannot be made.
DataDirectoryChoice chooseDataDirectory(const std::filesystem::path& currentDir,
                                        const std::filesystem::path& programDir,
                                        const DataHomeEnvironment& env);

}  // namespace dietrix
