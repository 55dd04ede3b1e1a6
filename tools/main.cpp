// dietrix-data: the installation's data tool.
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "build") {
        fs::path src = argv[2], out = argv[3];
        fs::create_directories(out);
        for (const auto& e : fs::directory_iterator(src)) {
            if (!e.is_regular_file() || e.path().extension() == ".md") continue;
            fs::copy_file(e.path(), out / e.path().filename(), fs::copy_options::overwrite_existing);
        }
        return 0;
    }
    std::cerr << "usage: dietrix-data build SRC OUT\n";
    return 1;
}
