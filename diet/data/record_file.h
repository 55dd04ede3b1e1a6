#pragma once
// A file of 160-byte records read by record number (from 1), closed when the object goes. The
// tools open one for one operation; a running program keeps the allowance file open for the whole
// run, and the food records it loaded its index with in memory (FoodDataBase), so that the records
// it reads are always those its index numbers.
//
// The food records of a base are read through the index: RecordFile(dir, index) joins "demovals"
// and the optional user food file "userfoods" and numbers the records the index holds 1, 2, ...
// in the order of "fd", so that no reader above it sees the withdrawn records or the two files.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_layer.h"
#include "diet/data/food_index.h"
#include "diet/data/food_record.h"

namespace dietrix::diet {

inline constexpr const char* kFoodFileName = "demovals";
// The foods the data base editor added or changed, after those of "demovals".
inline constexpr const char* kUserFoodFileName = "userfoods";
inline constexpr const char* kAllowanceFileName = "rda3vals";
// The food data base, its index and the allowance sets are committed together under this name.
inline constexpr const char* kFoodFileSet = "foods";

// Bytes of records read from a file into memory that is not set before the read fills it: the
// food file of a full base is 1.6 MB, read at every start of the diet program.
class RecordBytes {
  public:
    RecordBytes() = default;
    explicit RecordBytes(size_t size)
        : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    std::string_view view() const { return std::string_view(bytes_.get(), size_); }
    // Keeps the first `size` bytes (never more than it holds).
    void shrink(size_t size) { size_ = std::min(size, size_); }

    friend bool operator==(const RecordBytes& a, std::string_view b) { return a.view() == b; }

  private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

class RecordFile {
  public:
    // Opens `name` in `dir`; a missing or unreadable file is a DataFileError naming it. Its
    // records are numbered as they stand in the file.
    RecordFile(const std::filesystem::path& dir, std::string name);

    // The food records of `index`: "demovals" and, when it is there, "userfoods", whose records
    // the last entries of "fd" stand for, one each. A user food file of more records than "fd" has
    // entries is a DataFileError for "fd".
    RecordFile(const std::filesystem::path& dir, const FoodIndex& index);

    // Records already read, record k at (k - 1) x 160, shown under `name`: a running program
    // reads its foods from here, never from the files again (see FoodDataBase).
    RecordFile(std::string name, std::shared_ptr<const RecordBytes> records);

    const std::string& name() const { return name_; }
    // Complete records only; for the food records of an index, those of its records 1, 2, ...
    // that the files hold.
    int recordCount() const { return recordCount_; }

    // The 160 bytes of record `recordNumber`; a record beyond the end of the file (the file is
    // short) is a DataFileError naming the file.
    std::string readRaw(int recordNumber);

    // The bytes of every complete record in one read, record k at (k - 1) x 160, for a list that
    // goes over most of the file.
    std::string readAllRaw();
    RecordBytes readAllRecords();

    FoodRecord readFood(int recordNumber) { return parseFoodRecord(readRaw(recordNumber)); }
    AllowanceRecord readAllowance(int recordNumber) {
        return parseAllowanceRecord(readRaw(recordNumber));
    }

    // For the editor's save: how many entries of the index stand for records of "demovals", and
    // the bytes of the records of "userfoods" ("" when there is none).
    int mainEntryCount() const { return mainEntries_; }
    bool hasUserFile() const { return user_ != nullptr; }
    std::string readUserRaw() const;

  private:
    // A block read ahead from one of the files, so that records read in order are taken from it
    // rather than by one read each.
    struct Block {
        std::string bytes;
        std::size_t start = 0;
    };
    std::string readStored(int place);
    // The bytes of every stored record the index names, at `into` (room for storedBytes()), with
    // the records moved into index order; returns the length of the records of the index.
    size_t storedBytes() const;
    size_t readAllInto(char* into);

    std::string name_;
    std::shared_ptr<const RecordBytes> records_;  // in memory; then there are no files
    std::unique_ptr<BoundedFile> file_;
    std::unique_ptr<BoundedFile> user_;
    int mainRecords_ = 0;
    int userRecords_ = 0;
    int mainEntries_ = 0;  // places up to this are records of "demovals", the later ones the user's
    std::vector<int> places_;  // the stored record of record k; empty: record k itself
    int recordCount_ = 0;
    Block block_, userBlock_;
};

// The stored records of "demovals" (`main`) and "userfoods" (`user`, nothing when there is none)
// that `index` numbers 1, 2, ... in order, record k at (k - 1) x 160; as far as the files hold
// them, so that a caller that needs every record compares the length with the index's count.
// A user file of more records than the index has entries is a DataFileError as for RecordFile.
std::string indexedFoodRecords(const FoodIndex& index, std::string main,
                               const std::optional<std::string>& user);

}  // namespace dietrix::diet
