#include "fitness/fitness_state.h"

namespace dietrix::fitness {

std::string clientTitle(const FitnessState& state) {
    return "Client #" + std::to_string(state.client.number) + " - " + state.values.name;
}

namespace {

// Everything is read before anything changes, so that a file that cannot be read leaves the
// client in memory as it was.
void load(FitnessState& state, int number, bool ownMaintenance) {
    Client client = loadClient(state.dir, number);
    std::vector<std::string> selected = loadSelectedActivities(state.dir, number);
    long maintenance = ownMaintenance ? fieldNumber(client.field(11)) : state.values.maintenance;
    ClientValues values = deriveClientValues(client, state.settings, maintenance);
    state.client = std::move(client);
    state.values = std::move(values);
    state.activities.selectNames(selected);
}

}  // namespace

void reloadClient(FitnessState& state) {
    load(state, state.client.number, false);
}

void takeClient(FitnessState& state, int number) {
    // Its maintenance kcal is taken from its record, since no value of this run belongs to it.
    load(state, number, true);
}

}  // namespace dietrix::fitness
