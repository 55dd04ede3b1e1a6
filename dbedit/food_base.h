#pragma once
// The food data base as the editor changes it: the index "fd" and the food file "demovals", read
// together and written back together as one commit of the food file set, so that a program that
// reads them after a crash finds either the old or the new base, never a mix.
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
    std::string foodBytes;  // record k at (k - 1) x 160

    int recordCount() const { return static_cast<int>(foodBytes.size() / diet::kRecordSize); }
    // The record of record number k (1 to the index's count).
    diet::FoodRecord record(int k) const;
};

// Reads both files of `dir` (finishing an interrupted commit first). A missing or bad file is a
// DataFileError naming it; an index that names more records than the food file holds is one too.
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

// The whole base of `open` for a change in memory and a commit.
FoodBase wholeFoodBase(const OpenFoodBase& open);

// The lowest item number from 1 that the index does not hold (0 when 1-9999 are all taken).
int lowestFreeItem(const diet::FoodIndex& index);

// Editors of a base in memory. addFood puts the record after the last one of the index;
// replaceFood keeps the record number (and so the place in every list); removeFood closes the gap,
// the other foods keep their item numbers.
void addFood(FoodBase& base, int item, const diet::FoodRecord& record);
void replaceFood(FoodBase& base, int recordNumber, int item, const diet::FoodRecord& record);
void removeFood(FoodBase& base, int recordNumber);

// The text of "fd": one item number a line.
std::string indexText(const diet::FoodIndex& index);

// The lines of a "descriptions" or "measures" text (item number first, a tab, ...) with item
// `from` given the number `to`, or left out when `to` is 0. Comment lines stay as they are.
std::string renumberItemLines(std::string_view text, int from, int to);

// Writes "fd" and "demovals" as one commit, keeping each file's permissions. When a food's item
// number went away or changed (`renumbered`: from, to; to 0 for a food deleted), its lines of the
// optional "descriptions" and "measures" go with it in the same commit, so that no text names a
// food that is not there (nor a later food that takes the number). A failure is a FileWriteError
// and leaves the files as they were.
struct Renumbering {
    int from = 0;
    int to = 0;
};
// The base is taken by value: a caller done with it moves it in.
void commitFoodBase(const std::filesystem::path& dir, FoodBase base,
                    std::optional<Renumbering> renumbered = std::nullopt);

}  // namespace dietrix::dbedit
