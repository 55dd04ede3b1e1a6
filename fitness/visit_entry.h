#pragma once
// What the visit screens share: the prompt on row 24 with its entry behind it, and the checks of
// a typed visit date.
#include <optional>
#include <string>

#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Blanks row 24 inside the frame and writes the prompt from column 3 in bright colours; returns
// the column the entry starts at.
int visitPrompt(Ui& ui, const std::string& text);

// The last day a visit may have: the target day of the plan (when it has its days) and the last
// day two-digit years hold.
long lastVisitDay(const FitnessState& st);

// Where a visit's date may lie: after the visit before it and before the one after it (their
// date numbers, when there are such visits), and not after day number `lastDay`. Each message
// is shown when its bound is not kept.
struct VisitDateBounds {
    std::optional<float> after;
    std::optional<float> before;
    long lastDay = 0;
    std::string afterMessage, beforeMessage, lastMessage;
};

// A visit date typed at the prompt: a real calendar day within the bounds. A refused date beeps,
// with its reason on the prompt line.
bool checkVisitDate(FitnessState& st, const std::string& text, const VisitDateBounds& bounds);

}  // namespace dietrix::fitness
