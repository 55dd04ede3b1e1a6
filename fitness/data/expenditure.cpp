#include "fitness/data/expenditure.h"

#include <cmath>

#include "common/numbers.h"

namespace dietrix::fitness {

long kcalPerDay(const PlannedActivity& a) {
    double hoursADay = a.minutes / 60.0 / (a.perWeek ? 7.0 : 1.0);
    // The product is rounded down; a tiny epsilon keeps 544 x 0.5 at 272 whatever the binary
    // fraction of the hours.
    return static_cast<long>(std::floor(static_cast<double>(a.kcalPerHour) * hoursADay + 1e-9));
}

ExpenditureTotals expenditureTotals(const std::vector<PlannedActivity>& activities,
                                    long maintenance) {
    ExpenditureTotals t;
    for (const PlannedActivity& a : activities) t.perDay += kcalPerDay(a);
    t.perWeek = t.perDay * 7;
    if (maintenance > 0) {
        t.percentOfMaintenance = static_cast<long>(roundHalfAway(
            100.0 * static_cast<double>(t.perDay) / static_cast<double>(maintenance)));
    }
    return t;
}

}  // namespace dietrix::fitness
