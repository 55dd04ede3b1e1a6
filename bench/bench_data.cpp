// The data base costs: decoding every record, the name search, the category collection, the
// load at a first start and the nutrient sort of a whole data base in each of its modes.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_setup.h"
#include "diet/data/categories.h"
#include "diet/data/food_decode.h"
#include "diet/data/food_search.h"
#include "diet/data/record_file.h"
#include "diet/data/search_results.h"
#include "launcher/config_files.h"
#include "sort/ranking.h"
#include "sort/scope_foods.h"
#include "sort/sort_table.h"

namespace dietrix::bench {

namespace {

// The configuration and the food data base of a directory, loaded once per benchmark.
struct Loaded {
    explicit Loaded(const std::filesystem::path& dir) : db(diet::loadFoodDataBase(dir)) {
        launcher::loadConfiguration(area, dir, false);
    }
    CommonArea area;
    diet::FoodDataBase db;
};

void decodeEveryRecord(benchmark::State& st, const DataBase& d) {
    const diet::FoodIndex index = diet::loadFoodIndex(d.dir);
    for (auto _ : st) {
        diet::RecordFile file(d.dir, diet::kFoodFileName);
        for (int k = 1; k <= index.count(); ++k) {
            benchmark::DoNotOptimize(diet::decodeFood(file.readFood(k), index.items[k - 1]));
        }
    }
}

void loadFoodDataBase(benchmark::State& st, const DataBase& d) {
    for (auto _ : st) benchmark::DoNotOptimize(diet::loadFoodDataBase(d.dir));
}

// What the key does: the search of the names and whole descriptions the diet program holds.
void nameSearch(benchmark::State& st, const DataBase& d, const char* entry) {
    const diet::FoodDataBase db = diet::loadFoodDataBase(d.dir);
    int matched = 0;
    for (auto _ : st) {
        diet::SearchResults r = diet::searchFoods(db.search, entry);
        matched = r.count();
        benchmark::DoNotOptimize(r);
    }
    st.counters["listed"] = matched;
}

// The largest category, with the list lines the result list shows.
void categoryCollection(benchmark::State& st, const DataBase& d) {
    const Loaded l(d.dir);
    const auto& counts = l.db.categories.foodCounts;
    const int category =
        static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    for (auto _ : st) {
        diet::SearchResults r = diet::categoryFoods(l.db.categories, l.db.index, category,
                                                    l.area.tier2.categoryNames[category]);
        diet::fillLineSources(r, d.dir, l.db.index);
        benchmark::DoNotOptimize(r);
    }
    st.counters["foods"] = counts[category];
}

// What the sort key does: the sort table of every food of the data base made from the records
// the diet program holds, and ranked as far as the first page of the listing (15 foods); with
// `wholeRanking`, every entry ranked, as a print of the listing or its last page takes it.
void sortDataBase(benchmark::State& st, const DataBase& d, sort::SortMode mode, sort::Basis basis,
                  bool wholeRanking) {
    constexpr size_t kFirstPage = 15;
    const Loaded l(d.dir);
    sort::SortChoice choice;
    choice.mode = mode;
    choice.basis = basis;
    if (mode == sort::SortMode::Nutrient) choice.slot = 3;  // energy
    if (mode == sort::SortMode::Exchange) choice.group = 3;
    if (mode == sort::SortMode::Ratio) {
        const sort::RatioOption o = sort::ratioOptions(l.area.tier1, l.area.tier2).at(0);
        choice.numerator = o.numerator;
        choice.denominator = o.denominator;
        choice.factor = o.factor;
        choice.energyShare = o.energyShare;
    }
    const double step = l.area.tier2.screenConstants[screen_constant::ExchangeStep];
    const diet::Diet noDiet;
    for (auto _ : st) {
        sort::FoodReader reader(l.db, noDiet, l.area.tier2.portionNames, sort::sortSlots(choice));
        std::vector<sort::ScopeFood> listed;
        sort::Ranking ranking(
            sort::readSortTable(reader, sort::dataBaseFoods(l.db.index), choice, step, listed),
            sort::Direction::MostToLeast);
        if (wholeRanking) {
            benchmark::DoNotOptimize(ranking.all());
        } else {
            for (size_t k = 0; k < kFirstPage && k < ranking.size(); ++k) {
                benchmark::DoNotOptimize(ranking[k]);
            }
        }
    }
}

}  // namespace

void registerDataBenchmarks(const std::vector<DataBase>& dataBases) {
    for (const DataBase& d : dataBases) {
        const std::string at = "@" + d.label;
        benchmark::RegisterBenchmark(("Food data base|decode every record" + at).c_str(),
                                     decodeEveryRecord, d);
        benchmark::RegisterBenchmark(("Food data base|load index and category tables" + at).c_str(),
                                     loadFoodDataBase, d);
        benchmark::RegisterBenchmark(("Food data base|name search, 3 letters" + at).c_str(),
                                     nameSearch, d, "APP");
        benchmark::RegisterBenchmark(("Food data base|name search, 4 letters" + at).c_str(),
                                     nameSearch, d, "APPL");
        benchmark::RegisterBenchmark(
            ("Food data base|two words in names and descriptions" + at).c_str(), nameSearch, d,
            "RAW APPLES");
        benchmark::RegisterBenchmark(
            ("Food data base|two words found in descriptions only" + at).c_str(), nameSearch, d,
            "LEAN ONLY");
        benchmark::RegisterBenchmark(
            ("Food data base|largest category, with its lines" + at).c_str(), categoryCollection,
            d);
        benchmark::RegisterBenchmark(
            ("Nutrient sort of the whole data base|by a nutrient (J)" + at).c_str(), sortDataBase,
            d, sort::SortMode::Nutrient, sort::Basis::Portion, false);
        benchmark::RegisterBenchmark(
            ("Nutrient sort of the whole data base|by an exchange group (K)" + at).c_str(),
            sortDataBase, d, sort::SortMode::Exchange, sort::Basis::Portion, false);
        benchmark::RegisterBenchmark(
            ("Nutrient sort of the whole data base|by an energy share (L)" + at).c_str(),
            sortDataBase, d, sort::SortMode::Ratio, sort::Basis::Portion, false);
        benchmark::RegisterBenchmark(
            ("Nutrient sort of the whole data base|by a nutrient per 100 kcal (J, B B)" + at)
                .c_str(),
            sortDataBase, d, sort::SortMode::Nutrient, sort::Basis::Per100Kcal, false);
        benchmark::RegisterBenchmark(
            ("Nutrient sort of the whole data base|by a nutrient, every entry ranked (print)" + at)
                .c_str(),
            sortDataBase, d, sort::SortMode::Nutrient, sort::Basis::Portion, true);
    }
}

}  // namespace dietrix::bench
