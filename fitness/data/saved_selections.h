#pragma once
// "trimacts": the activities selected for each client on the weekly activity schedule, kept with
// the client files and committed in their file set. A text file, one selection a line: the
// client number, a tab, the activity's name as the activity file spells it. Lines that are
// empty or begin with "#" are not read. Optional: a data directory without it has no saved
// selections.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::fitness {

extern const char* const kSelectionsFile;  // "trimacts"

// Client number -> the names of its selected activities, in the order saved. A name holding a
// line end is not written.
using SavedSelections = std::map<int, std::vector<std::string>>;

// A line that is not a client number (1-32767), a tab and a name is a DataFileError naming the
// file and the line.
SavedSelections parseSelections(std::string_view content);
std::string selectionsText(const SavedSelections& selections);

}  // namespace dietrix::fitness
