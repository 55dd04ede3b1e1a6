#pragma once
// The set of recommended daily allowances that every analysis compares the diet with. It lives in
// the working state only; the allowance file is never written by the programs.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diet/data/food_record.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

constexpr int kDefaultAllowanceRecord = 1;
constexpr int kAllowanceTypeLimit = 49;  // largest number the allowance type prompt accepts
constexpr int kAllowanceTitleLength = 30;

struct AllowanceSet {
    std::string name = std::string(kNameLength, ' ');  // the record's 26-byte name field
    std::string title;                                 // at most 30 characters
    std::array<float, kValueSlots> values{};           // by value slot; negative: no allowance
    int typeSelectionLimit = kAllowanceTypeLimit;
    int recordNumber = kDefaultAllowanceRecord;  // the record of "rda3vals" it was read from
};

// "RDA: " followed by the name, cut to 30 characters.
std::string allowanceTitle(std::string_view name);

AllowanceSet allowanceSetFromRecord(const AllowanceRecord& record);

// Reads record `recordNumber` of "rda3vals" in `dir`; a missing or short file is a DataFileError.
AllowanceSet readAllowanceSet(const std::filesystem::path& dir,
                              int recordNumber = kDefaultAllowanceRecord);

// The names of every set in "rda3vals", in record order (record 1 first), trailing blanks removed.
std::vector<std::string> allowanceSetNames(const std::filesystem::path& dir);

// The same from an allowance file already open (the one the food index was read with, so the
// names listed and the set read are of one file).
AllowanceSet readAllowanceSet(RecordFile& file, int recordNumber);
std::vector<std::string> allowanceSetNames(RecordFile& file);

// The life-stage group a set is for, held in bytes 0-3 of its record: a letter (C child, M male,
// F female, P pregnancy, L lactation), the first and the last year of age (255: no upper age)
// and a blank. Blank bytes, or anything else, say nothing.
struct LifeStage {
    char kind = ' ';
    int fromAge = 0;
    int toAge = 0;  // 255: and older
};
std::optional<LifeStage> lifeStageOf(const AllowanceRecord& record);
std::array<std::uint8_t, 4> lifeStageBytes(const LifeStage& stage);

// Whether `number` is accepted by the allowance type prompt (1 to the selection limit).
bool allowanceTypeAccepted(int number, int limit = kAllowanceTypeLimit);

}  // namespace dietrix::diet
