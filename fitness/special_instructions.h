#pragma once
// A free text screen for the client's special instructions: typed at the cursor on rows 3-24,
// columns 1-75. The text is not kept.
#include "common/ui.h"

namespace dietrix::fitness {

void specialInstructions(Ui& ui);

}  // namespace dietrix::fitness
