#pragma once
// The lists the editor chooses from: a short list of names (categories, sources, portions,
// allowance sets) and a food of the data base, named as in the diet program's food entry.
#include <optional>
#include <string>
#include <vector>

#include "common/runner.h"
#include "dbedit/food_base.h"
#include "diet/data/food_search.h"

namespace dietrix::dbedit {

// The lines in the list window on the right of the screen; the index (0-based) of the line
// chosen with Enter, nothing on Esc. The screen is restored either way.
std::optional<int> chooseFromList(Ui& ui, const std::string& title,
                                  const std::vector<std::string>& lines, int current);

// The name search's table, kept from one choice of a food to the next while the base is the one it
// was built from: building it over every food and description is the cost of a name search, and
// freeing it that of the key that ends a choice. The editor drops it when it commits a change.
struct SearchTableCache {
    std::vector<int> items;  // the index it was built with
    std::string files;       // the identity of the files it was built from
    std::optional<diet::SearchTable> table;
    // The table being built, a part per letter of a name typed, of `items` and `files` (the whole
    // build is more than a key should take).
    std::optional<diet::SearchTableBuild> building;

    void drop() {
        table.reset();
        building.reset();
    }
};

// The identity (device, inode, size, time of the last change) of the files a search table is
// built from; a commit renames new files over them, which changes it.
std::string searchFilesStamp(const std::filesystem::path& dir);

// Whether `cache` holds the table of the base whose index is `items`, with the files of `dir` as
// they are now.
bool searchTableCurrent(const SearchTableCache& cache, const std::vector<int>& items,
                        const std::filesystem::path& dir);

// Asks for a food by item number, or by three letters or more of its name (a list of the foods
// found to choose from). The item number of the food chosen; nothing on Esc.
std::optional<int> chooseFood(Session& session, const OpenFoodBase& base, const std::string& title,
                              SearchTableCache& cache);

}  // namespace dietrix::dbedit
