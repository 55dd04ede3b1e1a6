#pragma once
// The command line and the run of the whole suite, apart from main() so that tests run it
// in-process.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/headless.h"
#include "common/runner.h"

namespace dietrix {

// Runs the suite with these arguments (without the program name). `programDir` is where the
// suite's executables live. Returns the exit status: 0 normal end or script used up, 1 wrong
// command line, 2 a data file missing or unreadable (or a program that is not available).
int runSuiteMain(const std::vector<std::string>& args, const std::string& programDir,
                 std::ostream& out, std::ostream& err);

struct HeadlessResult {
    int status = 0;     // as the exit status above
    std::string error;  // the error line without "dietrix: "
    Screen screen;      // the screen at the end
    int beeps = 0;
    int tokensLeft = 0;  // script tokens not used when the suite ended
};

// Runs the suite headless from program `first`; `prepare` may set up the common area first.
HeadlessResult runHeadless(const Options& options, std::vector<ScriptToken> script,
                           std::ostream* dumpOut, bool dumpAttrs,
                           const std::string& first = program::Launcher,
                           const std::function<void(Session&)>& prepare = nullptr);

}  // namespace dietrix
