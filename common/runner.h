#pragma once
// The programs of the suite and the hand-over between them. A program is a function that runs
// until it hands over: it returns the name of the program to start next ("" ends the suite). The
// runner applies the tier rule: the receiver keeps every tier that both it and the sender hold
// and finds every further tier of its own empty.
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "common/common_area.h"
#include "common/handovers.h"
#include "common/ui.h"

namespace dietrix {

struct Options {
    std::filesystem::path dataDir = ".";
    std::filesystem::path programDir;  // where the suite's own executables are
    std::string today;                 // "MM-DD-YYYY"; empty means the system date
    bool monochrome = false;
};

struct Session;
using ProgramFn = std::function<std::string(Session&)>;

struct Program {
    std::string name;  // "dqintro", "dqprog", ...
    int tiers = 1;     // the program holds tiers 1..tiers
    ProgramFn run;
};

class ProgramRegistry {
  public:
    void add(Program program) { programs_[program.name] = std::move(program); }
    const Program* find(const std::string& name) const {
        auto it = programs_.find(name);
        return it == programs_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Program> programs_;
};

// A hand-over to a program that is not part of this build.
class ProgramNotAvailable : public std::runtime_error {
  public:
    explicit ProgramNotAvailable(const std::string& name)
        : std::runtime_error(name + ": program not available"), name_(name) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

struct Session {
    Session(Terminal& terminal, Options opts, const ProgramRegistry& registry)
        : options(std::move(opts)),
          ui(terminal, area.tier1.colours, options.monochrome),
          programs(&registry) {
        ui.setHelpFile(options.dataDir / "help");
    }

    Options options;
    CommonArea area;
    Ui ui;
    const ProgramRegistry* programs;

    // A data file of the data directory.
    std::filesystem::path file(const std::string& name) const { return options.dataDir / name; }
    // Today's date as "MM-DD-YYYY": the fixed date of the options, else the system clock.
    std::string today() const;
    bool hasProgram(const std::string& name) const { return programs->find(name) != nullptr; }
};

// Runs programs from `first` on until one returns "" (end of the suite).
void runPrograms(Session& session, const std::string& first);

// The system date as "MM-DD-YYYY".
std::string systemDate();

}  // namespace dietrix
