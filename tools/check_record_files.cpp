// Checks of the record files: whole records, codes in range, and an index that names exactly the
// records there are (those of "demovals" and of the user food file "userfoods").
#include <map>
#include <optional>
#include <sstream>

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/record_file.h"
#include "fitness/data/client_files.h"
#include "tools/check.h"
#include "tools/record_checks.h"

namespace dietrix::tools {

namespace {

namespace fs = std::filesystem;

// The file's bytes; nothing when it is missing, or when it cannot be read (told as a problem).
std::optional<std::string> readAll(std::vector<Problem>& out, const fs::path& dir,
                                   const std::string& name) {
    try {
        return readFileBoundedIfPresent(dir / name, file_limit::kRecordFile, name);
    } catch (const DataFileError& e) {
        std::string what = e.what();
        if (what.rfind(name + ": ", 0) == 0) what = what.substr(name.size() + 2);
        out.push_back({name, what});
        return std::nullopt;
    }
}

std::string plural(size_t n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A file of fixed records must hold whole records; returns the number of whole ones.
size_t wholeRecords(std::vector<Problem>& out, const std::string& name, const std::string& content,
                    size_t size) {
    size_t over = content.size() % size;
    if (over != 0) {
        out.push_back({name, plural(content.size(), "byte") + " is not a whole number of " +
                                 std::to_string(size) + "-byte records: the last record is cut " +
                                 "short after " + plural(over, "byte") +
                                 " (the file looks truncated)"});
    }
    return content.size() / size;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<Problem> checkFoodFiles(const fs::path& dir) {
    std::vector<Problem> out;
    const std::string foods = diet::kFoodFileName, index = diet::kIndexFileName;
    const std::string userFoods = diet::kUserFoodFileName;
    // Read under the set's lock, as the data base editor writes "fd" and "userfoods" over in
    // place. A set that cannot be recovered is told already, by the check of the directory.
    std::optional<FileSetReadLock> lock;
    try {
        lock.emplace(dir, diet::kFoodFileSet);
    } catch (const DataFileError&) {
    }
    std::optional<std::string> content = readAll(out, dir, foods);
    std::error_code ec;
    if (!content && !fs::exists(dir / foods, ec) && !fs::is_symlink(dir / foods, ec))
        out.push_back({foods, "missing (the food data base)"});
    size_t records = 0;
    if (content) {
        records = wholeRecords(out, foods, *content, diet::kRecordSize);
        if (content->empty()) out.push_back({foods, "empty: there are no foods"});
    }
    // The foods the data base editor added or changed, optional.
    std::optional<std::string> user = readAll(out, dir, userFoods);
    size_t userRecords = user ? wholeRecords(out, userFoods, *user, diet::kRecordSize) : 0;

    std::optional<diet::FoodIndex> fd;
    if (!fs::exists(dir / index, ec) && !fs::is_symlink(dir / index, ec)) {
        out.push_back({index, "missing (the index of the food data base)"});
    } else {
        try {
            if (std::optional<std::string> text = readAll(out, dir, index))
                fd = diet::parseFoodIndex(*text);
        } catch (const DataFileError& e) {
            std::string what = e.what();
            if (what.rfind(index + ": ", 0) == 0) what = what.substr(index.size() + 2);
            out.push_back({index, what});
        }
    }

    // The item of each record that the index names, by file and record number.
    std::map<size_t, int> itemOfRecord, itemOfUserRecord;
    if (fd) {
        const size_t entries = static_cast<size_t>(fd->entryCount());
        if (userRecords > entries) {
            out.push_back({index, std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
                                      ", fewer than the " + plural(userRecords, "record") + " of " +
                                      userFoods + ": its records cannot be told apart"});
            userRecords = 0;
        }
        // The last entries stand for the records of the user food file, one each.
        const size_t mainEntries = entries - userRecords;
        std::map<int, size_t> firstLine;
        size_t k = 0, w = 0;
        for (size_t line = 1; line <= entries; ++line) {
            if (w < fd->withdrawn.size() && static_cast<size_t>(fd->withdrawn[w].place) == line) {
                ++w;  // a record no longer in the base: no reader lists it
                continue;
            }
            const int item = fd->items[k++];
            if (auto [it, fresh] = firstLine.emplace(item, line); !fresh) {
                out.push_back({index, "item number " + std::to_string(item) +
                                          " stands twice (lines " + std::to_string(it->second) +
                                          " and " + std::to_string(line) +
                                          "); only the first is ever found"});
            }
            if (line > mainEntries) {
                itemOfUserRecord[line - mainEntries] = item;
            } else if (content && line > records) {
                out.push_back(
                    {index, "line " + std::to_string(line) + " names item " + std::to_string(item) +
                                ", but " + foods + " has only " + plural(records, "whole record") +
                                ": there is no record " + std::to_string(line) + " for it"});
            } else {
                itemOfRecord[line] = item;
            }
        }
        if (content && mainEntries < records) {
            out.push_back({foods, plural(records, "record") + " but " + index + " lists only " +
                                      plural(mainEntries, "item") + ": records " +
                                      std::to_string(mainEntries + 1) + " to " +
                                      std::to_string(records) + " cannot be reached"});
        }
    }

    auto codeProblems = [&](const std::string& file, const std::string& bytes, size_t count,
                            const std::map<size_t, int>& items) {
        for (size_t r = 1; r <= count; ++r) {
            diet::FoodRecord rec = diet::parseFoodRecord(
                std::string_view(bytes).substr((r - 1) * diet::kRecordSize, diet::kRecordSize));
            auto problems = foodCodeProblems(rec);
            if (problems.empty()) continue;
            std::string who = "record " + std::to_string(r);
            if (auto it = items.find(r); it != items.end()) {
                who += " (item " + std::to_string(it->second) + ", " + trimmed(rec.name) + ")";
            } else {
                who += " (" + trimmed(rec.name) + ")";
            }
            for (const std::string& p : problems) out.push_back({file, who + ": " + p});
        }
    };
    if (content) codeProblems(foods, *content, records, itemOfRecord);
    if (user) codeProblems(userFoods, *user, userRecords, itemOfUserRecord);
    return out;
}

std::vector<Problem> checkAllowanceFile(const fs::path& dir) {
    std::vector<Problem> out;
    const std::string name = diet::kAllowanceFileName;
    std::optional<std::string> content = readAll(out, dir, name);
    if (!content) {
        std::error_code ec;
        if (!fs::exists(dir / name, ec) && !fs::is_symlink(dir / name, ec))
            out.push_back({name, "missing (the recommended allowances)"});
        return out;
    }
    size_t records = wholeRecords(out, name, *content, diet::kRecordSize);
    if (records == 0) {
        out.push_back({name,
                       "holds no whole record: record 1, the default allowance set, is "
                       "missing"});
    }
    for (size_t r = 1; r <= records; ++r) {
        diet::AllowanceRecord rec = diet::parseAllowanceRecord(
            std::string_view(*content).substr((r - 1) * diet::kRecordSize, diet::kRecordSize));
        for (const std::string& p : allowanceProblems(rec)) {
            out.push_back(
                {name, "record " + std::to_string(r) + ": " + p + " (the file looks garbled)"});
        }
    }
    return out;
}

std::vector<Problem> checkClientFiles(const fs::path& dir) {
    std::vector<Problem> out;
    // Read under the set's lock, as the fitness program writes these files over in place. A set
    // that cannot be recovered is told already, by the check of the directory.
    std::optional<FileSetReadLock> lock;
    try {
        lock.emplace(dir, fitness::kClientFileSet);
    } catch (const DataFileError&) {
    }
    // Client files are made by the fitness program when the first client is created.
    const std::pair<const char*, int> files[] = {
        {fitness::kClientFile, fitness::kClientRecordBytes},
        {fitness::kWeightsFile, fitness::kWeightsRecordBytes},
        {fitness::kDatesFile, fitness::kDatesRecordBytes}};
    for (auto [name, size] : files) {
        if (std::optional<std::string> content = readAll(out, dir, name)) {
            wholeRecords(out, name, *content, static_cast<size_t>(size));
        }
    }
    return out;
}

std::vector<Problem> checkDataDirectory(const fs::path& dir) {
    std::vector<Problem> out;
    // A save that was cut short is finished or undone first, as the programs would.
    for (const char* set : {diet::kFoodFileSet, fitness::kClientFileSet}) {
        try {
            recoverFileSet(dir, set);
        } catch (const DataFileError& e) {
            out.push_back({fileSetJournalName(set), e.what()});
        }
    }
    for (auto part : {checkTextFiles(dir), checkFoodFiles(dir), checkAllowanceFile(dir),
                      checkClientFiles(dir)}) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace dietrix::tools
