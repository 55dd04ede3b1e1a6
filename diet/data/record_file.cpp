#include "diet/data/record_file.h"

#include "common/errors.h"

namespace dietrix::diet {

namespace {

std::string recordsText(int n) {
    if (n == 0) return "no complete record";
    return std::to_string(n) + (n == 1 ? " record" : " records");
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& dir, std::string name)
    : name_(std::move(name)),
      file_(std::make_unique<BoundedFile>(dir / name_, file_limit::kRecordFile, name_)) {
    recordCount_ = static_cast<int>(file_->size() / kRecordSize);
}

std::string RecordFile::readRaw(int recordNumber) {
    if (recordNumber < 1 || recordNumber > recordCount_) {
        throw DataFileError(name_, "record " + std::to_string(recordNumber) +
                                       " expected, the file holds " + recordsText(recordCount_) +
                                       " of 160 bytes");
    }
    constexpr std::size_t kBlock = 64 * kRecordSize;
    const std::size_t offset = static_cast<std::size_t>(recordNumber - 1) * kRecordSize;
    if (offset < blockStart_ || offset + kRecordSize > blockStart_ + block_.size()) {
        block_.resize(kBlock);
        block_.resize(file_->readAt(offset, block_.data(), kBlock));
        blockStart_ = offset;
        if (block_.size() < kRecordSize) {
            block_.clear();
            throw DataFileError(name_,
                                "record " + std::to_string(recordNumber) + " cannot be read");
        }
    }
    return block_.substr(offset - blockStart_, kRecordSize);
}

std::string RecordFile::readAllRaw() {
    std::string bytes(static_cast<size_t>(recordCount_) * kRecordSize, '\0');
    if (file_->readAt(0, bytes.data(), bytes.size()) != bytes.size())
        throw DataFileError(name_, "the records cannot be read");
    return bytes;
}

}  // namespace dietrix::diet
