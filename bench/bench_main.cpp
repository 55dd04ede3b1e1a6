// dietrix-bench: the benchmarks over the demo data and over synthetic data bases of growing size
// (the largest fills the whole item range), and the processor time of every key of the tour, as
// one table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "bench/tour.h"
#include "bench/tour_run.h"
#include "common/memory.h"

namespace fs = std::filesystem;
using namespace dietrix;
using namespace dietrix::bench;

namespace {

constexpr int kTourRuns = 5;  // each key's time is the least of these runs
const char* kTourSection = "Keys of the tour, slowest key of each screen";

struct SlowestKey {
    double ns = 0;
    int key = -1;
};

// The tour on a fresh copy of `d` each time; the least time of every key over the runs.
std::vector<double> tourKeyTimes(const Tour& tour, const DataBase& d, double& startupNs) {
    std::vector<double> best(tour.keyCount(), std::numeric_limits<double>::max());
    startupNs = std::numeric_limits<double>::max();
    for (int run = 0; run < kTourRuns; ++run) {
        ScratchDir dir("tour");
        copyDataDir(d.dir, dir.path());
        TourRecord r = runTour(tour, dir.path());
        if (std::vector<std::string> problems = tourProblems(tour, r); !problems.empty()) {
            throw std::runtime_error("the tour went astray on " + d.label + ": " + problems[0]);
        }
        startupNs = std::min(startupNs, static_cast<double>(r.startupNs));
        for (int k = 0; k < tour.keyCount(); ++k) {
            best[k] = std::min(best[k], static_cast<double>(r.keyNs[k]));
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemory();  // as the suite's own main does
    benchmark::Initialize(&argc, argv);
    try {
        const fs::path demo = fs::path(DIETRIX_BUILD_DIR) / "demo";
        std::vector<DataBase> dataBases = {{"demo", demo, 0}};
        std::vector<std::unique_ptr<ScratchDir>> dirs;
        for (int count : {2500, 5000, kLargestDataBase - 1}) {
            dirs.push_back(std::make_unique<ScratchDir>("synthetic-" + std::to_string(count)));
            makeSyntheticDataDir(demo, dirs.back()->path(), count);
            dataBases.push_back({std::to_string(count), dirs.back()->path(), count});
        }
        std::vector<std::string> columns;
        for (const DataBase& d : dataBases) columns.push_back(d.label);
        TableReporter table(columns, "5000", std::to_string(kLargestDataBase - 1));

        registerDataBenchmarks(dataBases);
        registerScreenBenchmarks(dataBases);
        registerReportBenchmarks(dataBases.front());
        registerStoredDietBenchmarks(dataBases);
        registerClientSessionBenchmarks(dataBases);
        benchmark::RunSpecifiedBenchmarks(&table);
        addStoredDietWallTimes(table, dataBases.front());
        addFoodSaveTimes(table, dataBases);
        addClientSaveTimes(table, dataBases.front());
        addProcessStartTimes(table, dataBases);

        // The tour needs the demo's item numbers and names: it runs on the demo and on the
        // data base that fills the whole range.
        const Tour tour = loadTour(defaultTourFile());
        std::vector<std::string> notes;
        for (const DataBase& d : {dataBases.front(), dataBases.back()}) {
            double startupNs = 0;
            std::vector<double> times = tourKeyTimes(tour, d, startupNs);
            std::vector<SlowestKey> slowest(tour.screens.size());
            SlowestKey overall;
            double sum = 0;
            for (int k = 0; k < tour.keyCount(); ++k) {
                SlowestKey& s = slowest[tour.screenOf(k)];
                if (times[k] > s.ns) s = {times[k], k};
                if (times[k] > overall.ns) overall = {times[k], k};
                sum += times[k];
            }
            table.add(kTourSection, "start-up to the first menu", d.label, startupNs);
            for (size_t s = 0; s < tour.screens.size(); ++s) {
                table.add(kTourSection, tour.screens[s], d.label, slowest[s].ns);
            }
            table.add(kTourSection, "every key, mean", d.label, sum / tour.keyCount());
            char line[200];
            std::snprintf(line, sizeof line,
                          "slowest key on %s: key %d of %d (%s: \"%s\"), %.0f us", d.label.c_str(),
                          overall.key + 1, tour.keyCount(),
                          tour.steps[tour.keyStep[overall.key]].screen.c_str(),
                          tour.steps[tour.keyStep[overall.key]].keys.c_str(), overall.ns / 1000);
            notes.push_back(line);
        }
        table.print();
        for (const std::string& n : notes) std::printf("%s\n", n.c_str());
    } catch (const std::exception& e) {
        std::cerr << "dietrix-bench: " << e.what() << "\n";
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
