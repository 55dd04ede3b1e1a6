// The monkey: drives the whole suite with random keys from fixed seeds. Any crash, sanitizer report
// or hang (a run that takes longer than the alarm) fails it; a data file error on the demo data
// fails it too. Each chunk of keys starts with a prefix that leads to one program or screen, so
// that every part of the suite gets its share; every screen shown while a key is awaited is
// recorded by program and title, and the distinct ones are reported (and listed with --screens).
// Usage: dietrix-monkey --data DIR --seeds 1,2,3 --keys N [--chunk N] [--screens FILE]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/programs.h"
#include "app/suite.h"
#include "common/errors.h"
#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/settings.h"
#include "tests/support/headless_run.h"
#include "tools/check.h"

namespace {

using dietrix::Key;
using dietrix::ScriptToken;

// Keys a counsellor might press, weighted toward the ones that move through the menus.
std::vector<ScriptToken> randomScript(std::mt19937& rng, int count) {
    static const std::string common = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz*.-+ ";
    std::vector<ScriptToken> out;
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < count; ++i) {
        int p = pick(rng);
        ScriptToken t;
        if (p < 45) {
            t.key = Key::ch(static_cast<uint8_t>(common[rng() % common.size()]));
        } else if (p < 60) {
            t.key = Key::ch(dietrix::keycode::Enter);
        } else if (p < 66) {
            t.key = Key::ch(dietrix::keycode::Esc);
        } else if (p < 72) {
            t.key = Key::ch(dietrix::keycode::Backspace);
        } else if (p < 84) {
            static const uint8_t scans[] = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83,
                                            59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
            t.key = Key::ext(scans[rng() % sizeof scans]);
        } else if (p < 88) {
            t.key = Key::ch(static_cast<uint8_t>(1 + rng() % 26), true);
        } else if (p < 92) {
            t.kind = (rng() % 2) ? ScriptToken::CtrlDown : ScriptToken::CtrlUp;
        } else {
            t.key = Key::ch(static_cast<uint8_t>(rng() % 256));
        }
        out.push_back(t);
    }
    return out;
}

// A new client from the launcher.
const std::string kClient = "5AAnn<Enter>F<Enter>40<Enter>70<Enter>150<F10>";

// Where a chunk starts: each program, and the screens that random keys seldom find by themselves.
const std::vector<std::string> kPrefixes = {
    "1",                                                       // diet program, main menu
    "1<Enter>",                                                // the expanded menu
    "12<Enter>",                                               // food entry
    "12<Enter>1<Enter>1<Enter><Enter><Esc><Esc>4",             // graphic analysis of a diet
    "14",                                                      // graphic analysis of an empty diet
    "1<Enter>R",                                               // comments editor
    "1<Enter>R<F9>",                                           // its list of texts
    "122921<Enter><Enter><Esc>9",                              // save a diet
    "122921<Enter><Enter><Esc>9Monkey<Enter><Enter><Enter>8",  // stored diets
    "122921<Enter><Enter><Esc>9Soup<Enter>R2<Enter><Enter><Enter><Enter>D",  // stored recipes
    "1<Enter>T",                                                             // choose client
    "122921<Enter><Enter><Esc>9A<Enter><Enter><Enter>9B<Enter><Enter><Enter><Enter>U",  // combine
    "5",                                                                     // fitness program
    kClient,        // client data screen, then the main menu with a client
    kClient + "C",  // update menu
    kClient + "E",  // kcal requirements report
    kClient + "F",  // weekly activity schedule
    kClient + "G",  // progress report
    "5B",           // client list
    // The fitness screens that change files: visits changed and deleted, the editors, K.
    kClient + "CA150<Enter><Enter><Enter>CB",  // change a visit
    kClient + "CA150<Enter><Enter><Enter>CC",  // delete a visit
    kClient + "H",                             // energy expenditures
    kClient + "F12",                           // select specific activities, then save (3)
    "5I",                                      // activities editor
    "5J",                                      // settings editor
    kClient + "K",                             // delete all client files
    kClient + "KDELETE<Enter>",                // ... done, then a fresh start
    // The food data base editor: its menu, a food form ready to save, a food changed, a delete.
    "6",
    "6A<Enter>MONKEY<Enter><Down><Down><Down><Down><Enter>100<Enter>",
    "6C1<Enter>",
    "6CBUT<Enter>",
    "6D1<Enter>",
    "6S<Enter>",  // allowance sets
    "6S<Down><Enter>V",
};

// The food files as the editor left them: what `dietrix-data check` says of them, or "".
std::string foodFilesProblem(const std::filesystem::path& dir) {
    std::string out;
    for (const auto& p : dietrix::tools::checkFoodFiles(dir)) out += p.file + ": " + p.what + "; ";
    for (const auto& p : dietrix::tools::checkAllowanceFile(dir))
        out += p.file + ": " + p.what + "; ";
    return out;
}

// The fitness program's files as a run left them: every record file whole, every stored client
// decoding with its visits, and the settings, activities and saved selections reading back.
// Returns what is wrong, or "".
std::string fitnessFilesProblem(const std::filesystem::path& dir) {
    namespace fit = dietrix::fitness;
    try {
        const std::pair<const char*, int> records[] = {
            {fit::kClientFile, fit::kClientRecordBytes},
            {fit::kWeightsFile, fit::kWeightsRecordBytes},
            {fit::kDatesFile, fit::kDatesRecordBytes}};
        for (const auto& [name, length] : records) {
            std::error_code ec;
            auto size = std::filesystem::file_size(dir / name, ec);
            if (!ec && size % static_cast<unsigned>(length) != 0)
                return std::string(name) + ": " + std::to_string(size) +
                       " bytes, not whole records";
        }
        for (const fit::ClientListing& l : fit::listClients(dir)) {
            fit::Client c = fit::loadClient(dir, l.number);
            if (c.visitCount() != l.visitCount || c.weightsBytes.size() != 2u * c.visits.size() ||
                c.datesBytes.size() != 4u * c.visits.size())
                return "client " + std::to_string(l.number) + " does not decode whole";
            (void)fit::loadSelectedActivities(dir, l.number);
        }
        (void)fit::readSettings(dir);
        (void)fit::readActivities(dir);
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().filename().string().rfind(".trim", 0) == 0)
                return "a temporary file was left behind: " + e.path().filename().string();
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::vector<ScriptToken> withPrefix(std::vector<ScriptToken> s, std::mt19937& rng) {
    std::vector<ScriptToken> out = dietrix::parseKeyScript(kPrefixes[rng() % kPrefixes.size()]);
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Digits stand for counts, dates and values: a title with "#" in their place names a screen.
std::string titleOf(const dietrix::Screen& screen) {
    std::string t;
    for (int row : {1, 2}) {
        std::string r = dietrix::test::rowText(screen, row);
        size_t a = r.find_first_not_of(" \xB3\xBA\xC4\xCD\xDA\xBF\xC9\xBB");
        size_t b = r.find_last_not_of(" \xB3\xBA\xC4\xCD\xDA\xBF\xC9\xBB");
        r = a == std::string::npos ? "" : r.substr(a, b - a + 1);
        for (char& c : r) {
            if (c >= '0' && c <= '9') c = '#';
        }
        t += (row == 1 ? "" : " | ") + r;
    }
    return t;
}

bool isBoxCell(uint8_t c) {
    return c >= 0xB3 && c <= 0xDA;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What no screen may show: "inf" or "nan" as a word (a number that is none), and on a framed
// screen (all four corners drawn) anything but a frame character or a blank in column 80 (a text
// that ran over the frame). Empty when the screen is sound.
std::string screenFault(const dietrix::Screen& s) {
    using dietrix::kCols;
    using dietrix::kRows;
    for (int r = 1; r <= kRows; ++r) {
        const std::string row = dietrix::test::rowText(s, r);
        for (const char* word : {"inf", "nan"}) {
            for (size_t at = row.find(word); at != std::string::npos; at = row.find(word, at + 1)) {
                if ((at == 0 || !isLetter(row[at - 1])) &&
                    (at + 3 >= row.size() || !isLetter(row[at + 3]))) {
                    return "row " + std::to_string(r) + " shows \"" + word + "\"";
                }
            }
        }
    }
    const bool framed = isBoxCell(s.charAt(1, 1)) && isBoxCell(s.charAt(1, kCols)) &&
                        isBoxCell(s.charAt(kRows, 1)) && isBoxCell(s.charAt(kRows, kCols));
    for (int r = 2; framed && r < kRows; ++r) {
        const uint8_t c = s.charAt(r, kCols);
        if (!isBoxCell(c) && c != ' ')
            return "the frame is written over on row " + std::to_string(r);
    }
    return "";
}

// The headless terminal, recording what each program shows whenever it waits for a key, and the
// first screen that breaks a rule of every screen.
class RecordingTerminal : public dietrix::HeadlessTerminal {
  public:
    RecordingTerminal(std::vector<ScriptToken> script, const std::string& program,
                      std::map<std::string, long>& seen)
        : HeadlessTerminal(std::move(script), nullptr, false), program_(program), seen_(seen) {}
    void present(const dietrix::Screen& screen) override {
        HeadlessTerminal::present(screen);
        ++seen_[program_ + ": " + titleOf(screen)];
        if (fault.empty()) {
            fault = screenFault(screen);
            if (!fault.empty()) {
                std::ostringstream dump;
                dietrix::writeDump(dump, screen, beeps(), false);
                fault = program_ + ": " + fault + ":\n" + dump.str();
            }
        }
    }
    std::string fault;  // with the screen's text

  private:
    const std::string& program_;
    std::map<std::string, long>& seen_;
};

struct RunResult {
    int status = 0;
    std::string error;
    int tokensLeft = 0;
    std::string screenFault;  // the first screen that broke a rule, with its text
};

// One run of the suite from the launcher, as runHeadless does it, with the programs wrapped so
// that the terminal knows which one is running.
RunResult runOnce(const dietrix::Options& o, std::vector<ScriptToken> script,
                  std::map<std::string, long>& seen, std::set<std::string>& programs) {
    static std::string current;
    static const dietrix::ProgramRegistry registry = [] {
        dietrix::ProgramRegistry base = dietrix::suitePrograms(), out;
        for (const char* name : {"dqintro", "dqprog", "dqprog2", "dqwp", "dqtrim", "dqmod"}) {
            const dietrix::Program* p = base.find(name);
            if (!p) continue;
            dietrix::Program q = *p;
            q.run = [run = p->run, n = std::string(name)](dietrix::Session& s) {
                current = n;
                return run(s);
            };
            out.add(q);
        }
        return out;
    }();
    RecordingTerminal terminal(std::move(script), current, seen);
    dietrix::Session session(terminal, o, registry);
    RunResult r;
    try {
        dietrix::runPrograms(session, "dqintro");
    } catch (const dietrix::ScriptEnded&) {
    } catch (const dietrix::DataFileError& e) {
        r.error = e.what();
        r.status = 2;
    } catch (const dietrix::ProgramNotAvailable& e) {
        r.error = e.what();
        r.status = 2;
    }
    programs.insert(current);
    r.tokensLeft = terminal.tokensLeft();
    r.screenFault = terminal.fault;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data;
    std::vector<unsigned> seeds{1};
    long keys = 10000;
    int chunk = 1500;
    std::string screensFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--data") {
            data = v;
        } else if (a == "--seeds") {
            seeds.clear();
            std::stringstream ss(v);
            std::string part;
            while (std::getline(ss, part, ',')) seeds.push_back(std::stoul(part));
        } else if (a == "--keys") {
            keys = std::stol(v);
        } else if (a == "--chunk") {
            chunk = std::stoi(v);
        } else if (a == "--screens") {
            screensFile = v;
        }
    }
    if (data.empty()) {
        std::cerr << "usage: dietrix-monkey --data DIR [--seeds 1,2] [--keys N] [--chunk N] "
                     "[--screens FILE]\n";
        return 1;
    }
    long total = 0;
    std::map<std::string, long> seen;
    std::set<std::string> programs;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned seed : seeds) {
        std::mt19937 rng(seed);
        dietrix::test::TempDataDir dir(data);
        long done = 0;
        int run = 0;
        while (done < keys && run < keys) {
            int n = static_cast<int>(std::min<long>(chunk, keys - done));
            auto script = withPrefix(randomScript(rng, n), rng);
            const int length = static_cast<int>(script.size());
            dietrix::Options o;
            o.dataDir = dir.path();
            o.today = "12-22-2026";
            o.monochrome = (run % 7) == 6;
            alarm(120);  // a hang ends the process with SIGALRM
            RunResult r = runOnce(o, std::move(script), seen, programs);
            alarm(0);
            if (!r.screenFault.empty()) {
                std::cerr << "monkey: seed " << seed << " run " << run << ": " << r.screenFault;
                return 1;
            }
            if (r.status == 2 && r.error.find("program not available") == std::string::npos) {
                std::cerr << "monkey: seed " << seed << " run " << run << ": dietrix: " << r.error
                          << "\n";
                return 1;
            }
            if (std::string problem = foodFilesProblem(dir.path()); !problem.empty()) {
                std::cerr << "monkey: seed " << seed << " run " << run << ": " << problem << "\n";
                return 1;
            }
            if (std::string problem = fitnessFilesProblem(dir.path()); !problem.empty()) {
                std::cerr << "monkey: seed " << seed << " run " << run << ": " << problem << "\n";
                return 1;
            }
            done += length -
                    r.tokensLeft;  // what the suite did not take before it ended is not counted
            ++run;
        }
        total += done;
        std::cout << "monkey: seed " << seed << ": " << done << " keys in " << run << " runs\n";
    }
    std::set<std::string> titled;
    for (const auto& [screen, count] : seen) titled.insert(screen.substr(0, screen.find(':')));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "monkey: " << total << " keys in " << static_cast<long>(seconds) << " s, "
              << seen.size() << " distinct (program, screen title) pairs in " << titled.size()
              << " programs, no crash\n";
    if (!screensFile.empty()) {
        std::ofstream out(screensFile);
        for (const auto& [screen, count] : seen) out << count << "\t" << screen << "\n";
    }
    // Every program of the suite is reached (the external one is only asked for).
    for (const char* p : {"dqintro", "dqprog", "dqprog2", "dqwp", "dqtrim"}) {
        if (!titled.count(p) && keys >= 5000) {
            std::cerr << "monkey: program " << p << " never reached\n";
            return 1;
        }
    }
    return 0;
}
