#include "diet/data/allowances.h"

#include "diet/data/record_file.h"

namespace dietrix::diet {

std::string allowanceTitle(std::string_view name) {
    std::string title = "RDA: " + std::string(name);
    if (title.size() > static_cast<size_t>(kAllowanceTitleLength))
        title.resize(kAllowanceTitleLength);
    return title;
}

AllowanceSet allowanceSetFromRecord(const AllowanceRecord& record) {
    AllowanceSet set;
    set.name = record.name;
    set.title = allowanceTitle(record.name);
    for (int s = 0; s < kValueSlots; ++s) set.values[s] = decodeWord(record.words[s]);
    return set;
}

AllowanceSet readAllowanceSet(const std::filesystem::path& dir, int recordNumber) {
    RecordFile file(dir, kAllowanceFileName);
    return readAllowanceSet(file, recordNumber);
}

AllowanceSet readAllowanceSet(RecordFile& file, int recordNumber) {
    AllowanceSet set = allowanceSetFromRecord(file.readAllowance(recordNumber));
    set.recordNumber = recordNumber;
    return set;
}

std::vector<std::string> allowanceSetNames(const std::filesystem::path& dir) {
    RecordFile file(dir, kAllowanceFileName);
    return allowanceSetNames(file);
}

std::vector<std::string> allowanceSetNames(RecordFile& file) {
    std::vector<std::string> names;
    for (int r = 1; r <= file.recordCount(); ++r) {
        std::string name = file.readAllowance(r).name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        names.push_back(name);
    }
    return names;
}

bool allowanceTypeAccepted(int number, int limit) {
    return number >= 1 && number <= limit;
}

std::optional<LifeStage> lifeStageOf(const AllowanceRecord& record) {
    const char kind = static_cast<char>(record.head[0]);
    if (std::string_view("CMFPL").find(kind) == std::string_view::npos || record.head[3] != ' ')
        return std::nullopt;
    LifeStage stage{kind, record.head[1], record.head[2]};
    if (stage.fromAge > stage.toAge) return std::nullopt;
    return stage;
}

std::array<std::uint8_t, 4> lifeStageBytes(const LifeStage& stage) {
    return {static_cast<std::uint8_t>(stage.kind), static_cast<std::uint8_t>(stage.fromAge),
            static_cast<std::uint8_t>(stage.toAge), ' '};
}

}  // namespace dietrix::diet
