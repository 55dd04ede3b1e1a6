#include "fitness/data/activities.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_items.h"

namespace dietrix::fitness {

const char* const kActivityFile = "activity";

void ActivityTable::clearSelections() {
    for (Activity& a : entries) a.selected = false;
    selectedCount = 0;
}

void ActivityTable::selectAll() {
    for (Activity& a : entries) a.selected = true;
    selectedCount = size();
}

void ActivityTable::toggle(int i) {
    Activity& a = entries[i - 1];
    a.selected = !a.selected;
    selectedCount += a.selected ? 1 : -1;
}

std::vector<int> ActivityTable::selectedList() const {
    std::vector<int> list;
    for (int i = 1; i <= size(); ++i) {
        if (entries[i - 1].selected) list.push_back(i);
    }
    return list;
}

std::vector<std::string> ActivityTable::selectedNames() const {
    std::vector<std::string> names;
    for (const Activity& a : entries) {
        if (a.selected) names.push_back(a.name);
    }
    return names;
}

void ActivityTable::selectNames(const std::vector<std::string>& names) {
    clearSelections();
    for (Activity& a : entries) {
        if (std::find(names.begin(), names.end(), a.name) != names.end()) {
            a.selected = true;
            ++selectedCount;
        }
    }
}

namespace {

ActivityTable fromReader(TextItemReader reader) {
    reader.require(1);
    double n = reader.number();
    if (n < 0 || n > kMaxActivities || n != std::floor(n)) {
        throw DataFileError(reader.fileName(),
                            "the number of activities must be 0 to 200, not " + numberTextBare(n));
    }
    int count = static_cast<int>(n);
    reader.require(2 * count);
    ActivityTable table;
    for (int i = 0; i < count; ++i) {
        Activity a;
        a.name = reader.text();
        a.met = static_cast<float>(reader.number());
        table.entries.push_back(a);
    }
    return table;
}

}  // namespace

ActivityTable parseActivities(std::string_view content) {
    return fromReader(TextItemReader(kActivityFile, content));
}

ActivityTable readActivities(const std::filesystem::path& dir) {
    return fromReader(TextItemReader::open(dir, kActivityFile));
}

std::optional<std::string> activityNameProblem(const ActivityTable& table, int index,
                                               const std::string& name) {
    if (name.find_first_not_of(' ') == std::string::npos) return "Enter a name.";
    if (name.size() > kMaxActivityName) return "A name has at most 25 characters.";
    if (name.find('"') != std::string::npos) return "A name cannot hold a double quote.";
    for (int i = 1; i <= table.size(); ++i) {
        if (i != index && table.entries[i - 1].name == name)
            return "Activity " + std::to_string(i) + " has that name.";
    }
    return std::nullopt;
}

std::string activitiesText(const ActivityTable& table) {
    std::string out = std::to_string(table.size()) + "\n";
    for (const Activity& a : table.entries)
        out += "\"" + a.name + "\"," + numberTextBare(a.met) + "\n";
    return out;
}

void writeActivities(const std::filesystem::path& dir, const ActivityTable& table) {
    // Program data, not a client's: readable as the shipped file is.
    writeFileAtomic(dir / kActivityFile, activitiesText(table), 0644, kActivityFile);
}

RateWeight rateWeight(float currentPounds, float currentKg) {
    RateWeight r;
    if (currentPounds != 0) r.pounds = currentPounds;
    if (currentKg != 0) r.kg = currentKg;
    return r;
}

std::string rateTitle(const RateWeight& rate) {
    return "Kcals/Hour for Body Weight of " + numberTextBare(rate.pounds) + " Lbs";
}

long kcalPerHour(float met, const RateWeight& rate) {
    float product = std::floor(met * rate.kg);
    // A MET value too large for a number (a hand-edited file) must not overflow the rate.
    if (!std::isfinite(product)) return 0;
    return static_cast<long>(std::clamp(product, -1e15f, 1e15f));
}

}  // namespace dietrix::fitness
