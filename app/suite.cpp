#include "app/suite.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/command_help.h"
#include "app/data_home.h"
#include "app/programs.h"
#include "app/report_command.h"
#include "common/errors.h"
#include "common/exit_status.h"
#include "common/file_layer.h"
#include "common/headless.h"
#include "common/real_terminal.h"
#include "common/runner.h"

namespace dietrix {

namespace {

struct CommandLine {
    Options options;
    std::optional<std::string> keys;
    std::optional<std::string> keysFile;
    std::optional<std::string> dump;
    bool dumpAttrs = false;
    bool dataGiven = false;  // without --data the data directory is chosen (app/data_home.h)
    bool help = false;
    bool version = false;
};

// A real calendar day: the fitness program writes it into the client files as a visit's date.
bool validDate(const std::string& d) {
    if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (d[i] < '0' || d[i] > '9') return false;
    }
    int month = std::stoi(d.substr(0, 2)), day = std::stoi(d.substr(3, 2));
    int year = std::stoi(d.substr(6, 4));
    if (month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Returns an error text for a wrong command line, or "" when it is fine.
std::string parse(const std::vector<std::string>& args, CommandLine& cl) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--data") {
            if (!value(v)) return "--data needs a directory";
            cl.options.dataDir = v;
            cl.dataGiven = true;
        } else if (a == "--today") {
            if (!value(v) || !validDate(v)) return "--today needs a date MM-DD-YYYY";
            cl.options.today = v;
        } else if (a == "--mono") {
            cl.options.monochrome = true;
        } else if (a == "--keys") {
            if (!value(v)) return "--keys needs a key script";
            cl.keys = v;
        } else if (a == "--keys-file") {
            if (!value(v)) return "--keys-file needs a file";
            cl.keysFile = v;
        } else if (a == "--dump") {
            if (!value(v)) return "--dump needs a file or -";
            cl.dump = v;
        } else if (a == "--dump-attrs") {
            cl.dumpAttrs = true;
        } else if (a == "--help" || a == "--version") {
            // Like other programs: the first of them wins over everything after it.
            (a == "--help" ? cl.help : cl.version) = true;
            return "";
        } else {
            return "unknown option " + a;
        }
    }
    if (cl.keys && cl.keysFile) return "--keys and --keys-file cannot be used together";
    if ((cl.dump || cl.dumpAttrs) && !cl.keys && !cl.keysFile) {
        return "--dump goes with --keys or --keys-file";
    }
    return "";
}

}  // namespace

HeadlessResult runHeadless(const Options& options, std::vector<ScriptToken> script,
                           std::ostream* dumpOut, bool dumpAttrs, const std::string& first,
                           const std::function<void(Session&)>& prepare) {
    static const ProgramRegistry registry = suitePrograms();
    HeadlessTerminal terminal(std::move(script), dumpOut, dumpAttrs);
    Session session(terminal, options, registry);
    HeadlessResult r;
    try {
        if (prepare) prepare(session);
        runPrograms(session, first);
    } catch (const ScriptEnded&) {
    } catch (...) {
        Ending ending = endingFor(std::current_exception());
        r.error = ending.message;
        r.status = ending.status;
    }
    terminal.finalDump(session.ui.screen);
    r.screen = session.ui.screen;
    r.beeps = terminal.beeps();
    r.tokensLeft = terminal.tokensLeft();
    return r;
}

int runSuiteMain(const std::vector<std::string>& args, const std::string& programDir,
                 std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "report") {
        return runReportCommand(std::vector<std::string>(args.begin() + 1, args.end()), programDir,
                                out, err, &out == &std::cout && ::isatty(STDOUT_FILENO));
    }
    CommandLine cl;
    if (std::string problem = parse(args, cl); !problem.empty()) {
        err << "dietrix: " << problem << "\n" << usageText();
        return 1;
    }
    if (cl.help || cl.version) {
        out << (cl.help ? helpText() : versionText());
        return 0;
    }
    cl.options.programDir = programDir;
    // Chosen only once the command line is known to be right, so a wrong one makes nothing.
    auto chooseData = [&]() -> bool {
        if (cl.dataGiven) return true;
        try {
            DataDirectoryChoice choice =
                chooseDataDirectory(".", programDir, processDataHomeEnvironment());
            for (const std::string& note : choice.notes) err << "dietrix: " << note << "\n";
            cl.options.dataDir = choice.dir;
            return true;
        } catch (const DataFileError& e) {
            err << "dietrix: " << e.what() << "\n";
            return false;
        }
    };
    if (cl.keys || cl.keysFile) {
        std::string script;
        if (cl.keysFile) {
            try {
                script = readFileBounded(*cl.keysFile, file_limit::kKeysFile);
            } catch (const DataFileError& e) {
                err << "dietrix: " << e.what() << "\n";
                return 1;
            }
        } else {
            script = *cl.keys;
        }
        std::vector<ScriptToken> tokens;
        try {
            tokens = parseKeyScript(script);
        } catch (const ScriptError& e) {
            err << "dietrix: key script: " << e.what() << "\n";
            return 1;
        }
        std::ofstream dumpFile;
        std::ostream* dumpOut = nullptr;
        if (cl.dump) {
            if (*cl.dump == "-") {
                dumpOut = &out;
            } else {
                dumpFile.open(*cl.dump, std::ios::binary | std::ios::trunc);
                if (!dumpFile) {
                    err << "dietrix: " << *cl.dump << ": cannot write the dump file\n";
                    return 1;
                }
                dumpOut = &dumpFile;
            }
        }
        if (!chooseData()) return 2;
        HeadlessResult r = runHeadless(cl.options, std::move(tokens), dumpOut, cl.dumpAttrs);
        if (!r.error.empty()) err << "dietrix: " << r.error << "\n";
        return r.status;
    }

    if (!chooseData()) return 2;
    std::unique_ptr<Terminal> terminal;
    try {
        terminal = openRealTerminal(RealTerminalOptions{cl.options.monochrome});
    } catch (...) {
        Ending ending = endingFor(std::current_exception());
        err << "dietrix: " << ending.message << "\n";
        return ending.status;
    }
    static const ProgramRegistry registry = suitePrograms();
    Session session(*terminal, cl.options, registry);
    std::string fatal;
    int status = 0;
    try {
        runPrograms(session, program::Launcher);
    } catch (...) {
        Ending ending = endingFor(std::current_exception());
        fatal = ending.message;
        status = ending.status;
    }
    terminal.reset();  // the terminal is restored before the error line is written
    if (!fatal.empty()) err << "dietrix: " << fatal << "\n";
    return status;
}

}  // namespace dietrix
