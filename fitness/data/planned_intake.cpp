#include "fitness/data/planned_intake.h"

#include <optional>

#include "fitness/data/client_checks.h"
#include "fitness/data/energy.h"

namespace dietrix::fitness {

PlannedIntake plannedIntake(const Client& client, const Settings& settings) {
    PlannedIntake out;
    const float ree = static_cast<float>(fieldNumber(client.field(8)));
    const float factor = static_cast<float>(fieldNumber(client.field(10))) / 100.0f;
    const long maintenance = maintenanceKcal(ree, factor);
    if (std::optional<std::string> missing =
            firstIncomplete(client, maintenance, settings, Advice::KcalReport)) {
        out.missing = *missing;
        return out;
    }
    const ClientValues v = deriveClientValues(client, settings, maintenance);
    if (v.daysRemaining < 1) {
        out.missing = fieldName(12);
        return out;
    }
    const SafeIntake safe = safeIntake(v.change.totalKcal, v.maintenance, v.intake.newIntake,
                                       settings.floor(v.sexCode));
    out.known = true;
    out.kcal = safe.intake;
    out.atFloor = safe.atFloor;
    return out;
}

}  // namespace dietrix::fitness
