// dietrix-data: the installation's data tool (build, dump, check, import).
#include <iostream>
#include <string>
#include <vector>

#include "tools/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return dietrix::tools::runDataTool(args, std::cout, std::cerr);
}
