#pragma once
// The tour of every screen: a fixed key script in steps, each step named by the screen its keys
// work on. A tour file holds one step a line, "screen: keys" (the keys in the syntax of --keys),
// each optionally followed by an indented line "shows: TEXT", a text that the screen after the
// step holds, so that a tour that no longer goes where it was written to go is noticed. Lines
// starting with "#" and blank lines are skipped.
#include <filesystem>
#include <string>
#include <vector>

#include "common/headless.h"

namespace dietrix::bench {

struct TourStep {
    std::string screen;
    std::string keys;
    std::string shows;  // "" when the step does not say
};

struct Tour {
    std::vector<TourStep> steps;
    std::vector<ScriptToken> tokens;   // the keys of every step, in order
    std::vector<int> keyStep;          // per key press of `tokens`: its step
    std::vector<std::string> screens;  // the screen names, in the order they first appear

    int keyCount() const { return static_cast<int>(keyStep.size()); }
    int screenOf(int key) const;  // index into `screens`
};

// Reads a tour file; a line without "screen: " or keys that do not parse is an error naming the
// line (std::runtime_error).
Tour loadTour(const std::filesystem::path& file);

// The tour that `make bench` and the byte and instruction counts use.
std::filesystem::path defaultTourFile();

}  // namespace dietrix::bench
