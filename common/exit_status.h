#pragma once
// How the suite and its data tool end on an error: every exception that reaches the top of a run
// is turned into an exit status and the one line for standard error here, so that no path ends
// otherwise.
//
//   1  a wrong command line, or nothing to run on (StartError, a key script that cannot be read)
//   2  a data file missing, unreadable or unwritable (a file system error too); a program that
//      is not available
//   3  an internal error of the suite (a fault, reported rather than a crash)
#include <exception>
#include <string>

namespace dietrix {

struct Ending {
    int status = 0;
    std::string message;  // without "dietrix: "
};

inline constexpr int kExitWrongCommandLine = 1;
inline constexpr int kExitDataFile = 2;
inline constexpr int kExitInternalError = 3;

// The ending for the exception `error` (the one being handled, from std::current_exception()).
Ending endingFor(std::exception_ptr error);

}  // namespace dietrix
