// dietrix-bench-data FROM TO [COUNT]: a copy of the data directory FROM in TO whose food data
// base holds COUNT synthetic foods (2026, the whole item range, by default).
#include <cstdlib>
#include <iostream>

#include "bench/synthetic_data.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: dietrix-bench-data FROM TO [COUNT]\n";
        return 1;
    }
    int count = argc == 4 ? std::atoi(argv[3]) : dietrix::bench::kFullItemRange;
    try {
        dietrix::bench::makeSyntheticDataDir(argv[1], argv[2], count);
    } catch (const std::exception& e) {
        std::cerr << "dietrix-bench-data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
