// The data base editor's save: a food changed in place and committed with the index, as F10 in
// the food form stores it (the base read under the file set's lock, the whole "demovals" and "fd"
// written as temporaries, synced, journalled and renamed). The processor time of the user and of
// the system are measured apart (getrusage), since the goal holds for each of them.
#include <sys/resource.h>

#include <chrono>
#include <stdexcept>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "common/file_layer.h"
#include "dbedit/food_base.h"

namespace dietrix::bench {

namespace {

double microseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
}

// A delete as the editor's Y stores it: the records of the index from the food file opened with
// it, one taken out, and "fd", "demovals" and the lines of "descriptions" and "measures" committed
// together. Each of the deletes takes another food from the middle of the base.
void addFoodDeleteTimes(TableReporter& table, const std::string& section, const DataBase& d) {
    ScratchDir dir("dbedit-delete");
    copyDataDir(d.dir, dir.path());
    constexpr int kDeletes = 30;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kDeletes; ++k) {
        const dbedit::OpenFoodBase open = dbedit::openFoodBase(dir.path());
        const int record = (open.index.count() + 1) / 2;
        const int item = open.index.items[static_cast<size_t>(record - 1)];
        dbedit::FoodBase base = dbedit::wholeFoodBase(open);
        dbedit::removeFood(base, record);
        dbedit::commitFoodBase(dir.path(), std::move(base), dbedit::Renumbering{item, 0});
    }
    const double wall =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    table.add(section, "delete a food, user CPU", d.label,
              (microseconds(after.ru_utime) - microseconds(before.ru_utime)) * 1e3 / kDeletes);
    table.add(section, "delete a food, system CPU", d.label,
              (microseconds(after.ru_stime) - microseconds(before.ru_stime)) * 1e3 / kDeletes);
    table.add(section, "delete a food, wall time with the fsync wait", d.label,
              wall * 1e3 / kDeletes);
}

}  // namespace

void addFoodSaveTimes(TableReporter& table, const std::vector<DataBase>& dataBases) {
    const std::string section = "Data base editor";
    for (const DataBase& d : dataBases) {
        ScratchDir dir("dbedit-save");
        copyDataDir(d.dir, dir.path());
        const dbedit::FoodBase first = dbedit::readFoodBase(dir.path());
        const int record = (first.index.count() + 1) / 2;
        const int item = first.index.items[static_cast<size_t>(record - 1)];
        diet::FoodRecord food = first.record(record);
        constexpr int kSaves = 50;
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kSaves; ++k) {
            dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
            food.words[3] = static_cast<std::int16_t>(100 + k % 2);  // a changed energy value
            dbedit::replaceFood(base, record, item, food);
            dbedit::commitFoodBase(dir.path(), std::move(base), dbedit::Renumbering{item, item});
        }
        const double wall =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        getrusage(RUSAGE_SELF, &after);
        // The read alone, to tell its share from the commit's.
        rusage readBefore{}, readAfter{};
        getrusage(RUSAGE_SELF, &readBefore);
        for (int k = 0; k < kSaves; ++k) {
            const dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
            if (base.index.count() != first.index.count()) throw std::runtime_error("base changed");
        }
        getrusage(RUSAGE_SELF, &readAfter);
        table.add(
            section, "read the base for a save, user CPU", d.label,
            (microseconds(readAfter.ru_utime) - microseconds(readBefore.ru_utime)) * 1e3 / kSaves);
        table.add(
            section, "read the base for a save, system CPU", d.label,
            (microseconds(readAfter.ru_stime) - microseconds(readBefore.ru_stime)) * 1e3 / kSaves);
        // The columns hold nanoseconds per save.
        table.add(section, "save a changed food, user CPU", d.label,
                  (microseconds(after.ru_utime) - microseconds(before.ru_utime)) * 1e3 / kSaves);
        table.add(section, "save a changed food, system CPU", d.label,
                  (microseconds(after.ru_stime) - microseconds(before.ru_stime)) * 1e3 / kSaves);
        table.add(section, "save a changed food, wall time with the fsync wait", d.label,
                  wall * 1e3 / kSaves);
        addFoodDeleteTimes(table, section, d);
    }
    // The floor of any such save, whatever the size of the base: a commit of two files of a few
    // bytes (temporaries synced, the journal, the renames, the directory synced twice).
    ScratchDir dir("dbedit-floor");
    constexpr int kCommits = 50;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (int k = 0; k < kCommits; ++k) {
        FileSet set(dir.path(), "floor");
        set.add("one", std::to_string(k), 0644);
        set.add("two", std::to_string(k), 0644);
        set.commit();
    }
    getrusage(RUSAGE_SELF, &after);
    const std::string column = dataBases.front().label;
    table.add(section, "commit of two small files, user CPU", column,
              (microseconds(after.ru_utime) - microseconds(before.ru_utime)) * 1e3 / kCommits);
    table.add(section, "commit of two small files, system CPU", column,
              (microseconds(after.ru_stime) - microseconds(before.ru_stime)) * 1e3 / kCommits);
}

}  // namespace dietrix::bench
