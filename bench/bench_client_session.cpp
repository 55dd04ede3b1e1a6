// The keys of the client session screens: the choose client list (a step down, the draw of the
// list read from the client files) and the combine days marking form (a mark and a step), on a
// copy of each data base with clients and three stored days of 15 foods.
#include <benchmark/benchmark.h>

#include "bench/bench_setup.h"
#include "bench/synthetic_data.h"
#include "diet/client_screen.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_file.h"
#include "diet/stored_diet_screens.h"
#include "fitness/data/client_files.h"

namespace dietrix::bench {

namespace {

const char* kSection = "Client session screens, 10 clients and 3 stored days";

void addClientsAndDays(DietSession& s) {
    const std::filesystem::path& dir = s.session().options.dataDir;
    for (int n = 1; n <= 10; ++n) {
        fitness::Client c = fitness::newClient();
        c.number = n;
        const std::vector<std::string> fields = {"10-01-90",
                                                 "Client " + std::to_string(n),
                                                 n % 2 ? "F" : "M",
                                                 "35",
                                                 "64",
                                                 "180",
                                                 "160",
                                                 "1880",
                                                 "1750",
                                                 "55",
                                                 "2914",
                                                 "120",
                                                 "400"};
        for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[size_t(k - 1)];
        fitness::appendVisit(c, 180, "10-01-90");
        fitness::saveClient(dir, c, fitness::ClientMode::Create);
    }
    diet::DietState& st = s.state();
    while (st.diet.count > 15) diet::removeFood(st.diet, st.diet.count);
    for (const char* name : {"Day 1", "Day 2", "Day 3"}) {
        st.diet.name = name;
        diet::writeStoredDiet(
            diet::storedDietFile(dir, name).path,
            diet::storedDietFromState(st, diet::StoredKind::Diet, 1, "1990-10-01T12:00:00"), 0600);
    }
    diet::markSaved(st);
}

template <typename Fn>
void run(DietSession& s, std::vector<Key> keys, Fn&& fn) {
    s.terminal().load(std::move(keys));
    try {
        fn();
    } catch (const ScriptEnded&) {
    }
}

void chooseClient(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("client-list");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    addClientsAndDays(s);
    for (auto _ : bs) {
        run(s, {Key::ext(scan::Down), Key::ch(keycode::Esc)},
            [&] { diet::chooseClientScreen(s.session(), s.state()); });
    }
}

void combineDays(benchmark::State& bs, const DataBase& d) {
    ScratchDir dir("combine-days");
    copyDataDir(d.dir, dir.path());
    DietSession s(dir.path());
    addClientsAndDays(s);
    for (auto _ : bs) {
        run(s, {Key::ch(' '), Key::ch(keycode::Esc)},
            [&] { diet::combineDaysScreen(s.session(), s.state()); });
    }
}

}  // namespace

void registerClientSessionBenchmarks(const std::vector<DataBase>& dataBases) {
    for (const DataBase& d : dataBases) {
        const std::string at = "@" + d.label;
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|choose client: open, a step, Esc" + at).c_str(),
            chooseClient, d);
        benchmark::RegisterBenchmark(
            (std::string(kSection) + "|combine days: open, a mark, Esc" + at).c_str(), combineDays,
            d);
    }
}

}  // namespace dietrix::bench
