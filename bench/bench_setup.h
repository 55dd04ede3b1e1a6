#pragma once
// What the benchmarks share: the data bases they run over, a terminal that takes its keys from a
// list that can be refilled, and a diet program session with a full diet.
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/runner.h"
#include "common/terminal.h"
#include "diet/data/diet_state.h"

namespace dietrix::bench {

struct DataBase {
    std::string label;  // the column of the table
    std::filesystem::path dir;
    int foods = 0;
};

void registerDataBenchmarks(const std::vector<DataBase>& dataBases);
void registerScreenBenchmarks(const std::vector<DataBase>& dataBases);
void registerReportBenchmarks(const DataBase& demo);
void registerStoredDietBenchmarks(const std::vector<DataBase>& dataBases);
void registerClientSessionBenchmarks(const std::vector<DataBase>& dataBases);
class TableReporter;
// The user and system time of a save of a stored diet with its saved mark, and its wall time with
// the fsync wait, as rows of the table.
void addStoredDietWallTimes(TableReporter& table, const DataBase& dataBase);
// The processor times (user, system) and the wall time of the data base editor's save.
void addFoodSaveTimes(TableReporter& table, const std::vector<DataBase>& dataBases);
// The client save: user and system processor time apart, and the wall time with the fsync wait.
void addClientSaveTimes(TableReporter& table, const DataBase& demo);
// The wall time of a whole process from its start to the program selection menu.
void addProcessStartTimes(TableReporter& table, const std::vector<DataBase>& dataBases);

// The processor time of the user and of the system (this thread's, from getrusage) and the wall
// time of one call of `run`, the mean of `runs` calls, in nanoseconds: for the saves, whose
// processor time is mostly the kernel's work for the fsyncs and whose wall time waits for the
// disk.
struct Times {
    double userNs = 0, systemNs = 0, wallNs = 0;
};

template <typename Run>
Times timed(int runs, Run&& run) {
    auto ns = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_usec) * 1e3;
    };
    rusage before{}, after{};
    ::getrusage(RUSAGE_THREAD, &before);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < runs; ++k) run(k);
    const auto end = std::chrono::steady_clock::now();
    ::getrusage(RUSAGE_THREAD, &after);
    Times t;
    t.userNs = (ns(after.ru_utime) - ns(before.ru_utime)) / runs;
    t.systemNs = (ns(after.ru_stime) - ns(before.ru_stime)) / runs;
    t.wallNs = std::chrono::duration<double, std::nano>(end - start).count() / runs;
    return t;
}

// Keys from a list; when it is used up, a wait for a key ends the run (ScriptEnded).
class ListTerminal : public Terminal {
  public:
    void load(std::vector<Key> keys) {
        keys_ = std::move(keys);
        next_ = 0;
    }
    void present(const Screen& screen) override { shown_ = &screen; }
    Key readKey() override;
    bool keyWaiting() override;
    bool ctrlHeld() override { return false; }
    void beep() override {}

  private:
    std::vector<Key> keys_;
    size_t next_ = 0;
    const Screen* shown_ = nullptr;
};

// A diet program session on `dir` after a first start (configuration, menus, the food data base
// and allowance set 1), with a diet of the 20 foods (the most it holds) spread over the meals.
class DietSession {
  public:
    explicit DietSession(const std::filesystem::path& dir);
    Session& session() { return *session_; }
    diet::DietState& state() { return diet::dietState(session_->area); }
    ListTerminal& terminal() { return terminal_; }

  private:
    ListTerminal terminal_;
    ProgramRegistry registry_;
    std::unique_ptr<Session> session_;
};

}  // namespace dietrix::bench
