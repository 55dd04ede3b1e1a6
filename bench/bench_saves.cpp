// The saves of client files and allowance sets, which wait for the disk: their processor time is
// mostly the kernel's work for the commit, so user and system time stand apart, and the wall time
// (the wait for the disk included) beside them. Each row is one key's save, done as its screen
// does it. Also the wall time of a whole process from its start to the program selection menu.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "common/file_layer.h"
#include "dbedit/allowance_sets.h"
#include "fitness/data/client_files.h"
#include "fitness/data/saved_selections.h"

extern char** environ;

namespace dietrix::bench {

namespace fs = std::filesystem;

namespace {

const char* kSection =
    "Saves of client files and allowance sets: user and system processor time, wall time with the "
    "fsync wait";
const char* kStartSection = "Start-up of the process (wall time)";

void addRows(TableReporter& table, const std::string& what, const std::string& column,
             const Times& t) {
    table.add(kSection, what + ": user", column, t.userNs);
    table.add(kSection, what + ": system", column, t.systemNs);
    table.add(kSection, what + ": wall", column, t.wallNs);
}

// The times of `run` alone where each call needs `prepare` first: the times of both less those of
// `prepare` alone, each over a batch of calls, since the kernel's split of the processor time
// between user and system is sampled at its clock ticks and settles only over many calls.
template <typename Prepare, typename Run>
Times timedAfter(int runs, Prepare&& prepare, Run&& run) {
    const Times both = timed(runs, [&](int k) {
        prepare(k);
        run(k);
    });
    const Times alone = timed(runs, prepare);
    return Times{both.userNs - alone.userNs, both.systemNs - alone.systemNs,
                 both.wallNs - alone.wallNs};
}

// A client with every field and `visits` visits.
fitness::Client fullClient(int number, int visits) {
    fitness::Client c = fitness::newClient();
    c.number = number;
    const char* fields[] = {"10-01-90", "Jane Doe", "F",  "35",   "64",  "180", "160",
                            "1880",     "1750",     "55", "2914", "120", "400"};
    for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[k - 1];
    for (int v = 0; v < visits; ++v) fitness::appendVisit(c, 180 - 0.5 * v, "10-01-90");
    return c;
}

void writePlain(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

void addClientSaveTimes(TableReporter& table, const DataBase& demo) {
    // Enough runs for the split between user and system time to settle.
    constexpr int kRuns = 200;
    constexpr int kClients = 10;
    const std::string& column = demo.label;
    ScratchDir dir("client-save");
    copyDataDir(demo.dir, dir.path());
    const fs::path& d = dir.path();
    using fitness::ClientMode;
    // Ten clients of 20 visits stand in the files; each row saves as its key does.
    std::vector<fitness::Client> clients;
    for (int n = 1; n <= kClients; ++n) {
        clients.push_back(fullClient(n, 20));
        fitness::saveClient(d, clients.back(), ClientMode::Create);
    }
    auto client = [&](int k) -> fitness::Client& { return clients[k % kClients]; };

    addRows(table, "client data, a new client (F10)", column, timed(kRuns, [&](int k) {
                fitness::saveClient(d, fullClient(kClients + 1 + k, 1), ClientMode::Create);
            }));
    addRows(table, "client data, a changed client (F10)", column, timed(kRuns, [&](int k) {
                fitness::Client& c = client(k);
                c.field(2) = k / kClients % 2 ? "Jane Roe" : "Jane Doe";
                fitness::saveClientRecord(d, c);
            }));
    addRows(table, "update menu, a visit added", column, timed(kRuns, [&](int k) {
                fitness::appendVisit(client(k), 150, "10-02-90");
                fitness::saveClient(d, client(k), ClientMode::Add);
            }));
    addRows(table, "visit change", column, timed(kRuns, [&](int k) {
                fitness::changeVisit(client(k), 3, k / kClients % 2 ? 151 : 152, "10-03-90");
                fitness::saveClient(d, client(k), ClientMode::Add);
            }));
    addRows(table, "visit delete", column, timed(kRuns, [&](int k) {
                fitness::removeVisit(client(k), 2);
                fitness::saveClient(d, client(k), ClientMode::Add);
            }));
    // The clients the first row made, one at a time.
    addRows(table, "client delete", column,
            timed(kRuns, [&](int k) { fitness::deleteClient(d, kClients + 1 + k); }));

    // Each deletion of every client finds the ten clients and a saved selection in the files,
    // put there by plain writes whose own time is taken off.
    std::vector<std::pair<fs::path, std::string>> full;
    for (const char* f : {fitness::kClientFile, fitness::kWeightsFile, fitness::kDatesFile})
        full.emplace_back(d / f, readFileBounded(d / f, file_limit::kRecordFile));
    full.emplace_back(d / fitness::kSelectionsFile, fitness::selectionsText({{1, {"Sleeping"}}}));
    auto refill = [&](int) {
        for (const auto& [file, bytes] : full) writePlain(file, bytes);
    };
    addRows(table, "delete every client (K)", column,
            timedAfter(kRuns, refill, [&](int) { fitness::deleteAllClients(d); }));

    // The allowance sets screen commits the whole file of sets after each change.
    std::vector<diet::AllowanceRecord> sets = dbedit::readAllowanceSets(d);
    addRows(table, "allowance sets, a changed set", column, timed(kRuns, [&](int k) {
                sets[0].words[1] = static_cast<std::int16_t>(2000 + k % 2);
                dbedit::commitAllowanceSets(d, sets);
            }));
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
