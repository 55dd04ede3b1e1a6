// The monkey: drives the whole suite with random keys from fixed seeds. Any crash, sanitizer report
// or hang (a run that takes longer than the alarm) fails it; a data file error on the demo data
// fails it too. Usage: dietrix-monkey --data DIR --seeds 1,2,3 --keys N
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/suite.h"
#include "tests/support/headless_run.h"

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

// The first launcher key of each chunk is never "8", so every chunk gets somewhere.
void steer(std::vector<ScriptToken>& s, std::mt19937& rng) {
    static const char starts[] = {'1', '1', '1', '5', '5'};
    if (!s.empty()) s.front() = ScriptToken{ScriptToken::KeyPress, Key::ch(starts[rng() % 5])};
}

}  // namespace

int main(int argc, char** argv) {
    std::string data;
    std::vector<unsigned> seeds{1};
    long keys = 10000;
    int chunk = 1500;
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
        }
    }
    if (data.empty()) {
        std::cerr << "usage: dietrix-monkey --data DIR [--seeds 1,2] [--keys N] [--chunk N]\n";
        return 1;
    }
    long total = 0;
    std::set<std::string> screens;
    for (unsigned seed : seeds) {
        std::mt19937 rng(seed);
        dietrix::test::TempDataDir dir(data);
        long done = 0;
        int run = 0;
        while (done < keys && run < keys) {
            int n = static_cast<int>(std::min<long>(chunk, keys - done));
            auto script = randomScript(rng, n);
            steer(script, rng);
            dietrix::Options o;
            o.dataDir = dir.path();
            o.today = "12-22-2026";
            o.monochrome = (run % 7) == 6;
            alarm(120);  // a hang ends the process with SIGALRM
            dietrix::HeadlessResult r = dietrix::runHeadless(o, std::move(script), nullptr, false);
            alarm(0);
            if (r.status == 2 && r.error.find("program not available") == std::string::npos) {
                std::cerr << "monkey: seed " << seed << " run " << run << ": dietrix: " << r.error
                          << "\n";
                return 1;
            }
            screens.insert(dietrix::test::rowText(r.screen, 1) + dietrix::test::rowText(r.screen, 2));
            done += n - r.tokensLeft;  // what the suite did not take before it ended is not counted
            ++run;
        }
        total += done;
        std::cout << "monkey: seed " << seed << ": " << done << " keys in " << run << " runs\n";
    }
    std::cout << "monkey: " << total << " keys, " << screens.size()
              << " distinct final screens, no crash\n";
    return 0;
}
