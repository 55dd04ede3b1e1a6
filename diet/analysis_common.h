#pragma once
// What the analysis screens share: the configuration they read from the common area, the counts
// that decide "No Data", and a writer that runs along a row the way the cursor does.
#include <string>
#include <string_view>
#include <vector>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/analysis_bars.h"
#include "diet/data/derived_measures.h"

namespace dietrix::diet {

struct DietState;

// The value slots of the display list, in its order (nutrient number + 2). Entries that name no
// nutrient (outside 1-58) are left out.
std::vector<int> displaySlots(const Tier2& config);

// A slot's row label: its nutrient name with one trailing "+" removed.
std::string nutrientLabel(const Tier1& config, int slot);
const std::string& nutrientUnit(const Tier1& config, int slot);

// An element of the screen or goal constants; `fallback` when the list does not hold it.
double screenConstant(const Tier2& config, int index, double fallback);
double goalConstant(const Tier2& config, int index, double fallback);

// A character given by its code in a constants list; `fallback` for a code outside 1-255.
char configuredChar(double code, char fallback);

BarScale barScale(const Tier2& config);
EnergyFactors configuredEnergyFactors(const Tier2& config);

// The counts behind the values shown: a single food has none, the diet its own, a meal the
// meal's (`mealMissing` and `mealFoods` when a meal is selected).
CountBasis countBasis(const DietState& state, const MissingCounts* mealMissing, int mealFoods);

// Writes text from a place on, moving on like the cursor. Nothing is written past `lastCol` (the
// column before a frame, or the row's end): a text is cut there.
class RowWriter {
  public:
    RowWriter(Ui& ui, int row, int col, int lastCol = kCols)
        : ui_(ui), row_(row), col_(col), lastCol_(lastCol) {}
    void put(std::string_view text);
    void put(std::string_view text, uint8_t attr);
    // A text that has the columns up to `lastCol` at most (a unit before the next column).
    void putUntil(std::string_view text, int lastCol);
    // A number in the screen number format ("##.###", "######", or "#######" one column left).
    void screenNumber(double v);
    int col() const { return col_; }

  private:
    Ui& ui_;
    int row_;
    int col_;
    int lastCol_;
};

// `text` cut so that, written from column `col`, it ends at column `lastCol` at the latest.
std::string_view cutAt(std::string_view text, int col, int lastCol);

}  // namespace dietrix::diet
