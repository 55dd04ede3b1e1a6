#pragma once
// A file of 160-byte records read by record number (from 1), closed when the object goes. The
// tools open one for one operation; a running program keeps the food and allowance files it
// loaded its index with open for the whole run (FoodDataBase), so that the records it reads are
// always those its index numbers.
#include <filesystem>
#include <memory>
#include <string>

#include "common/file_layer.h"
#include "diet/data/food_record.h"

namespace dietrix::diet {

inline constexpr const char* kFoodFileName = "demovals";
inline constexpr const char* kAllowanceFileName = "rda3vals";
// The food data base, its index and the allowance sets are committed together under this name.
inline constexpr const char* kFoodFileSet = "foods";

class RecordFile {
  public:
    // Opens `name` in `dir`; a missing or unreadable file is a DataFileError naming it.
    RecordFile(const std::filesystem::path& dir, std::string name);

    const std::string& name() const { return name_; }
    int recordCount() const { return recordCount_; }  // complete records only

    // The 160 bytes of record `recordNumber`; a record beyond the end of the file (the file is
    // short) is a DataFileError naming the file.
    std::string readRaw(int recordNumber);

    // The bytes of every complete record in one read, record k at (k - 1) x 160, for a list that
    // goes over most of the file.
    std::string readAllRaw();

    FoodRecord readFood(int recordNumber) { return parseFoodRecord(readRaw(recordNumber)); }
    AllowanceRecord readAllowance(int recordNumber) {
        return parseAllowanceRecord(readRaw(recordNumber));
    }

  private:
    std::string name_;
    std::unique_ptr<BoundedFile> file_;
    int recordCount_ = 0;
    // Records read in order are taken from a block read ahead, so that a list reads the file in
    // large blocks rather than one read per record.
    std::string block_;
    std::size_t blockStart_ = 0;
};

}  // namespace dietrix::diet
