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
    return allowanceSetFromRecord(file.readAllowance(recordNumber));
}

bool allowanceTypeAccepted(int number, int limit) {
    return number >= 1 && number <= limit;
}

}  // namespace dietrix::diet
