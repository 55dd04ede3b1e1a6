#pragma once
// A free text screen for the client's special instructions: typed at the cursor on rows 3-24,
// columns 1-75. The text is not kept
// beyond what `whenDone` does with it.
#include <functional>
#include <string>
#include <vector>

#include "common/ui.h"

namespace dietrix::fitness {

// `whenDone` gets the rows typed (3 to 24, blanks at their ends removed) when Esc ends the
// screen, and gives the line shown on the cleared screen while it waits for the last key.
using InstructionsDone = std::function<std::string(const std::vector<std::string>&)>;
void specialInstructions(Ui& ui, const InstructionsDone& whenDone = nullptr);

}  // namespace dietrix::fitness
