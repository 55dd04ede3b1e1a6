#pragma once
// What the benchmarks share: the data bases they run over, a terminal that takes its keys from a
// list that can be refilled, and a diet program session with a full diet.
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
// The wall time of a save of a stored diet, its fsync wait included, as a row of the table.
void addStoredDietWallTimes(TableReporter& table, const DataBase& dataBase);
// The processor times (user, system) and the wall time of the data base editor's save.
void addFoodSaveTimes(TableReporter& table, const std::vector<DataBase>& dataBases);
// The client save: user and system processor time apart, and the wall time with the fsync wait.
void addClientSaveTimes(TableReporter& table, const DataBase& demo);
// The wall time of a whole process from its start to the program selection menu.
void addProcessStartTimes(TableReporter& table, const std::vector<DataBase>& dataBases);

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
