#include "reports/linked_diet.h"

#include <cmath>

#include "common/common_area.h"
#include "common/ui.h"
#include "diet/data/derived_measures.h"
#include "diet/data/diet_state.h"
#include "diet/data/meal_totals.h"
#include "diet/data/stored_diet.h"
#include "fitness/data/planned_intake.h"
#include "launcher/config_files.h"
#include "reports/report_values.h"

namespace dietrix::reports {

std::optional<LinkedDietSummary> latestLinkedDiet(const std::filesystem::path& dir,
                                                  const fitness::Client& client,
                                                  const fitness::Settings& settings) {
    const diet::ClientLink link{client.number, trimRight(client.field(2)),
                                trimRight(client.field(1))};
    const diet::StoredDietEntry* found = nullptr;
    const std::vector<diet::StoredDietEntry> entries = diet::listStoredDiets(dir);  // newest first
    for (const diet::StoredDietEntry& e : entries) {
        if (e.readable && e.diet.kind == diet::StoredKind::Diet && e.diet.client == link) {
            found = &e;
            break;
        }
    }
    if (found == nullptr) return std::nullopt;
    try {
        CommonArea area;
        launcher::loadConfiguration(area, dir, false);
        const diet::FoodDataBase foods = diet::loadFoodDataBase(dir);
        diet::RebuiltDiet rebuilt =
            diet::rebuildDiet(found->diet, dir, foods, area.tier2.portionNames);
        LinkedDietSummary s;
        s.name = cleanText(found->diet.name);
        s.saved = found->diet.savedAt.substr(0, 10);
        s.foods = rebuilt.diet.count;
        s.notes = rebuilt.notes;
        const diet::SlotValues current = diet::currentValuesFromTotals(rebuilt.diet.totals);
        s.energy = rebuilt.diet.totals[diet::kSlotEnergy];
        const diet::EnergyShares shares = diet::energyShares(current);
        s.proteinShare = shares.protein;
        s.fatShare = shares.fat;
        s.carbohydrateShare = shares.carbohydrate;
        const fitness::PlannedIntake intake = fitness::plannedIntake(client, settings);
        if (intake.known) s.planned = std::lround(intake.kcal);
        const auto& allowances = found->diet.allowances.values;
        for (int slot = 1; slot <= diet::kLastTotalSlot; ++slot) {
            if (slot == diet::kSlotEnergy) continue;  // against the planned intake above
            const float allowance = allowances[size_t(slot)];
            if (!(allowance > 0) || current[size_t(slot)] < 0) continue;
            const float percent = current[size_t(slot)] / allowance * 100;
            const std::string item =
                slotName(area.tier1, slot) + " " + std::to_string(std::lround(percent)) + " %";
            if (percent < kLowPercent) s.low.push_back(item);
            if (percent > kHighPercent) s.high.push_back(item);
        }
        return s;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace dietrix::reports
