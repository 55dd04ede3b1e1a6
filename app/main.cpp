#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/suite.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    std::string programDir = ec ? std::string() : self.parent_path().string();
    return dietrix::runSuiteMain(args, programDir, std::cout, std::cerr);
}
