#pragma once
// Choosing a food of the data base as the food entry does it: the text typed read as an item
// number, as the first three letters or as words of the name; the foods found in the list window
// with their count in the title and the highlighted food's description on the frame; a food taken
// from the list. The diet program's food entry and the data base editor both choose foods here;
// the food entry adds its own keys around it (meal codes, C for the categories, Space for the
// last list, the amount prompt).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/commands.h"
#include "common/help.h"
#include "common/ui.h"
#include "diet/data/food_index.h"
#include "diet/data/food_search.h"
#include "diet/data/search_results.h"

namespace dietrix::diet {

// What a typed entry names.
struct FoodEntryText {
    enum class Kind {
        Item,      // an item number (a single letter reads as item 0)
        Name,      // three letters or more of a name: a search
        Category,  // "C", the categories (offered by the food entry only)
        Refused,   // two letters, or a number that cannot be an item number: a beep
    };
    Kind kind = Kind::Refused;
    int item = 0;
    std::string text;  // the entry upper-cased (a meal code letter stays on an item number)
};

// An entry that starts below "A" and is shorter than six characters is a number, read up to its
// first character that is not part of one; a negative number, a fraction or one above the
// largest entered item number of `index` is refused. Anything else of three characters or more
// is a name.
FoodEntryText readFoodEntryText(const std::string& typed, const FoodIndex& index);

// "Item N is not in the food data base." and "No food in the data base matches ENTRY.", the
// refusals of an item number the index lacks and of a search that found nothing.
std::string notInDataBaseMessage(int item);
std::string nothingMatchesMessage(const std::string& entry);

// What a caller adds to the list of foods found.
struct FoodListKeys {
    HelpTopic help;                             // the keys that take a food and go back
    std::vector<std::string> takeHelp;          // the lines from row 13 that say how to take one
    std::function<bool(const Key&)> alsoTakes;  // keys beside Enter that take the food
    std::function<void(Ui&)> drawBottomLine;    // row 24 once the list is up
};

struct TakenFood {
    int item = 0;
    std::string key;  // the key that took it, upper-cased ("\r" for Enter)
};

// Shows `results` in the list window, with the lines of help on the left, and lets the user take
// a food; nothing on Esc. `fillLines` gives the results their line sources when they have none
// yet (a category's foods), with "Working" on row 24 meanwhile.
std::optional<TakenFood> chooseFromFoodList(Ui& ui, SearchResults& results,
                                            const SearchTable& table,
                                            const std::vector<std::string>& portionNames,
                                            const FoodListKeys& keys,
                                            const std::function<void(SearchResults&)>& fillLines);

}  // namespace dietrix::diet
