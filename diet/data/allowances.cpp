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
    AllowanceSet set = allowanceSetFromRecord(file.readAllowance(recordNumber));
    set.recordNumber = recordNumber;
    return set;
}

std::vector<std::string> allowanceSetNames(const std::filesystem::path& dir) {
    RecordFile file(dir, kAllowanceFileName);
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

}  // namespace dietrix::diet
