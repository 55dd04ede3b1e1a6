// dietrix-bench-keys --data DIR [--runs N] [SCREEN...]: the processor time of every key of the
// tour on a fresh copy of DIR, the least of N runs (5 by default), one line a key; only the keys
// of the named screens when any are given. For finding which key of a screen is slow, and how
// much the first use of something in the process adds to it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "bench/synthetic_data.h"
#include "bench/tour.h"
#include "bench/tour_run.h"
#include "common/memory.h"

using namespace dietrix;
using namespace dietrix::bench;

int main(int argc, char** argv) {
    keepFreedMemory();  // as the suite's own main does
    std::filesystem::path data;
    int runs = 5;
    std::vector<std::string> screens;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--data" && k + 1 < argc) {
            data = argv[++k];
        } else if (a == "--runs" && k + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++k]));
        } else {
            screens.push_back(a);
        }
    }
    if (data.empty()) {
        std::cerr << "usage: dietrix-bench-keys --data DIR [--runs N] [SCREEN...]\n";
        return 1;
    }
    try {
        const Tour tour = loadTour(defaultTourFile());
        std::vector<double> best(tour.keyCount(), std::numeric_limits<double>::max());
        for (int run = 0; run < runs; ++run) {
            ScratchDir dir("keys");
            copyDataDir(data, dir.path());
            TourRecord r = runTour(tour, dir.path());
            if (std::vector<std::string> problems = tourProblems(tour, r); !problems.empty()) {
                std::cerr << "dietrix-bench-keys: the tour went astray: " << problems[0] << "\n";
                return 1;
            }
            for (int k = 0; k < tour.keyCount(); ++k) {
                best[k] = std::min(best[k], static_cast<double>(r.keyNs[k]));
            }
        }
        int inStep = 0;
        for (int k = 0; k < tour.keyCount(); ++k) {
            inStep = k > 0 && tour.keyStep[k] == tour.keyStep[k - 1] ? inStep + 1 : 1;
            const TourStep& step = tour.steps[tour.keyStep[k]];
            if (!screens.empty() &&
                std::find(screens.begin(), screens.end(), step.screen) == screens.end()) {
                continue;
            }
            std::printf("key %4d  step %3d key %2d  %9.1f us  %s: %s\n", k + 1, tour.keyStep[k] + 1,
                        inStep, best[k] / 1000, step.screen.c_str(), step.keys.c_str());
        }
    } catch (const std::exception& e) {
        std::cerr << "dietrix-bench-keys: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
