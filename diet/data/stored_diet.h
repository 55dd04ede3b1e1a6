#pragma once
// Stored diets and recipes: one JSON file each in the folder diets/ of the data directory. A file
// keeps how every food was entered (item number, unit, amount, meal) and the whole-diet factors
// applied since, so that a load reads the foods from the data base as it is now and reaches the
// same values in the same order and precision as the session that saved it. The format is
// described in data/README.md.
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/diet_state.h"

namespace dietrix::diet {

inline constexpr const char* kStoredDietFormat = "dietrix-stored-diet";
// Version 2 adds the optional "client" member; version 1 files read as diets for no client.
constexpr int kStoredDietVersion = 2;
inline constexpr const char* kStoredDietFolder = "diets";
constexpr int kStoredNameLength = 24;   // the save screen's name field
constexpr int kRecipeServingsMax = 99;  // servings a recipe makes: 1-99
constexpr int kStoredCommentLines = 100;
constexpr std::size_t kStoredDietSizeLimit = 256 * 1024;  // far above any valid file

enum class StoredKind { Diet, Recipe };

struct StoredFood {
    int itemNumber = 0;
    std::string name;  // as it stood in the food data base, without trailing blanks
    int mealCode = kNoMealCode;
    float serving = 0;        // the amount shown, after any multiplication
    std::string portionText;  // as shown, without trailing blanks
    std::string unit;         // the unit chooser's unit as chosen
    float amountEntered = 0;  // the amount typed with that unit
    float gramWeight = 0;     // as it stood at the save (kept for readers of the file)
    float scaleFactor = 0;
    std::vector<float> multipliedBy;  // whole-diet factors applied since the food was entered
    // The household measure the unit stands for (its name in the food table and the grams of
    // one unit), when one was chosen.
    std::string measureName;
    float measureGrams = 0;

    bool operator==(const StoredFood&) const = default;
};

struct StoredAllowances {
    std::string title;
    std::string name;  // the record's name field, without trailing blanks
    int recordNumber = kDefaultAllowanceRecord;
    std::array<float, kValueSlots> values{};  // as edited; negative: no allowance

    bool operator==(const StoredAllowances&) const = default;
};

struct StoredDiet {
    int version = kStoredDietVersion;
    std::string name;     // code page 437 bytes, at most 24
    std::string savedAt;  // "YYYY-MM-DDTHH:MM:SS"
    StoredKind kind = StoredKind::Diet;
    int servings = 1;  // servings a recipe makes; 1 for a diet
    EntriesBasis basis = EntriesBasis::NotChosen;
    std::vector<StoredFood> foods;
    std::vector<float> totalsMultipliedBy;  // factors applied to the totals since last summed
    std::vector<std::string> comments;      // the report comment lines, code page 437 bytes
    StoredAllowances allowances;
    ClientLink client;  // number 0: for no client

    bool operator==(const StoredDiet&) const = default;
};

// A stored diet that cannot be used; what() is one line saying why.
class StoredDietError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file's text, and back. The parser refuses (StoredDietError) a garbled or cut-short text,
// another format, a newer version, and any value outside its range.
std::string serialiseStoredDiet(const StoredDiet& diet);
StoredDiet parseStoredDiet(std::string_view text);
// The same through the JSON library's document: parseStoredDiet reads a text through the
// library's SAX interface and takes the document only for the reason of a refusal (for tests
// comparing the two).
StoredDiet parseStoredDietByLibrary(std::string_view text);

// Reads a stored diet file; a reason naming the file when it cannot be used.
StoredDiet readStoredDiet(const std::filesystem::path& file);

// Writes the file in one piece (a temporary file, synced and renamed over the old one), creating
// diets/ when it is missing. A failure throws with the file's name and the system's reason and
// leaves the old file as it was.
void writeStoredDiet(const std::filesystem::path& file, const StoredDiet& diet, mode_t mode);

// Removes a stored diet file; a failure throws with the file's name and the reason.
void deleteStoredDiet(const std::filesystem::path& file);

// The file name stem of a diet name: letters, digits, blanks, "-" and "_" kept, leading and
// trailing blanks dropped; "diet" when no letter or digit is left.
std::string storedDietStem(std::string_view name);

// The file that holds the diet `name` in diets/ of `dataDir`: the file already holding that name
// when there is one (`exists`), else the first free one of STEM.json, STEM-2.json, ... so that two
// names of one stem never share a file.
struct StoredDietFile {
    std::filesystem::path path;
    bool exists = false;
};
StoredDietFile storedDietFile(const std::filesystem::path& dataDir, std::string_view name);

// One file of diets/ as the load list shows it.
struct StoredDietEntry {
    std::filesystem::path file;
    bool readable = false;
    std::string reason;  // why not, when not readable
    StoredDiet diet;     // when readable
};

// Every stored diet and recipe, newest first (by the time saved, then by the file's time).
std::vector<StoredDietEntry> listStoredDiets(const std::filesystem::path& dataDir);

// "YYYY-MM-DDTHH:MM:SS": the date `today` ("MM-DD-YYYY") with the clock's time of day.
std::string savedAtText(const std::string& today);

// What the working state holds, as a stored diet.
StoredDiet storedDietFromState(const DietState& state, StoredKind kind, int servings,
                               std::string savedAt);

// The foods of a stored diet read from the food data base as it is now (`foods`, with the food
// file it was loaded with; `dataDir` is not read). Foods that cannot be rebuilt are left out;
// `notes` says which, and which have a new name. A food's household measures come from `foods`,
// as the food entry offers them.
struct RebuiltDiet {
    Diet diet;
    std::vector<std::string> notes;
};
RebuiltDiet rebuildDiet(const StoredDiet& stored, const std::filesystem::path& dataDir,
                        const FoodDataBase& foods, const std::vector<std::string>& portionNames,
                        const UnitTables& tables = UnitTables{});

// Makes a rebuilt stored diet the working diet: foods, name, entries basis, comments and the
// allowance set. The diet counts as saved unless foods were left out.
void takeStoredDiet(DietState& state, const StoredDiet& stored, RebuiltDiet rebuilt);

// Adds the foods of a rebuilt recipe to `diet`, each scaled by `factor` (servings wanted over
// servings made), with meal code `mealCode` (kNoMealCode for none). Nothing is added when they do
// not all fit (`notFitting` says how many would not) or a serving or total would grow too large
// (`error`).
struct RecipeAdded {
    int notFitting = 0;
    DietError error = DietError::None;
    bool added() const { return notFitting == 0 && error == DietError::None; }
};
RecipeAdded addRecipe(Diet& diet, const Diet& recipe, float factor, int mealCode,
                      const UnitTables& tables = UnitTables{}, int capacity = kDietCapacity);

// Several stored days as one diet, their average: every food of every day in day order, each
// serving divided by the number of days (the factor 1/N on the foods and the totals), named
// combinedDietName of the first day, with the first day's entries basis, allowance set, comments
// and client. Needs two days or more.
StoredDiet combineStoredDays(const std::vector<StoredDiet>& days);

// The saved mark: set when the working state is what was saved or loaded, cleared by the first
// change (foods, amounts, name, comments, allowances).
void markSaved(DietState& state);
void refreshSavedMark(DietState& state);

}  // namespace dietrix::diet
