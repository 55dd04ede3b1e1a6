#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/memory.h"
#include "app/suite.h"

int main(int argc, char** argv) {
    dietrix::keepFreedMemory();
    // Whatever a run throws ends here with its status and one line, never as an abort.
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        std::error_code ec;
        std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
        std::string programDir = ec ? std::string() : self.parent_path().string();
        return dietrix::runSuiteMain(args, programDir, std::cout, std::cerr);
    } catch (...) {
        dietrix::Ending ending = dietrix::endingFor(std::current_exception());
        std::cerr << "dietrix: " << ending.message << "\n";
        return ending.status;
    }
}
