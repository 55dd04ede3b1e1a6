// The data base editor's save: a food changed and committed with the index, as F10 in the food
// form stores it (the index and the user food file read under the file set's lock, "userfoods"
// and "fd" written as temporaries, synced, journalled and renamed). The processor time of the user
// and of the system are measured apart (getrusage), since the goal holds for each of them.
#include <chrono>
#include <stdexcept>
#include <vector>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "bench/table_reporter.h"
#include "common/file_layer.h"
#include "dbedit/food_base.h"

namespace dietrix::bench {

namespace {

// The rows of one kind of save: user and system processor time and the wall time, in
// nanoseconds per save, as the columns hold them.
void addRows(TableReporter& table, const std::string& section, const std::string& what,
             const std::string& column, const Times& t, bool withWall = true) {
    table.add(section, what + ", user CPU", column, t.userNs);
    table.add(section, what + ", system CPU", column, t.systemNs);
    if (withWall) table.add(section, what + ", wall time with the fsync wait", column, t.wallNs);
}

// A delete as the editor's Y stores it: the index and the user food file opened with it, a shipped
// food withdrawn, and "fd" and the lines of "descriptions" and "measures" committed together.
// Then the delete of a food the editor added. The user and system times are the process's, split
// by the kernel's ticks, so each row is a mean over many saves. Each
// of the deletes takes another food from the middle of the base.
void addFoodDeleteTimes(TableReporter& table, const std::string& section, const DataBase& d) {
    ScratchDir dir("dbedit-delete");
    copyDataDir(d.dir, dir.path());
    constexpr int kDeletes = 60;
    const Times t = timed(kDeletes, [&](int) {
        const dbedit::OpenFoodBase open = dbedit::openFoodBase(dir.path());
        const int record = (open.index.count() + 1) / 2;
        const int item = open.index.items[static_cast<size_t>(record - 1)];
        dbedit::FoodBase base = dbedit::editableFoodBase(open);
        dbedit::removeFood(base, record);
        dbedit::commitFoodBase(dir.path(), std::move(base), dbedit::Renumbering{item, 0});
    });
    addRows(table, section, "delete a food", d.label, t);
    // kDeletes foods added in one save, each on the number `next` gives for the index so far.
    auto addFoods = [&](auto next) {
        dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
        const diet::FoodRecord food = dbedit::openFoodBase(dir.path()).record(1);
        for (int k = 0; k < kDeletes; ++k) dbedit::addFood(base, next(base.index), food);
        dbedit::commitFoodBase(dir.path(), std::move(base));
    };
    // The last food of the base deleted, as the editor's Y stores it.
    auto deleteLast = [&](int) {
        const dbedit::OpenFoodBase open = dbedit::openFoodBase(dir.path());
        const int item = open.index.items.back();
        dbedit::FoodBase base = dbedit::editableFoodBase(open);
        dbedit::removeFood(base, open.index.count());
        dbedit::commitFoodBase(dir.path(), std::move(base), dbedit::Renumbering{item, 0});
    };
    // Foods the editor added on the numbers of the foods deleted above, whose lines are void:
    // only the user food file and "fd" are committed, and no text is read.
    addFoods([](const diet::FoodIndex& index) { return dbedit::lowestFreeItem(index); });
    addRows(table, section, "delete an added food", d.label, timed(kDeletes, deleteLast));
    // Foods on numbers that no food had before, where a base has room above its largest: the
    // delete reads the texts to see whether the number has lines (it has none).
    int item = diet::largestItemNumber(dbedit::readFoodBase(dir.path()).index);
    if (item + kDeletes > diet::kMaxItemNumber) return;
    addFoods([&](const diet::FoodIndex&) { return ++item; });
    addRows(table, section, "delete an added food on a new number", d.label,
            timed(kDeletes, deleteLast));
}

// A new food saved under the number of a shipped food deleted before, as the tour's TOUR FOOD
// takes item 5: the lines the deleted food left in "descriptions" and "measures" must not become
// the new food's. Each save takes another of the numbers deleted (untimed) before.
void addTakenNumberTimes(TableReporter& table, const std::string& section, const DataBase& d) {
    ScratchDir dir("dbedit-take");
    copyDataDir(d.dir, dir.path());
    constexpr int kSaves = 60;
    std::vector<int> deleted;
    const diet::FoodRecord food = dbedit::openFoodBase(dir.path()).record(1);
    {
        dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
        const int middle = (base.index.count() + 1) / 2;
        for (int k = 0; k < kSaves; ++k) {
            deleted.push_back(base.index.items[static_cast<size_t>(middle - 1)]);
            dbedit::removeFood(base, middle);
        }
        dbedit::commitFoodBase(dir.path(), std::move(base));
    }
    const Times t = timed(kSaves, [&](int k) {
        dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
        const int item = deleted[static_cast<size_t>(k)];
        dbedit::addFood(base, item, food);
        dbedit::commitFoodBase(dir.path(), std::move(base), std::nullopt, item);
    });
    addRows(table, section, "a new food on a deleted food's number", d.label, t);
}

}  // namespace

void addFoodSaveTimes(TableReporter& table, const std::vector<DataBase>& dataBases) {
    const std::string section = "Data base editor";
    for (const DataBase& d : dataBases) {
        ScratchDir dir("dbedit-save");
        copyDataDir(d.dir, dir.path());
        const dbedit::FoodBase first = dbedit::readFoodBase(dir.path());
        const int middle = (first.index.count() + 1) / 2;
        const int item = first.index.items[static_cast<size_t>(middle - 1)];
        diet::FoodRecord food = dbedit::openFoodBase(dir.path()).record(middle);
        constexpr int kSaves = 200;
        const Times save = timed(kSaves, [&](int k) {
            dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
            food.words[3] = static_cast<std::int16_t>(100 + k % 2);  // a changed energy value
            // The first save moves the shipped food into the user food file, the later ones
            // change it there.
            dbedit::replaceFood(base, diet::findRecord(base.index, item), item, food);
            dbedit::commitFoodBase(dir.path(), std::move(base), dbedit::Renumbering{item, item});
        });
        // The read alone, to tell its share from the commit's.
        const Times read = timed(kSaves, [&](int) {
            const dbedit::FoodBase base = dbedit::readFoodBase(dir.path());
            if (base.index.count() != first.index.count()) throw std::runtime_error("base changed");
        });
        addRows(table, section, "read the base for a save", d.label, read, false);
        addRows(table, section, "save a changed food", d.label, save);
        addFoodDeleteTimes(table, section, d);
        addTakenNumberTimes(table, section, d);
    }
    // The floor of any such save, whatever the size of the base: a commit of two files of a few
    // bytes (temporaries synced, the journal, the renames, the directory synced twice).
    ScratchDir dir("dbedit-floor");
    constexpr int kCommits = 200;
    const Times t = timed(kCommits, [&](int k) {
        FileSet set(dir.path(), "floor");
        set.add("one", std::to_string(k), 0644);
        set.add("two", std::to_string(k), 0644);
        set.commit();
    });
    addRows(table, section, "commit of two small files", dataBases.front().label, t, false);
}

}  // namespace dietrix::bench
