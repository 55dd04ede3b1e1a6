#include "diet/data/client_allowances.h"

#include <cmath>

#include "diet/data/derived_measures.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

int lifeStageRecord(const std::filesystem::path& dir, char kind, int age) {
    RecordFile file(dir, kAllowanceFileName);
    return lifeStageRecord(file, kind, age);
}

int lifeStageRecord(RecordFile& file, char kind, int age) {
    for (int r = 1; r <= file.recordCount(); ++r) {
        std::optional<LifeStage> stage = lifeStageOf(file.readAllowance(r));
        if (stage && stage->kind == kind && age >= stage->fromAge && age <= stage->toAge) return r;
    }
    return 0;
}

std::optional<LifeStage> lifeStageOfRecord(const std::filesystem::path& dir, int recordNumber) {
    RecordFile file(dir, kAllowanceFileName);
    return lifeStageOfRecord(file, recordNumber);
}

std::optional<LifeStage> lifeStageOfRecord(RecordFile& file, int recordNumber) {
    if (recordNumber < 1 || recordNumber > file.recordCount()) return std::nullopt;
    return lifeStageOf(file.readAllowance(recordNumber));
}

double fatEnergyShare(const std::optional<LifeStage>& stage) {
    const bool toddler = stage && stage->kind == 'C' && stage->toAge <= 3;
    return toddler ? 0.40 : 0.35;
}

void setEnergyAllowance(AllowanceSet& set, float kcal, const std::optional<LifeStage>& stage) {
    const double energy = kcal;
    set.values[kSlotEnergy] = kcal;
    set.values[kSlotFat] =
        static_cast<float>(std::round(energy * fatEnergyShare(stage) / kKcalPerGramFat));
    set.values[kSlotSaturatedFat] =
        static_cast<float>(std::round(energy * kSaturatedFatEnergyShare / kKcalPerGramFat));
}

}  // namespace dietrix::diet
