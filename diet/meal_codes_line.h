#pragma once
// The line of optional meal codes on row 24 of the food entry screen, with the initials of the
// meals in the bright attribute.
#include "common/ui.h"

namespace dietrix::diet {

void drawMealCodesLine(Ui& ui);

// Whether a key picks a food with a meal code: B, M, L, A, D or E (either case).
bool isMealLetter(const Key& key);

}  // namespace dietrix::diet
