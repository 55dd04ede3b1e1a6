#pragma once
// The panel that shows the food just read: name, portion, energy shares, the main nutrients,
// source, category and the food exchange values (rows 1-20, columns 1-37).
#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/food_decode.h"

namespace dietrix::diet {

void drawFoodPanel(Ui& ui, const CommonArea& area, const DecodedFood& food, int mealCode);

}  // namespace dietrix::diet
