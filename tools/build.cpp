#include "tools/build.h"

#include <map>

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_index.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
#include "fitness/data/client_files.h"
#include "tools/allowance_source.h"
#include "tools/check.h"
#include "tools/client_source.h"
#include "tools/data_files.h"
#include "tools/file_output.h"
#include "tools/food_source.h"
#include "tools/shipped_records.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

// The lines of a "descriptions" or "measures" text about the foods of `foods`: the first line,
// comments and the lines of their item numbers. The data base editor keeps the lines of a deleted
// food while its record is withdrawn in "fd"; a dump no longer lists that food, and its build
// leaves the lines out with it. A line without an item number is kept for the check to report.
std::string linesOfFoods(const std::string& text, const std::vector<FoodRow>& foods) {
    std::vector<bool> present(diet::kIndexCapacity, false);
    for (const FoodRow& f : foods) {
        if (f.item >= 0 && f.item < diet::kIndexCapacity)
            present[static_cast<size_t>(f.item)] = true;
    }
    return diet::keptItemLines(text, [&](int item) { return present[static_cast<size_t>(item)]; });
}

}  // namespace

BuildSummary buildDataDirectory(const fs::path& src, const fs::path& out) {
    std::error_code ec;
    if (!fs::is_directory(src, ec)) throw DataFileError(src.string(), "is not a directory");

    // Every output is made in memory first, so that a bad source leaves OUT as it was.
    std::map<std::string, std::string> outputs;
    BuildSummary summary;

    for (const Problem& p : checkTextFiles(src)) throw DataFileError(p.file, p.what);
    for (const char* name : kCopiedFiles) {
        outputs[name] = readFileBytes(src / name, name);
        ++summary.copiedFiles;
    }
    for (const char* name : kOptionalCopiedFiles) {
        if (!fs::exists(src / name, ec)) continue;
        outputs[name] = readFileBytes(src / name, name);
        ++summary.copiedFiles;
    }

    // Comment texts the editor reads in: every file of the folder texts/, copied unchanged.
    if (fs::is_directory(src / kTextsFolder, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(src / kTextsFolder)) {
            const std::string name = e.path().filename().string();
            if (name.empty() || name[0] == '.' || !e.is_regular_file(ec)) continue;
            const std::string to = std::string(kTextsFolder) + "/" + name;
            outputs[to] = readFileBytes(e.path(), to);
            ++summary.copiedFiles;
        }
    }

    std::vector<FoodRow> foods =
        parseFoodSource(readFileBytes(src / kFoodSourceName, kFoodSourceName), kFoodSourceName);
    if (foods.empty()) throw DataFileError(kFoodSourceName, "holds no food");
    if (foods.size() > static_cast<size_t>(diet::kIndexCapacity)) {
        throw DataFileError(kFoodSourceName, std::to_string(foods.size()) +
                                                 " foods; the index holds at most " +
                                                 std::to_string(diet::kIndexCapacity));
    }
    std::string records;
    for (const FoodRow& f : foods) records += diet::serialiseFoodRecord(f.record);
    outputs[diet::kFoodFileName] = records;
    for (const char* name : {diet::kDescriptionsFileName, diet::kMeasuresFileName}) {
        if (auto it = outputs.find(name); it != outputs.end())
            it->second = linesOfFoods(it->second, foods);
    }
    outputs[diet::kIndexFileName] = indexText(foods);
    summary.foods = static_cast<int>(foods.size());

    std::vector<diet::AllowanceRecord> sets = parseAllowanceSource(
        readFileBytes(src / kAllowanceSourceName, kAllowanceSourceName), kAllowanceSourceName);
    std::string allowances;
    for (const auto& s : sets) allowances += diet::serialiseAllowanceRecord(s);
    outputs[diet::kAllowanceFileName] = allowances;
    summary.allowanceSets = static_cast<int>(sets.size());

    // The records this build ships, with those of the earlier releases, so that an upgrade of a
    // data directory made from any of them tells the shipped records from the counsellor's.
    ShippedRecords shipped;
    if (fs::exists(src / kShippedEarlierName, ec)) {
        shipped = parseShippedRecords(readFileBytes(src / kShippedEarlierName, kShippedEarlierName),
                                      kShippedEarlierName);
    }
    diet::FoodIndex index;
    for (const FoodRow& f : foods) index.items.push_back(f.item);
    mergeShippedRecords(shipped, shippedRecordsOf(index, records, allowances));
    outputs[kShippedFileName] = writeShippedRecords(shipped);

    if (fs::exists(src / kClientSourceName, ec)) {
        ClientFiles clients = clientFilesFromSource(
            readFileBytes(src / kClientSourceName, kClientSourceName), kClientSourceName);
        outputs[clients.clientFileName] = clients.clientRecords;
        outputs[clients.weightsFileName] = clients.weightRecords;
        outputs[clients.datesFileName] = clients.dateRecords;
        summary.clients = clients.count;
    }

    fs::create_directories(out, ec);
    if (ec || !fs::is_directory(out)) {
        throw DataFileError(out.string(), "cannot be made as a directory: " + ec.message());
    }
    if (fs::is_directory(src / kTextsFolder, ec)) fs::create_directories(out / kTextsFolder, ec);
    // The food files belong together, and so do the client files: each group is one commit.
    FileSet foodSet(out, diet::kFoodFileSet), clientSet(out, fitness::kClientFileSet);
    for (const auto& [name, content] : outputs) {
        if (name == diet::kFoodFileName || name == diet::kIndexFileName ||
            name == diet::kAllowanceFileName) {
            foodSet.add(name, content, 0644);
        } else if (name == fitness::kClientFile || name == fitness::kWeightsFile ||
                   name == fitness::kDatesFile) {
            clientSet.add(name, content, privateFileMode(out));
        } else {
            writeFileAtomically(out / name, content);
        }
    }
    // The user food file of a directory built over: its foods are in foods.tsv now (a dump gives
    // them), and its records must not follow the new ones.
    if (fs::exists(out / diet::kUserFoodFileName, ec))
        foodSet.add(diet::kUserFoodFileName, "", 0644);
    foodSet.commit();
    clientSet.commit();
    return summary;
}

}  // namespace dietrix::tools
