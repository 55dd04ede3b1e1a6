#pragma once
// `dietrix-data upgrade DIR [--from SHIPPED]`: a data directory made by an earlier release takes
// the food data base and the allowance sets of the new one, keeping what the counsellor made.
//
// A record of DIR (a food, an allowance set) is the shipped one when its bytes are those of a
// record that this or an earlier release shipped (the file "shipped" of the new data lists them
// all by hash; for a food, under the same item number). Every other record was added or changed
// with the data base editor, and is kept: a food under its item number (in place of the new
// shipped food of that number, if any), a set in place of the new shipped set of the same name,
// or after the shipped sets. Shipped foods that the new release no longer has are left out. The
// descriptions and measures follow the foods: the new release's, and the directory's own lines
// for the foods it keeps. Everything is written as one commit of the food file set, so a failure
// leaves the directory as it was.
#include <filesystem>
#include <string>
#include <vector>

namespace dietrix::tools {

// The lines that say what changed. Throws DataFileError (a missing or bad file of either
// directory, too many foods or sets) before anything is written, or FileWriteError.
std::vector<std::string> upgradeDataDirectory(const std::filesystem::path& dir,
                                              const std::filesystem::path& shipped);

}  // namespace dietrix::tools
