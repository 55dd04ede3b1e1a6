#pragma once
// What the unit chooser on rows 23 to 25 shows, and how the arrow keys move its selection.
#include <string>

#include "diet/data/units.h"

namespace dietrix::diet {

enum class ChooserKey { Left, Right, Up, Down };

// The new list position after an arrow key: Left and Right step through the list, wrapping
// around at either end; in the 14-unit list Up and Down switch rows (positions below 8 move to
// position + 7, the others to position - 7); in shorter lists they change nothing.
int moveUnitSelection(const UnitList& list, int position, ChooserKey key);

// A screen place of text: row and column counted from 1.
struct ChooserText {
    int row = 0;
    int column = 0;
    std::string text;
};

// Short lists: the line " [" + arrows + "]" and " " + name per position, written at row 24,
// column 2 (after row 24 is blanked from column 2 to 79).
ChooserText shortChooserLine(const UnitList& list);

// "+ 3 household measures": the hint that the list goes on past its standard units.
std::string measureCountText(const UnitList& list);

// While a household measure is selected, row 24 from column 2 shows it alone:
// " [<>] Measure 2 of 3: 1 medium (7" long) = 118 g".
ChooserText measureChooserLine(const UnitList& list, int position);

// The 14-unit chooser: rows 23, 24 and 25 written from column 1.
ChooserText volumeChooserRow(int row);

// Where the selected unit's name is written again in reverse colours: the first place its name
// stands in the chooser line (short lists) or in its row (14-unit list).
ChooserText selectedUnitText(const UnitList& list, int position);

}  // namespace dietrix::diet
