// Saving and loading a stored diet of 20 foods: the processor time of each, and of the parts of a
// save (the file's text, finding the file of the name, the write whose fsyncs cost kernel time,
// the saved mark), and the wall time of a save with the fsync's wait beside them.
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "common/file_layer.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_file.h"

namespace dietrix::bench {

namespace {

const char* kSection = "Stored diets, 20 foods and 10 comment lines";

// The session's full diet entered again through the unit chooser, with comments, divided by 3.
void fillStorableDiet(DietSession& s) {
    diet::DietState& st = s.state();
    const std::filesystem::path& dir = s.session().options.dataDir;
    std::vector<int> items;
    for (int p = 1; p <= st.diet.count; ++p) items.push_back(st.diet.foods[p].itemNumber);
    diet::clearDiet(st.diet);
    st.entriesBasis = diet::EntriesBasis::DietAnalysis;
    for (int item : items) {
        diet::DecodedFood food = *diet::readFood(dir, st.foods.index, item);
        diet::UnitList list = diet::buildUnitList(st.entriesBasis, food.portionCode,
                                                  s.session().area.tier2.portionNames);
        diet::PortionChoice c = diet::choosePortion(st.entriesBasis, list, list.defaultPosition,
                                                    food.portionCode, food.portionWeight(), 2);
        diet::addFood(st.diet, food, c, 'L');
    }
    diet::multiplyDiet(st.diet, static_cast<float>(1.0 / 3));
    st.diet.name = "Benchmark diet";  // the name the saves look up: one file, replaced
    st.comments.count = 10;
    for (int k = 1; k <= 10; ++k) {
        st.comments.lines[k] = "Comment line " + std::to_string(k) + " of the report, some words.";
    }
}

void saveDiet(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-save");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    const std::filesystem::path& data = s.session().options.dataDir;
    for (auto _ : bs) {
        diet::StoredDietFile file = diet::storedDietFile(data, "Benchmark diet");
        diet::writeStoredDiet(
            file.path,
            diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "1990-10-01T12:00:00"),
            diet::storedDietFileMode(data));
    }
}

// The parts of a save: the file's text, and finding the file that holds the name.
void serialiseDiet(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-text");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    for (auto _ : bs) {
        benchmark::DoNotOptimize(diet::serialiseStoredDiet(
            diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "t")));
    }
}

void findFile(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-find");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    const std::filesystem::path& data = s.session().options.dataDir;
    diet::writeStoredDiet(diet::storedDietFile(data, "Benchmark diet").path,
                          diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "t"),
                          0600);
    for (auto _ : bs) benchmark::DoNotOptimize(diet::storedDietFile(data, "Benchmark diet"));
}

// The saved mark a save sets (and every later key of the main menu compares): what the file
// would hold of the working state.
void savedMark(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-mark");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    for (auto _ : bs) {
        diet::markSaved(s.state());
        diet::refreshSavedMark(s.state());
    }
    if (s.state().diet.savedMark == 0) bs.SkipWithError("the mark was cleared");
}

void writeOnly(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-write");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    const std::filesystem::path& data = s.session().options.dataDir;
    const std::string text = diet::serialiseStoredDiet(
        diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "t"));
    std::filesystem::create_directories(data / "diets");
    for (auto _ : bs) writeFileAtomic(data / "diets" / "Benchmark diet.json", text, 0600);
}

void loadDiet(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("stored-load");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    const std::filesystem::path& data = s.session().options.dataDir;
    diet::StoredDietFile file = diet::storedDietFile(data, "Benchmark diet");
    diet::writeStoredDiet(
        file.path, diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "t"), 0600);
    for (auto _ : bs) {
        diet::StoredDiet stored = diet::readStoredDiet(file.path);
        diet::RebuiltDiet rebuilt =
            diet::rebuildDiet(stored, data, s.state().foods, s.session().area.tier2.portionNames);
        diet::takeStoredDiet(s.state(), stored, std::move(rebuilt));
    }
    if (s.state().diet.count != diet::kDietCapacity) bs.SkipWithError("foods were left out");
}

}  // namespace

void registerStoredDietBenchmarks(const std::vector<DataBase>& dataBases) {
    for (const DataBase& d : dataBases) {
        const std::string at = "@" + d.label;
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|save (processor, kernel included)" + at).c_str(), saveDiet,
            d);
        benchmark::RegisterBenchmark((std::string(kSection) + "|load (processor)" + at).c_str(),
                                     loadDiet, d);
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|save: the file's text" + at).c_str(), serialiseDiet, d);
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|save: the file of the name" + at).c_str(), findFile, d);
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|save: the write and its fsyncs" + at).c_str(), writeOnly, d);
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|save: the saved mark, set and compared" + at).c_str(),
            savedMark, d);
    }
}

void addStoredDietWallTimes(TableReporter& table, const DataBase& d) {
    ScratchDir dir("stored-wall");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    fillStorableDiet(s);
    const std::filesystem::path& data = s.session().options.dataDir;
    // Enough saves that the kernel's clock ticks, which the user and system times come from,
    // add up to a figure.
    constexpr int kSaves = 200;
    const Times t = timed(kSaves, [&](int) {
        diet::StoredDietFile file = diet::storedDietFile(data, "Benchmark diet");
        diet::writeStoredDiet(
            file.path, diet::storedDietFromState(s.state(), diet::StoredKind::Diet, 1, "t"), 0600);
        diet::markSaved(s.state());
    });
    // Not the processor time of the thread: the columns hold the user and the system time of one
    // save, and its wall time.
    table.add(kSection, "save with the saved mark, user CPU", d.label, t.userNs);
    table.add(kSection, "save with the saved mark, system CPU", d.label, t.systemNs);
    table.add(kSection, "save, wall time with the fsync wait", d.label, t.wallNs);
}

}  // namespace dietrix::bench
