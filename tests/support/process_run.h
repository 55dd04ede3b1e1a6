#pragma once
// A program of the build run as a process of its own, for the tests that must kill it or load a
// library into it.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace dietrix::test {

struct ProcessRun {
    int status = 0;  // the wait status
    std::string out;
};

// Runs `args` (the program's path first) with `extraEnv` added to this process's environment;
// when `killAfter` is given, the program is killed with SIGKILL that long after it starts.
ProcessRun runProgram(const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv,
                      std::optional<std::chrono::microseconds> killAfter = std::nullopt);

// Whether the run ended by SIGKILL.
bool killed(const ProcessRun& r);

}  // namespace dietrix::test
