#pragma once
// `dietrix report`: the report of a stored diet or of a client, written without the screens.
#include <iosfwd>
#include <string>
#include <vector>

namespace dietrix {

extern const char* const kReportUsage;

// The arguments after "report". Exit status 0 written, 1 wrong command line, 2 a diet or client
// that is not there, a data file that cannot be read, or an output that cannot be written.
// `stdoutIsTerminal` refuses a PDF to the terminal.
// Without --data the data directory is chosen as for the suite (`programDir` is where the
// executable is).
int runReportCommand(const std::vector<std::string>& args, const std::string& programDir,
                     std::ostream& out, std::ostream& err, bool stdoutIsTerminal);

}  // namespace dietrix
