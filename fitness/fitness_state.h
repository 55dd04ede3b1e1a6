#pragma once
// What the fitness program's screens share while it runs: the settings, the activity table,
// today's date and the client in memory with its working values.
#include <filesystem>
#include <string>

#include "common/runner.h"
#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {

struct FitnessState {
    explicit FitnessState(Session& s) : session(s), ui(s.ui), dir(s.options.dataDir) {}

    Session& session;
    Ui& ui;
    std::filesystem::path dir;  // where the client files, "trimsets" and "activity" are
    Settings settings;
    ActivityTable activities;
    std::string today;  // today's date, fixed at start

    Client client = newClient();  // client number 0: no client in memory
    ClientValues values;          // values.maintenance is the run's maintenance kcal

    bool hasClient() const { return client.number > 0; }
};

// "Client #3 - Jane Doe"
std::string clientTitle(const FitnessState& state);

// Reads the client in memory again from its files and derives its working values; the
// maintenance kcal of the run is kept. The activities saved as selected for the client are
// selected again, the others not, as on every load.
void reloadClient(FitnessState& state);

// Makes client `number` the client in memory. Its maintenance kcal is taken from its record,
// since no value of this run belongs to it.
void takeClient(FitnessState& state, int number);

}  // namespace dietrix::fitness
