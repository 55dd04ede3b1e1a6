#pragma once
// A file of 160-byte records read by record number (from 1). It is opened for one operation (one
// food, one list) and closed when the object goes.
#include <filesystem>
#include <fstream>
#include <string>

#include "diet/data/food_record.h"

namespace dietrix::diet {

inline constexpr const char* kFoodFileName = "demovals";
inline constexpr const char* kAllowanceFileName = "rda3vals";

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
    std::ifstream in_;
    int recordCount_ = 0;
    int next_ = 1;  // the record the stream stands at (0: not known)
};

}  // namespace dietrix::diet
