#include "fitness/fitness_state.h"

namespace dietrix::fitness {

std::string clientTitle(const FitnessState& state) {
    return "Client #" + std::to_string(state.client.number) + " - " + state.values.name;
}

void reloadClient(FitnessState& state) {
    state.client = loadClient(state.dir, state.client.number);
    state.activities.clearSelections();
    state.values = deriveClientValues(state.client, state.settings, state.values.maintenance);
}

void takeClient(FitnessState& state, int number) {
    state.client = loadClient(state.dir, number);
    state.activities.clearSelections();
    long maintenance = fieldNumber(state.client.field(11));
    state.values = deriveClientValues(state.client, state.settings, maintenance);
}

}  // namespace dietrix::fitness
