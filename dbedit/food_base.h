#pragma once
// The food data base as the editor changes it: the index "fd" and the user food file "userfoods",
// read together and written back together as one commit of the food file set, so that a program
// that reads them after a crash finds either the old or the new base, never a mix. "demovals" is
// never written here: a changed or deleted food of it is withdrawn in "fd", and a food added or
// changed goes to "userfoods", so a save writes a few kilobytes whatever the size of the base.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/record_file.h"

namespace dietrix::dbedit {

struct FoodBase {
    diet::FoodIndex index;
    // The entries of the index that stand for records of "demovals"; the later ones stand for the
    // records of "userfoods", one each.
    int mainEntries = 0;
    std::string userBytes;  // the records of "userfoods", record u at (u - 1) x 160
    // The length of "userfoods" as it was read (none: there was no such file), and whether an
    // edit changed its records since: a save commits only the files whose bytes change.
    std::optional<size_t> userFileLength;
    bool userChanged = false;

    // The place among the entries of "fd" (from 1) of record k of the index.
    int placeOf(int k) const;
};

// Reads the index and the user food file of `dir` (finishing an interrupted commit first), and of
// "demovals" only its length. A missing or bad file is a DataFileError naming it; an index that
// names more records than the files hold is one too.
FoodBase readFoodBase(const std::filesystem::path& dir);

// The base as the editor's choosing and questions read it: the index and the food file opened with
// it, so that a record is read when it is needed rather than the whole file on every choice.
// The open file keeps the records of that index even when a commit renames new files over it.
struct OpenFoodBase {
    diet::FoodIndex index;
    std::shared_ptr<diet::RecordFile> file;

    diet::FoodRecord record(int k) const { return file->readFood(k); }
    // The records of the index, as FoodBase::foodBytes holds them.
    std::string indexedBytes() const;
};

// Opens both files of `dir` (finishing an interrupted commit first), with the same faults as
// readFoodBase.
OpenFoodBase openFoodBase(const std::filesystem::path& dir);

// The base of `open` (its index and its user food file as they were opened) for a change in
// memory and a commit.
FoodBase editableFoodBase(const OpenFoodBase& open);

// The lowest item number from 1 that the index does not hold (0 when 1-9999 are all taken).
int lowestFreeItem(const diet::FoodIndex& index);

// Editors of a base in memory; the other foods keep their item numbers. addFood puts the record
// in the user food file, after the last one of the index. replaceFood changes a record of the user
// food file in place (so it keeps its place in every list); a food of "demovals" is withdrawn and
// its new record added as by addFood. removeFood takes a record out of the user food file, or
// withdraws one of "demovals".
void addFood(FoodBase& base, int item, const diet::FoodRecord& record);
void replaceFood(FoodBase& base, int recordNumber, int item, const diet::FoodRecord& record);
void removeFood(FoodBase& base, int recordNumber);

// Whether a "descriptions" or "measures" text has a line of `item` (its number first, then a tab).
bool hasItemLines(std::string_view text, int item);

// The lines of a "descriptions" or "measures" text (item number first, a tab, ...) with item
// `from` given the number `to`, or left out when `to` is 0. Comment lines stay as they are.
std::string renumberItemLines(std::string_view text, int from, int to);

// Writes "fd", and "userfoods" when its bytes changed, as one commit, keeping each file's
// permissions ("userfoods" takes those of "demovals" when it is made). The optional "descriptions"
// and "measures" follow the item numbers:
// - a number taken by a new food (`added`) or by a renumbered one that held a withdrawn record
//   has its lines marked void in "fd" (diet::textLinesVoid), so that no food shows the texts of
//   another, and the texts are not written;
// - a food whose item number changed (`renumbered`: from, to) takes its own lines, if it has any,
//   to the new number: the texts are written then, and lose every void line with the marks;
// - a food deleted (to 0) keeps its lines while "fd" still holds a withdrawn entry of its number
//   (a food of "demovals" deleted: the lines belong to the withdrawn record); otherwise its lines
//   are marked void. A delete writes no text.
// A failure is a FileWriteError and leaves the files as they were.
struct Renumbering {
    int from = 0;
    int to = 0;
};
// The base is taken by value: a caller done with it moves it in.
void commitFoodBase(const std::filesystem::path& dir, FoodBase base,
                    std::optional<Renumbering> renumbered = std::nullopt,
                    std::optional<int> added = std::nullopt);

}  // namespace dietrix::dbedit
