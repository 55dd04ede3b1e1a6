#pragma once
// The command line of dietrix-data. main() only hands its arguments here, so that the tests can
// run every command in-process.
#include <ostream>
#include <string>
#include <vector>

namespace dietrix::tools {

// Exit status: 0 done (check: nothing wrong), 1 wrong command line, 2 a data file is missing,
// unreadable or wrong (check: problems found).
int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dietrix::tools
