#include "tools/dump.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
#include "fitness/data/client_files.h"
#include "tools/allowance_source.h"
#include "tools/client_source.h"
#include "tools/column_labels.h"
#include "tools/file_output.h"
#include "tools/food_source.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

std::string wholeRecords(const fs::path& file) {
    std::string shown = file.filename().string();
    std::string bytes = readFileBytes(file, shown);
    if (bytes.size() % diet::kRecordSize != 0) {
        throw DataFileError(shown, std::to_string(bytes.size()) +
                                       " bytes is not a whole number of 160-byte records: the "
                                       "last record is cut short (the file looks truncated)");
    }
    return bytes;
}

fs::path directoryOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

std::string dumpFoods(const fs::path& file) {
    std::string bytes = wholeRecords(file);
    fs::path dir = directoryOf(file);
    diet::FoodIndex index = diet::loadFoodIndex(dir);
    size_t records = bytes.size() / diet::kRecordSize;
    // The data directory's own food file is dumped with the user food file beside it: the base
    // as the programs read it.
    std::optional<std::string> user;
    if (file.filename() == diet::kFoodFileName && fs::exists(dir / diet::kUserFoodFileName))
        user = wholeRecords(dir / diet::kUserFoodFileName);
    std::string shown = file.filename().string();
    if (!user && index.withdrawn.empty()) {
        if (static_cast<size_t>(index.count()) != records) {
            throw DataFileError(diet::kIndexFileName,
                                std::to_string(index.count()) + " item numbers for the " +
                                    std::to_string(records) + " records of " + shown +
                                    " (each record needs its item number; run dietrix-data "
                                    "check)");
        }
    } else {
        const size_t userRecords = user ? user->size() / diet::kRecordSize : 0;
        const size_t entries = static_cast<size_t>(index.entryCount());
        if (entries != records + userRecords) {
            throw DataFileError(diet::kIndexFileName,
                                std::to_string(entries) + " entries for the " +
                                    std::to_string(records) + " records of " + shown +
                                    (user ? " and the " + std::to_string(userRecords) + " of " +
                                                diet::kUserFoodFileName
                                          : std::string()) +
                                    " (each record needs its entry; run dietrix-data check)");
        }
        bytes = diet::indexedFoodRecords(index, std::move(bytes), user);
        records = bytes.size() / diet::kRecordSize;
        if (user) shown += " and " + std::string(diet::kUserFoodFileName);
    }
    std::vector<FoodRow> foods;
    for (size_t r = 0; r < records; ++r) {
        FoodRow row;
        row.item = index.items[r];
        row.record = diet::parseFoodRecord(
            std::string_view(bytes).substr(r * diet::kRecordSize, diet::kRecordSize));
        foods.push_back(std::move(row));
    }
    return writeFoodSource(
        foods, columnLabelsFor(dir),
        {"Food data base: " + shown + (user ? " with their index fd," : " with its index fd,"),
         "one food per line in record order; - is no data."});
}

std::string dumpAllowances(const fs::path& file) {
    std::string bytes = wholeRecords(file);
    std::vector<diet::AllowanceRecord> sets;
    for (size_t r = 0; r < bytes.size() / diet::kRecordSize; ++r) {
        sets.push_back(diet::parseAllowanceRecord(
            std::string_view(bytes).substr(r * diet::kRecordSize, diet::kRecordSize)));
    }
    return writeAllowanceSource(sets, columnLabelsFor(directoryOf(file)),
                                {"Allowance sets: " + file.filename().string() +
                                 ", one set per line in record order; - is no allowance."});
}

// The lines the programs read of a data directory's descriptions or measures: those of the foods
// of the base, less the void ones.
std::string dumpFoodTexts(const fs::path& file) {
    const fs::path dir = directoryOf(file);
    const auto files =
        readFileSet(dir, diet::kFoodFileSet, {diet::kIndexFileName, file.filename().string()},
                    file_limit::kRecordFile);
    if (!files[0]) throw DataFileError(diet::kIndexFileName, "file not found");
    if (!files[1]) throw DataFileError(file.filename().string(), "file not found");
    const diet::FoodIndex index = diet::parseFoodIndex(*files[0]);
    std::vector<bool> inBase(diet::kIndexCapacity, false);
    for (int item : index.items) inBase[static_cast<size_t>(item)] = true;
    return diet::keptItemLines(*files[1], [&](int item) {
        return inBase[static_cast<size_t>(item)] && !diet::textLinesVoid(index, item);
    });
}

}  // namespace

std::optional<FileKind> kindOfFileName(const std::string& name) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("demovals")) return FileKind::Foods;
    if (starts("rda3vals")) return FileKind::Allowances;
    if (starts("trim1") || starts("trim2") || starts("trim3")) return FileKind::Clients;
    if (starts("descriptions") || starts("measures")) return FileKind::FoodTexts;
    return std::nullopt;
}

std::string dumpFile(const fs::path& file, FileKind kind) {
    // The file is dumped as the programs would read it: a save that was cut short is finished or
    // undone first.
    recoverFileSet(directoryOf(file),
                   kind == FileKind::Clients ? fitness::kClientFileSet : diet::kFoodFileSet);
    switch (kind) {
        case FileKind::Foods:
            return dumpFoods(file);
        case FileKind::Allowances:
            return dumpAllowances(file);
        case FileKind::FoodTexts:
            return dumpFoodTexts(file);
        case FileKind::Clients:
            break;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) throw DataFileError(file.filename().string(), "file not found");
    return clientSourceFromFiles(directoryOf(file));
}

}  // namespace dietrix::tools
