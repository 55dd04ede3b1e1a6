#include "fitness/data/record_file.h"

#include "common/file_layer.h"

namespace dietrix::fitness {

namespace fs = std::filesystem;

std::optional<std::string> readRecordFile(const fs::path& dir, const std::string& name) {
    return readFileBoundedIfPresent(dir / name, file_limit::kRecordFile, name);
}

std::optional<std::string> recordAt(const std::string& content, int number, int length) {
    if (number < 1) return std::nullopt;
    size_t start = static_cast<size_t>(number - 1) * length;
    if (start + length > content.size()) return std::nullopt;
    return content.substr(start, length);
}

int recordCount(const std::string& content, int length) {
    return static_cast<int>(content.size() / length);
}

void replaceFile(const fs::path& dir, const std::string& name, const std::string& content) {
    writeFileAtomic(dir / name, content, privateFileMode(dir), name);
}

std::string withRecord(std::string content, int number, int length, const std::string& bytes) {
    size_t start = static_cast<size_t>(number - 1) * length;
    if (content.size() < start + length) content.resize(start + length, ' ');
    std::string record = bytes.substr(0, length);
    record.resize(length, ' ');
    content.replace(start, length, record);
    return content;
}

void writeRecord(const fs::path& dir, const std::string& name, int number, int length,
                 const std::string& bytes) {
    replaceFile(
        dir, name,
        withRecord(readRecordFile(dir, name).value_or(std::string()), number, length, bytes));
}

}  // namespace dietrix::fitness
