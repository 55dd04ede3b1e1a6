#include "dbedit/allowance_sets.h"

#include <sys/stat.h>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/ui.h"
#include "diet/data/record_file.h"

namespace dietrix::dbedit {

std::vector<diet::AllowanceRecord> readAllowanceSets(const std::filesystem::path& dir) {
    auto files =
        readFileSet(dir, diet::kFoodFileSet, {diet::kAllowanceFileName}, file_limit::kRecordFile);
    if (!files[0]) throw DataFileError(diet::kAllowanceFileName, "file not found");
    const std::string& bytes = *files[0];
    std::vector<diet::AllowanceRecord> sets;
    for (size_t at = 0; at + diet::kRecordSize <= bytes.size(); at += diet::kRecordSize) {
        sets.push_back(
            diet::parseAllowanceRecord(std::string_view(bytes).substr(at, diet::kRecordSize)));
    }
    if (sets.empty()) throw DataFileError(diet::kAllowanceFileName, "no allowance set in the file");
    return sets;
}

void commitAllowanceSets(const std::filesystem::path& dir,
                         const std::vector<diet::AllowanceRecord>& sets) {
    std::string bytes;
    for (const auto& s : sets) bytes += diet::serialiseAllowanceRecord(s);
    // A change that leaves every byte as it was (a set renamed to its own name) writes nothing.
    const std::optional<std::string> stored = readFileSet(
        dir, diet::kFoodFileSet, {diet::kAllowanceFileName}, file_limit::kRecordFile)[0];
    if (stored == bytes) return;
    struct stat st {};
    const std::filesystem::path file = dir / diet::kAllowanceFileName;
    const mode_t mode = ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0644;
    FileSet set(dir, diet::kFoodFileSet);
    set.add(diet::kAllowanceFileName, bytes, mode);
    set.commit();
}

diet::AllowanceRecord copiedSet(const diet::AllowanceRecord& from, const std::string& name) {
    diet::AllowanceRecord copy = from;
    copy.head = {' ', ' ', ' ', ' '};
    copy.name = padRight(name, diet::kNameLength).substr(0, diet::kNameLength);
    return copy;
}

void setAllowanceValues(diet::AllowanceRecord& record,
                        const std::array<float, diet::kValueSlots>& values) {
    for (size_t s = 0; s < values.size(); ++s) {
        if (values[s] == diet::decodeWord(record.words[s])) continue;
        record.words[s] = values[s] < 0 ? diet::kNoDataWord : diet::encodeWord(values[s]);
    }
}

}  // namespace dietrix::dbedit
