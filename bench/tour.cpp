#include "bench/tour.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace dietrix::bench {

int Tour::screenOf(int key) const {
    const std::string& name = steps[keyStep[key]].screen;
    return static_cast<int>(std::find(screens.begin(), screens.end(), name) - screens.begin());
}

Tour loadTour(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the tour");
    Tour tour;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t text = line.find_first_not_of(' ');
        if (text > 0 && line.compare(text, 7, "shows: ") == 0) {
            if (tour.steps.empty()) {
                throw std::runtime_error(file.string() + ": line " + std::to_string(number) +
                                         ": \"shows:\" before the first step");
            }
            tour.steps.back().shows = line.substr(text + 7);
            continue;
        }
        const size_t colon = line.find(": ");
        if (colon == std::string::npos || colon == 0) {
            throw std::runtime_error(file.string() + ": line " + std::to_string(number) +
                                     ": \"screen: keys\" expected");
        }
        TourStep step{line.substr(0, colon), line.substr(colon + 2), ""};
        std::vector<ScriptToken> tokens;
        try {
            tokens = parseKeyScript(step.keys);
        } catch (const ScriptError& e) {
            throw std::runtime_error(file.string() + ": line " + std::to_string(number) + ": " +
                                     e.what());
        }
        const int index = static_cast<int>(tour.steps.size());
        for (const ScriptToken& t : tokens) {
            if (t.kind == ScriptToken::KeyPress) tour.keyStep.push_back(index);
            tour.tokens.push_back(t);
        }
        if (std::find(tour.screens.begin(), tour.screens.end(), step.screen) ==
            tour.screens.end()) {
            tour.screens.push_back(step.screen);
        }
        tour.steps.push_back(std::move(step));
    }
    return tour;
}

std::filesystem::path defaultTourFile() {
    return std::filesystem::path(DIETRIX_SOURCE_DIR) / "bench" / "tour.keys";
}

}  // namespace dietrix::bench
