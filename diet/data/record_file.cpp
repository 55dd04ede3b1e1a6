#include "diet/data/record_file.h"

#include <cstring>

#include "common/errors.h"

namespace dietrix::diet {

namespace {

std::string recordsText(int n) {
    if (n == 0) return "no complete record";
    return std::to_string(n) + (n == 1 ? " record" : " records");
}

// The entries of "fd" that stand for records of "demovals": all of them, or with a user file
// all but the last ones, one for each record of "userfoods". Records of "demovals" past them are
// never read. A user file of more records than there are entries is a DataFileError for "fd".
int mainEntries(const FoodIndex& index, std::optional<int> userRecords) {
    if (!userRecords) return index.entryCount();
    if (*userRecords > index.entryCount()) {
        throw DataFileError(kIndexFileName, std::to_string(index.entryCount()) +
                                                (index.entryCount() == 1 ? " entry" : " entries") +
                                                ", fewer than the " + recordsText(*userRecords) +
                                                " of \"" + kUserFoodFileName + "\"");
    }
    return index.entryCount() - *userRecords;
}

// How many of records 1, 2, ... are held by the files: those before the first whose place is an
// entry of "demovals" beyond its `mainRecords` records (the file is short).
int recordsHeld(const std::vector<int>& places, int count, int named, int mainRecords) {
    if (places.empty()) return named <= mainRecords ? count : std::min(count, mainRecords);
    int k = 0;
    while (k < count) {
        const int place = places[static_cast<size_t>(k)];
        if (place <= named && place > mainRecords) break;
        ++k;
    }
    return k;
}

// Moves the records of `places` to the front of `bytes` in order, `count` of them; the caller
// cuts the bytes after them. A place is never before its record's number, so each run moves
// towards the front.
void gatherRecords(char* bytes, const std::vector<int>& places, int count) {
    int k = 1;
    while (k <= count) {
        const int from = places[static_cast<size_t>(k - 1)];
        int run = 1;
        while (k + run <= count && places[static_cast<size_t>(k + run - 1)] == from + run) ++run;
        if (from != k) {
            std::memmove(bytes + static_cast<size_t>(k - 1) * kRecordSize,
                         bytes + static_cast<size_t>(from - 1) * kRecordSize,
                         static_cast<size_t>(run) * kRecordSize);
        }
        k += run;
    }
}

std::string readBlockAt(BoundedFile& file, std::string& block, std::size_t& blockStart,
                        std::size_t offset, const std::string& name, int recordNumber) {
    constexpr std::size_t kBlock = 64 * kRecordSize;
    if (offset < blockStart || offset + kRecordSize > blockStart + block.size()) {
        block.resize(kBlock);
        block.resize(file.readAt(offset, block.data(), kBlock));
        blockStart = offset;
        if (block.size() < kRecordSize) {
            block.clear();
            throw DataFileError(name, "record " + std::to_string(recordNumber) + " cannot be read");
        }
    }
    return block.substr(offset - blockStart, kRecordSize);
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& dir, std::string name)
    : name_(std::move(name)),
      file_(std::make_unique<BoundedFile>(dir / name_, file_limit::kRecordFile, name_)) {
    mainRecords_ = recordCount_ = mainEntries_ = static_cast<int>(file_->size() / kRecordSize);
}

RecordFile::RecordFile(const std::filesystem::path& dir, const FoodIndex& index)
    : RecordFile(dir, kFoodFileName) {
    std::error_code ec;
    std::optional<int> userRecords;
    if (std::filesystem::exists(dir / kUserFoodFileName, ec)) {
        user_ = std::make_unique<BoundedFile>(dir / kUserFoodFileName, file_limit::kRecordFile,
                                              kUserFoodFileName);
        userRecords = userRecords_ = static_cast<int>(user_->size() / kRecordSize);
    }
    mainEntries_ = mainEntries(index, userRecords);
    if (!index.withdrawn.empty()) places_ = entryPlaces(index);
    if (user_ || !places_.empty()) {
        recordCount_ = recordsHeld(places_, index.count(), mainEntries_, mainRecords_);
    }
}

RecordFile::RecordFile(std::string name, std::shared_ptr<const RecordBytes> records)
    : name_(std::move(name)), records_(std::move(records)) {
    mainRecords_ = recordCount_ = mainEntries_ = static_cast<int>(records_->size() / kRecordSize);
}

std::string RecordFile::readStored(int place) {
    if (records_) {
        return std::string(
            records_->view().substr(static_cast<size_t>(place - 1) * kRecordSize, kRecordSize));
    }
    if (place <= mainEntries_) {
        return readBlockAt(*file_, block_.bytes, block_.start,
                           static_cast<std::size_t>(place - 1) * kRecordSize, name_, place);
    }
    const int userPlace = place - mainEntries_;
    return readBlockAt(*user_, userBlock_.bytes, userBlock_.start,
                       static_cast<std::size_t>(userPlace - 1) * kRecordSize, kUserFoodFileName,
                       userPlace);
}

std::string RecordFile::readRaw(int recordNumber) {
    if (recordNumber < 1 || recordNumber > recordCount_) {
        throw DataFileError(name_, "record " + std::to_string(recordNumber) +
                                       " expected, the file holds " + recordsText(recordCount_) +
                                       " of 160 bytes");
    }
    return readStored(places_.empty() ? recordNumber
                                      : places_[static_cast<size_t>(recordNumber - 1)]);
}

std::string RecordFile::readUserRaw() const {
    if (!user_) return std::string();
    std::string bytes(static_cast<size_t>(userRecords_) * kRecordSize, '\0');
    if (user_->readAt(0, bytes.data(), bytes.size()) != bytes.size())
        throw DataFileError(kUserFoodFileName, "the records cannot be read");
    return bytes;
}

size_t RecordFile::storedBytes() const {
    const int main = user_ ? std::min(mainRecords_, mainEntries_) : mainRecords_;
    return static_cast<size_t>(main + userRecords_) * kRecordSize;
}

size_t RecordFile::readAllInto(char* into) {
    // The records of "demovals" that entries name, then those of "userfoods": each stored
    // record at (place - 1) x 160.
    const size_t all = storedBytes();
    if (records_) {
        std::memcpy(into, records_->data(), all);
        return all;
    }
    const size_t mainBytes = all - static_cast<size_t>(userRecords_) * kRecordSize;
    if (file_->readAt(0, into, mainBytes) != mainBytes)
        throw DataFileError(name_, "the records cannot be read");
    if (user_) {
        const size_t userBytes = all - mainBytes;
        if (user_->readAt(0, into + mainBytes, userBytes) != userBytes)
            throw DataFileError(kUserFoodFileName, "the records cannot be read");
    }
    if (!places_.empty()) {
        gatherRecords(into, places_, recordCount_);
    } else if (!user_) {
        return all;
    }
    return static_cast<size_t>(recordCount_) * kRecordSize;
}

std::string RecordFile::readAllRaw() {
    std::string bytes(storedBytes(), '\0');
    bytes.resize(readAllInto(bytes.data()));
    return bytes;
}

RecordBytes RecordFile::readAllRecords() {
    RecordBytes bytes(storedBytes());
    bytes.shrink(readAllInto(bytes.data()));
    return bytes;
}

std::string indexedFoodRecords(const FoodIndex& index, std::string main,
                               const std::optional<std::string>& user) {
    const int mainRecords = static_cast<int>(main.size() / kRecordSize);
    std::optional<int> userRecords;
    if (user) userRecords = static_cast<int>(user->size() / kRecordSize);
    const int named = mainEntries(index, userRecords);
    std::vector<int> places = entryPlaces(index);
    const int count = recordsHeld(places, index.count(), named, mainRecords);
    if (user) {
        main.resize(static_cast<size_t>(std::min(mainRecords, named)) * kRecordSize);
        main.append(*user, 0, static_cast<size_t>(*userRecords) * kRecordSize);
    }
    gatherRecords(main.data(), places, count);
    main.resize(static_cast<size_t>(count) * kRecordSize);
    return main;
}

}  // namespace dietrix::diet
