// The client save, which waits for the disk: its processor time is mostly the kernel's work for
// the fsyncs, so user and system time stand apart, and the wall time (the wait for the disk
// included) beside them. Also the wall time of a whole process from its start to the program
// selection menu.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "fitness/data/client_files.h"

extern char** environ;

namespace dietrix::bench {

namespace {

const char* kSection = "Client save: user and system processor time, wall time with the fsync wait";
const char* kStartSection = "Start-up of the process (wall time)";

void addRows(TableReporter& table, const std::string& what, const std::string& column,
             const Times& t) {
    table.add(kSection, what + ": user", column, t.userNs);
    table.add(kSection, what + ": system", column, t.systemNs);
    table.add(kSection, what + ": wall", column, t.wallNs);
}

// A client with every field and the most visits a client holds.
fitness::Client fullClient() {
    fitness::Client c = fitness::newClient();
    c.number = 1;
    const char* fields[] = {"10-01-90", "Jane Doe", "F",  "35",   "64",  "180", "160",
                            "1880",     "1750",     "55", "2914", "120", "400"};
    for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[k - 1];
    for (int v = 0; v < fitness::kMaxVisits; ++v) {
        fitness::appendVisit(c, 180 - 0.5 * v, "10-01-90");
    }
    return c;
}

}  // namespace

void addClientSaveTimes(TableReporter& table, const DataBase& demo) {
    constexpr int kRuns = 30;
    {
        ScratchDir dir("client-save");
        copyDataDir(demo.dir, dir.path());
        const fitness::Client c = fullClient();
        fitness::saveClient(dir.path(), c, fitness::ClientMode::Create);
        const Times t = timed(
            kRuns, [&](int) { fitness::saveClient(dir.path(), c, fitness::ClientMode::Change); });
        addRows(table, "client save, 50 visits", demo.label, t);
    }
}

void addProcessStartTimes(TableReporter& table, const std::vector<DataBase>& dataBases) {
    constexpr int kRuns = 20;
    const std::string program = std::string(DIETRIX_BUILD_DIR) + "/dietrix";
    for (const DataBase& d : {dataBases.front(), dataBases.back()}) {
        ScratchDir dir("process");
        copyDataDir(d.dir, dir.path());
        const std::string data = dir.path().string();
        // Headless, with no keys: the run ends at the first wait for a key, on the selection menu.
        const char* argv[] = {program.c_str(), "--data", data.c_str(), "--keys", "", nullptr};
        double best = 1e18;
        for (int k = 0; k < kRuns; ++k) {
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr,
                              const_cast<char* const*>(argv), environ) != 0) {
                throw std::runtime_error(program + ": cannot be started");
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            const auto end = std::chrono::steady_clock::now();
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                throw std::runtime_error(program + " ended with status " + std::to_string(status));
            }
            best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count());
        }
        table.add(kStartSection, "process start to the selection menu and exit, least of 20",
                  d.label, best);
    }
}

}  // namespace dietrix::bench
