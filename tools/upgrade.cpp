#include "tools/upgrade.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <set>

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/allowances.h"
#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
#include "tools/shipped_records.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

constexpr size_t kSize = diet::kRecordSize;

// The files of the food file set, in the order they are read.
enum FileSlot { kIndex, kFoods, kSets, kDescriptions, kMeasures, kShipped, kUserFoods };
const std::vector<std::string> kSetFiles = {diet::kIndexFileName,     diet::kFoodFileName,
                                            diet::kAllowanceFileName, diet::kDescriptionsFileName,
                                            diet::kMeasuresFileName,  kShippedFileName,
                                            diet::kUserFoodFileName};

struct DataFiles {
    fs::path dir;
    diet::FoodIndex index;
    std::string foods, sets;  // foods: the records of the index, record k at (k - 1) x 160
    bool hasUserFile = false;
    std::optional<std::string> descriptions, measures, shipped;

    std::string_view food(size_t k) const {
        return std::string_view(foods).substr(k * kSize, kSize);
    }
    size_t setCount() const { return sets.size() / kSize; }
    std::string_view set(size_t k) const { return std::string_view(sets).substr(k * kSize, kSize); }
};

std::string named(const fs::path& dir, const std::string& file) {
    return (dir / file).string();
}

DataFiles readDataFiles(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw DataFileError(dir.string(), "is not a directory");
    auto files = readFileSet(dir, diet::kFoodFileSet, kSetFiles, file_limit::kRecordFile);
    for (int slot : {kIndex, kFoods, kSets}) {
        if (!files[slot]) throw DataFileError(named(dir, kSetFiles[slot]), "file not found");
    }
    DataFiles d;
    d.dir = dir;
    try {
        d.index = diet::parseFoodIndex(*files[kIndex]);
    } catch (const DataFileError& e) {
        throw DataFileError(named(dir, kSetFiles[kIndex]), e.what());
    }
    // The records the index numbers, those of the user food file included.
    d.hasUserFile = files[kUserFoods].has_value();
    try {
        d.foods = diet::indexedFoodRecords(d.index, std::move(*files[kFoods]), files[kUserFoods]);
    } catch (const DataFileError& e) {
        throw DataFileError(named(dir, kSetFiles[kIndex]), e.what());
    }
    d.sets = std::move(*files[kSets]);
    if (d.foods.size() / kSize < d.index.items.size()) {
        throw DataFileError(named(dir, diet::kFoodFileName),
                            std::to_string(d.index.items.size()) + " records expected, " +
                                std::to_string(d.foods.size() / kSize) + " found");
    }
    if (d.sets.size() % kSize != 0) {
        throw DataFileError(named(dir, diet::kAllowanceFileName),
                            "is cut short: its length is not a whole number of records");
    }
    d.descriptions = std::move(files[kDescriptions]);
    d.measures = std::move(files[kMeasures]);
    d.shipped = std::move(files[kShipped]);
    return d;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string foodName(std::string_view record) {
    return trimmed(diet::parseFoodRecord(record).name);
}
std::string setName(std::string_view record) {
    return trimmed(diet::parseAllowanceRecord(record).name);
}

mode_t modeOf(const fs::path& file, mode_t fallback) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return st.st_mode & 0777;
    return fallback;
}

// One output food: its item and record, and where its texts come from.
struct OutFood {
    int item = 0;
    std::string record;
    bool yours = false;
    bool deleted = false;  // the counsellor deleted it: kept withdrawn in "fd", so it stays deleted
};

// The lines of the output foods: a food of the counsellor's takes its own lines, or the new
// release's of its number when the directory has none for it; a shipped one the new release's.
// The directory's void lines are left out first, and a food of the counsellor's whose number has
// void lines has none: it took the number of a food that is gone, whose lines those were.
template <typename Line>
std::vector<Line> textLines(const std::vector<OutFood>& foods, const std::vector<Line>& shipped,
                            std::vector<Line> own, const diet::FoodIndex& ownIndex) {
    diet::dropVoidLines(own, ownIndex);
    std::map<int, std::vector<const Line*>> fromShipped, fromOwn;
    for (const Line& l : shipped) fromShipped[l.item].push_back(&l);
    for (const Line& l : own) fromOwn[l.item].push_back(&l);
    std::vector<Line> out;
    for (const OutFood& f : foods) {
        if (f.yours && diet::textLinesVoid(ownIndex, f.item)) continue;
        const auto& source = f.yours && fromOwn.count(f.item) ? fromOwn : fromShipped;
        auto it = source.find(f.item);
        if (it == source.end()) continue;
        for (const Line* l : it->second) out.push_back(*l);
    }
    return out;
}

}  // namespace

std::vector<std::string> upgradeDataDirectory(const fs::path& dir, const fs::path& from) {
    const DataFiles now = readDataFiles(dir);
    const DataFiles next = readDataFiles(from);

    // The records any release shipped: the new data's list, the directory's own (of the release
    // that made it), and the new records themselves.
    ShippedRecords known = shippedRecordsOf(next.index, next.foods, next.sets);
    if (next.shipped) {
        mergeShippedRecords(known,
                            parseShippedRecords(*next.shipped, named(from, kShippedFileName)));
    }
    if (now.shipped) {
        mergeShippedRecords(known, parseShippedRecords(*now.shipped, named(dir, kShippedFileName)));
    }

    std::vector<std::string> report;
    report.push_back(dir.string() + ": upgraded from " + from.string());

    // Foods: the new release's in its order, the counsellor's in place of a shipped one of the
    // same item number or after them.
    std::vector<OutFood> out;
    std::map<int, size_t> position;
    for (size_t k = 0; k < next.index.items.size(); ++k) {
        position[next.index.items[k]] = out.size();
        out.push_back({next.index.items[k], std::string(next.food(k)), false});
    }
    std::map<int, std::string> before;  // the directory's shipped records, by item
    std::vector<std::string> yoursAdded, yoursInPlace, withdrawn;
    std::vector<OutFood> appended;
    for (size_t k = 0; k < now.index.items.size(); ++k) {
        const int item = now.index.items[k];
        const std::string_view record = now.food(k);
        const std::string label = std::to_string(item) + " " + foodName(record);
        if (known.foods.count({item, recordHash(record)})) {
            before[item] = std::string(record);
            if (!position.count(item)) withdrawn.push_back(label);
            continue;
        }
        if (auto p = position.find(item); p != position.end()) {
            out[p->second] = {item, std::string(record), true};
            yoursInPlace.push_back(label);
        } else {
            appended.push_back({item, std::string(record), true});
            yoursAdded.push_back(label);
        }
    }
    // A food the editor deleted is withdrawn in "fd" and no longer indexed. The new release's food
    // of that number stays deleted: its record is kept withdrawn, so a later upgrade knows too.
    std::vector<std::string> deleted;
    {
        std::set<int> live(now.index.items.begin(), now.index.items.end());
        std::set<int> gone;
        for (const diet::WithdrawnEntry& w : now.index.withdrawn) {
            if (!live.count(w.item)) gone.insert(w.item);
        }
        for (int item : gone) {
            auto p = position.find(item);
            if (p == position.end() || out[p->second].yours) continue;
            out[p->second].deleted = true;
            deleted.push_back(std::to_string(item) + " " + foodName(out[p->second].record));
        }
    }
    out.insert(out.end(), appended.begin(), appended.end());
    if (out.size() > static_cast<size_t>(diet::kIndexCapacity)) {
        throw DataFileError(named(dir, diet::kIndexFileName),
                            "would hold " + std::to_string(out.size()) + " foods; at most " +
                                std::to_string(diet::kIndexCapacity) + " fit");
    }
    int fresh = 0, changed = 0, same = 0, listed = 0;
    for (const OutFood& f : out) {
        if (!f.deleted) ++listed;
        if (f.yours || f.deleted) continue;
        auto b = before.find(f.item);
        if (b == before.end()) {
            ++fresh;
        } else if (b->second == f.record) {
            ++same;
        } else {
            ++changed;
        }
    }
    report.push_back("foods: " + std::to_string(listed) + " in all; of the new release " +
                     std::to_string(fresh) + " new here, " + std::to_string(changed) +
                     " changed, " + std::to_string(same) + " as they were; " +
                     std::to_string(yoursAdded.size() + yoursInPlace.size()) + " of yours kept");
    for (const std::string& s : yoursAdded) report.push_back("  kept your food " + s);
    for (const std::string& s : yoursInPlace) {
        report.push_back("  kept your food " + s + " in place of the new release's");
    }
    for (const std::string& s : withdrawn) {
        report.push_back("  left out " + s + ": the new release no longer has it");
    }
    for (const std::string& s : deleted) report.push_back("  left out " + s + ": you deleted it");

    // Allowance sets: the new release's in order, a changed one of the counsellor's in place of
    // the set of its name, an added one after them.
    std::vector<std::string> sets;
    std::vector<bool> setIsYours;
    std::map<std::string, size_t> setByName;
    for (size_t k = 0; k < next.setCount(); ++k) {
        setByName.emplace(setName(next.set(k)), sets.size());
        sets.emplace_back(next.set(k));
        setIsYours.push_back(false);
    }
    std::vector<std::string> setReport;
    int setsKept = 0;
    for (size_t k = 0; k < now.setCount(); ++k) {
        const std::string_view record = now.set(k);
        if (known.sets.count(recordHash(record))) continue;
        const std::string name = setName(record);
        ++setsKept;
        auto same = setByName.find(name);
        if (same != setByName.end() && !setIsYours[same->second]) {
            sets[same->second] = std::string(record);
            setIsYours[same->second] = true;
            setReport.push_back("  kept your set \"" + name + "\" in place of the new release's, " +
                                "record " + std::to_string(same->second + 1));
        } else {
            sets.emplace_back(record);
            setIsYours.push_back(true);
            setReport.push_back("  kept your set \"" + name + "\" as record " +
                                std::to_string(sets.size()));
        }
    }
    if (sets.size() > static_cast<size_t>(diet::kAllowanceTypeLimit)) {
        throw DataFileError(named(dir, diet::kAllowanceFileName),
                            "would hold " + std::to_string(sets.size()) + " sets; at most " +
                                std::to_string(diet::kAllowanceTypeLimit) + " fit");
    }
    report.push_back("allowance sets: " + std::to_string(sets.size()) + " in all; " +
                     std::to_string(setsKept) + " of yours kept");
    report.insert(report.end(), setReport.begin(), setReport.end());

    // Everything is made in memory, then committed as one set.
    diet::FoodIndex index;
    std::string foods, allowances;
    for (const OutFood& f : out) {
        if (f.deleted) {
            index.withdrawn.push_back({index.entryCount() + 1, f.item});
        } else {
            index.items.push_back(f.item);
        }
        // A food of the counsellor's that took the number of one that is gone keeps the mark, so
        // that a later upgrade does not give it the lines of the release's food of that number.
        if (f.yours && diet::textLinesVoid(now.index, f.item)) diet::voidTextLines(index, f.item);
        foods += f.record;
    }
    for (const std::string& s : sets) allowances += s;
    const mode_t mode = modeOf(dir / diet::kFoodFileName, 0644);
    FileSet set(dir, diet::kFoodFileSet);
    set.add(diet::kIndexFileName, diet::indexText(index), modeOf(dir / diet::kIndexFileName, mode));
    set.add(diet::kFoodFileName, foods, mode);
    set.add(diet::kAllowanceFileName, allowances, modeOf(dir / diet::kAllowanceFileName, mode));
    set.add(kShippedFileName, writeShippedRecords(known), modeOf(dir / kShippedFileName, mode));
    // Every food kept is in the new "demovals"; the user food file is emptied with it.
    if (now.hasUserFile)
        set.add(diet::kUserFoodFileName, "", modeOf(dir / diet::kUserFoodFileName, mode));
    if (next.descriptions || now.descriptions) {
        auto lines = textLines(
            out,
            next.descriptions ? diet::parseDescriptions(*next.descriptions,
                                                        named(from, diet::kDescriptionsFileName))
                              : std::vector<diet::FoodDescription>{},
            now.descriptions ? diet::parseDescriptions(*now.descriptions,
                                                       named(dir, diet::kDescriptionsFileName))
                             : std::vector<diet::FoodDescription>{},
            now.index);
        set.add(diet::kDescriptionsFileName, diet::writeDescriptions(lines),
                modeOf(dir / diet::kDescriptionsFileName, mode));
    }
    if (next.measures || now.measures) {
        auto lines = textLines(
            out,
            next.measures
                ? diet::parseMeasures(*next.measures, named(from, diet::kMeasuresFileName))
                : std::vector<diet::FoodMeasure>{},
            now.measures ? diet::parseMeasures(*now.measures, named(dir, diet::kMeasuresFileName))
                         : std::vector<diet::FoodMeasure>{},
            now.index);
        set.add(diet::kMeasuresFileName, diet::writeMeasures(lines),
                modeOf(dir / diet::kMeasuresFileName, mode));
    }
    set.commit();
    return report;
}

}  // namespace dietrix::tools
