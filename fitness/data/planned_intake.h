#pragma once
// The daily intake planned for a client, from the client files alone: maintenance from the stored
// REE and activity factor, the plan's new intake as the kcal requirements report gives it, never
// below the safe floor. Other programs read it (the diet program sets its energy allowance).
#include <string>

#include "fitness/data/client_files.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {

struct PlannedIntake {
    bool known = false;
    float kcal = 0;
    bool atFloor = false;  // the plan asked for less than the safe floor
    // When not known: the field that is missing or out of range ("Activity Factor"), or why no
    // intake is planned ("Number of Days": the target date is reached).
    std::string missing;
};

PlannedIntake plannedIntake(const Client& client, const Settings& settings);

}  // namespace dietrix::fitness
