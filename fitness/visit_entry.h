#pragma once
// What the visit screens share: the prompt on row 24 with its entry behind it, and the checks of
// a typed visit date.
#include <string>

#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Blanks row 24 inside the frame and writes the prompt from column 3 in bright colours; returns
// the column the entry starts at.
int visitPrompt(Ui& ui, const std::string& text);

// The last day a visit may have: the target day of the plan (when it has its days) and the last
// day two-digit years hold.
long lastVisitDay(const FitnessState& st);

// A visit date typed at the prompt: a real calendar day after day `after` and not after day
// `last`. A refused date beeps, with its reason (or the message given) on the prompt line.
bool checkVisitDate(FitnessState& st, const std::string& text, long after, long last,
                    const std::string& notLaterMessage, const std::string& tooLateMessage);

}  // namespace dietrix::fitness
