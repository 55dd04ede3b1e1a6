#pragma once
// The client data screen: the 13 client fields with their labels, edited one field at a time;
// accepting a field recomputes what depends on it. It serves creating a client (main menu) and
// changing the client in memory (update menu).
#include "fitness/fitness_state.h"

namespace dietrix::fitness {

// Main menu A. F10 stores the new client under the lowest free client number with its first
// visit (the accepted starting weight, today's date); Esc leaves no client in memory.
void createClient(FitnessState& state);

// Update menu D. F10 writes the client record; Esc drops the edits.
void changeClientData(FitnessState& state);

}  // namespace dietrix::fitness
