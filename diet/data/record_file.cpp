#include "diet/data/record_file.h"

#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace dietrix::diet {

namespace {

std::string recordsText(int n) {
    if (n == 0) return "no complete record";
    return std::to_string(n) + (n == 1 ? " record" : " records");
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& dir, std::string name)
    : name_(std::move(name)) {
    const std::filesystem::path path = dir / name_;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw DataFileError(name_, "file not found");
    in_.open(path, std::ios::binary);
    if (!in_) throw DataFileError(name_, std::string("cannot be read: ") + std::strerror(errno));
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw DataFileError(name_, "cannot be read: " + ec.message());
    recordCount_ = static_cast<int>(size / kRecordSize);
}

std::string RecordFile::readRaw(int recordNumber) {
    if (recordNumber < 1 || recordNumber > recordCount_) {
        throw DataFileError(name_, "record " + std::to_string(recordNumber) +
                                       " expected, the file holds " + recordsText(recordCount_) +
                                       " of 160 bytes");
    }
    std::string bytes(kRecordSize, '\0');
    // A seek throws the stream's buffer away: records read in order are taken from it instead,
    // so that a list reads the file in large blocks rather than a block per record.
    if (recordNumber != next_) {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(recordNumber - 1) * kRecordSize);
    }
    in_.read(bytes.data(), kRecordSize);
    if (in_.gcount() != kRecordSize) {
        next_ = 0;
        throw DataFileError(name_, "record " + std::to_string(recordNumber) + " cannot be read");
    }
    next_ = recordNumber + 1;
    return bytes;
}

std::string RecordFile::readAllRaw() {
    std::string bytes(static_cast<size_t>(recordCount_) * kRecordSize, '\0');
    in_.clear();
    in_.seekg(0);
    in_.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in_.gcount() != static_cast<std::streamsize>(bytes.size())) {
        next_ = 0;
        throw DataFileError(name_, "the records cannot be read");
    }
    next_ = recordCount_ + 1;
    return bytes;
}

}  // namespace dietrix::diet
