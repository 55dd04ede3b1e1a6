#pragma once
// The current diet shown in the list window of the food entry screen, and its scrolling by the
// entry field's list keys.
#include <cstdint>

#include "common/ui.h"
#include "diet/data/diet_state.h"

namespace dietrix::diet {

enum class DietListLabels {
    ModifyAndScroll,  // "Modify [*]" and the scroll label
    ScrollOnly,       // listing from the graphic analysis
};

// The frame with the last page of the diet (positions count - 16 to count), or, for an empty
// diet, the frame with the explanation of the window.
void drawDietList(Ui& ui, DietState& state, DietListLabels labels);

// The last page: first shown := 1 for up to 17 foods, else count - 16; last shown := count.
void showLastPage(Ui& ui, DietState& state);
// The first page: positions 1 to 17.
void showFirstPage(Ui& ui, DietState& state);

// One line up or down, 16 lines (PgUp, PgDn), or the first or last page (Home, End).
void scrollDietList(Ui& ui, DietState& state, uint8_t scanCode);

// Writes the diet line of `position` on its window row (it must be shown), highlighted or not.
void drawDietLine(Ui& ui, const DietState& state, int position, bool highlighted);

}  // namespace dietrix::diet
