// dietrix-bench-bytes: plays the tour on the real terminal backend through a pseudo-terminal and
// sets the bytes written for each key beside the least the same keys need (from a headless run of
// the same keys), per screen and in total.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/key_bytes.h"
#include "bench/output_cost.h"
#include "bench/pty_run.h"
#include "bench/synthetic_data.h"
#include "bench/tour.h"
#include "bench/tour_run.h"
#include "common/cp437.h"

namespace fs = std::filesystem;
using namespace dietrix;
using namespace dietrix::bench;

namespace {

struct Args {
    fs::path data = fs::path(DIETRIX_BUILD_DIR) / "demo";
    fs::path tour = defaultTourFile();
    std::string program = std::string(DIETRIX_BUILD_DIR) + "/dietrix";
    int quietMs = 60;
    bool perKey = false;
    bool steps = false;  // only show where each step of the tour ends, headless
    fs::path save;       // where to write what was written for each key, when given
};

void usage() {
    std::cerr << "usage: dietrix-bench-bytes [--data DIR] [--tour FILE] [--program PATH]\n"
                 "                           [--quiet-ms N] [--per-key] [--save DIR] [--steps]\n";
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string o = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (o == "--per-key") {
            a.perKey = true;
        } else if (o == "--steps") {
            a.steps = true;
        } else if ((o == "--data" || o == "--tour" || o == "--program" || o == "--quiet-ms" ||
                    o == "--save") &&
                   (v = next()) != nullptr) {
            if (o == "--data") a.data = v;
            if (o == "--tour") a.tour = v;
            if (o == "--program") a.program = v;
            if (o == "--quiet-ms") a.quietMs = std::atoi(v);
            if (o == "--save") a.save = v;
        } else {
            return false;
        }
    }
    return a.quietMs > 0;
}

struct Row {
    int keys = 0;
    long bytes = 0, minimum = 0, repeatMinimum = 0;
};

// The least output for each key: the changes from each screen the suite shows to the next.
struct Least {
    long startFrames = 0;
    std::vector<long> frames;
};

Least least(const OutputCost& cost, const TourRecord& rec, size_t keyCount) {
    Least l;
    l.frames.assign(keyCount, 0);
    TerminalState fs;
    for (size_t f = 0; f < rec.frames.size(); ++f) {
        const int key = rec.frameKey[f];
        long b = f == 0 ? cost.start(fs, rec.frames[f].screen, rec.frames[f].beeps)
                        : cost.transition(fs, rec.frames[f].screen, rec.frames[f].beeps);
        (key < 0 ? l.startFrames : l.frames[key]) += b;
    }
    if (rec.suiteEnded && rec.keysUsed > 0) l.frames[rec.keysUsed - 1] += cost.finish(fs);
    return l;
}

std::string ratio(long a, long b) {
    if (b <= 0) return a == 0 ? "1.00" : "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(a) / static_cast<double>(b));
    return buf;
}

// The first row of a screen that holds a word, trimmed, as UTF-8.
std::string firstWords(const Screen& s) {
    for (int row = 1; row <= kRows; ++row) {
        const std::string text = s.text(row, 1, kCols);
        int letters = 0;
        for (char c : text) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        if (letters < 3) continue;
        std::string out;
        for (char c : text) out += cp437ToUtf8(static_cast<uint8_t>(c));
        const size_t from = out.find_first_not_of(' '), to = out.find_last_not_of(' ');
        return out.substr(from, to - from + 1);
    }
    return "";
}

void printRow(const std::string& name, const Row& r) {
    std::printf("%-22s %5d %8ld %8ld %6s %8ld %6s\n", name.c_str(), r.keys, r.bytes, r.minimum,
                ratio(r.bytes, r.minimum).c_str(), r.repeatMinimum,
                ratio(r.bytes, r.repeatMinimum).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        usage();
        return 1;
    }
    try {
        const Tour tour = loadTour(args.tour);
        std::vector<std::string> keys;
        for (const ScriptToken& t : tour.tokens) {
            if (t.kind == ScriptToken::Dump) continue;
            keys.push_back(keyBytes(t));
        }

        // Both runs start from the same copy of the data (the tour writes client files).
        ScratchDir headlessData("bytes-headless"), ptyData("bytes-pty");
        copyDataDir(args.data, headlessData.path());
        copyDataDir(args.data, ptyData.path());
        const TourRecord rec = runTour(tour, headlessData.path());
        const std::vector<std::string> problems = tourProblems(tour, rec);
        if (args.steps) {
            for (int k = 0; k < rec.keysUsed && k + 1 < static_cast<int>(rec.waits.size()); ++k) {
                if (k + 1 < tour.keyCount() && tour.keyStep[k + 1] == tour.keyStep[k]) continue;
                const TourStep& step = tour.steps[tour.keyStep[k]];
                std::printf("%-22s %-36.36s | %s\n", step.screen.c_str(), step.keys.c_str(),
                            firstWords(rec.waits[k + 1].screen).c_str());
            }
        }
        for (const std::string& p : problems) std::fprintf(stderr, "tour: %s\n", p.c_str());
        if (!problems.empty() || args.steps) return problems.empty() ? 0 : 1;
        const PtyRun pty =
            runOnPty(args.program, {"--data", ptyData.path().string(), "--today", "10-01-1990"},
                     keys, args.quietMs);

        if (!args.save.empty()) {
            fs::create_directories(args.save);
            std::ofstream(args.save / "start-up", std::ios::binary) << pty.startup;
            for (size_t k = 0; k < pty.keys.size(); ++k) {
                std::ofstream(args.save / ("key-" + std::to_string(k)), std::ios::binary)
                    << pty.keys[k];
            }
        }
        TerminalStrings strings = loadTerminalStrings("xterm-256color");
        const OutputCost repeating(strings);
        strings.hasRep = false;
        const OutputCost cellByCell(strings);
        const Least cells = least(cellByCell, rec, keys.size());
        const Least repeated = least(repeating, rec, keys.size());

        std::printf("Terminal output of the tour (%d keys, %s, xterm-256color 80x25)\n",
                    tour.keyCount(), args.data.filename().string().c_str());
        std::printf("%-22s %5s %8s %8s %6s %8s %6s\n", "screen", "keys", "bytes", "minimum",
                    "ratio", "repeat", "ratio");
        Row startRow{0, static_cast<long>(pty.startup.size()), cells.startFrames,
                     repeated.startFrames};
        printRow("start-up", startRow);
        std::vector<Row> rows(tour.screens.size());
        Row total = startRow;
        for (size_t k = 0; k < pty.keys.size() && k < keys.size(); ++k) {
            Row& r = rows[tour.screenOf(static_cast<int>(k))];
            ++r.keys;
            r.bytes += static_cast<long>(pty.keys[k].size());
            r.minimum += cells.frames[k];
            r.repeatMinimum += repeated.frames[k];
        }
        for (size_t s = 0; s < rows.size(); ++s) {
            printRow(tour.screens[s], rows[s]);
            total.keys += rows[s].keys;
            total.bytes += rows[s].bytes;
            total.minimum += rows[s].minimum;
            total.repeatMinimum += rows[s].repeatMinimum;
        }
        printRow("total", total);
        std::printf(
            "minimum: the changed cells of every screen the suite shows, in the cheapest "
            "cursor moves,\ncolour changes and erases; repeat: the same with runs of one "
            "character sent once and repeated\n");
        if (args.perKey) {
            std::printf("\n%4s %-22s %-10s %7s %7s %7s\n", "key", "screen", "token", "bytes",
                        "minimum", "repeat");
            for (size_t k = 0; k < pty.keys.size() && k < keys.size(); ++k) {
                std::string shown;
                for (char c : keys[k]) {
                    shown += c == '\x1b' ? std::string("ESC") : std::string(1, c < 32 ? '^' : c);
                }
                std::printf("%4zu %-22s %-10s %7zu %7ld %7ld\n", k,
                            tour.steps[tour.keyStep[k]].screen.c_str(), shown.c_str(),
                            pty.keys[k].size(), cells.frames[k], repeated.frames[k]);
            }
        }
        bool ok = true;
        if (pty.endedEarly || !pty.exited || pty.exitStatus != 0) {
            std::fprintf(stderr, "dietrix-bench-bytes: the suite on the terminal %s\n",
                         pty.endedEarly ? "ended before the last key"
                         : !pty.exited  ? "did not end after the last key"
                                        : "ended with a failure status");
            ok = false;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dietrix-bench-bytes: %s\n", e.what());
        return 1;
    }
}
