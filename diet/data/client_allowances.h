#pragma once
// The allowance set that suits a client: the set whose life-stage group (bytes 0-3 of its record)
// holds the client's sex and age, and the energy allowance with the fat and saturated fat that
// follow from it as the shipped sets derive them.
#include <filesystem>
#include <optional>

#include "diet/data/allowances.h"

namespace dietrix::diet {

// The first record of "rda3vals" in `dir` whose group is `kind` ('M' male, 'F' female) and holds
// `age` (from its first to its last year); 0 when none does. The group decides, never the title.
int lifeStageRecord(const std::filesystem::path& dir, char kind, int age);

// The group of record `recordNumber`, when it has one.
std::optional<LifeStage> lifeStageOfRecord(const std::filesystem::path& dir, int recordNumber);

// The same from an allowance file already open.
int lifeStageRecord(RecordFile& file, char kind, int age);
std::optional<LifeStage> lifeStageOfRecord(RecordFile& file, int recordNumber);

// The share of energy the fat allowance stands for: 40 % for children of 1-3 years, else 35 %.
// Saturated fat is 10 % of energy for every group.
double fatEnergyShare(const std::optional<LifeStage>& stage);
constexpr double kSaturatedFatEnergyShare = 0.10;
constexpr double kKcalPerGramFat = 9;

// Energy becomes `kcal`; fat and saturated fat the grams of their share of it, to whole grams.
void setEnergyAllowance(AllowanceSet& set, float kcal, const std::optional<LifeStage>& stage);

}  // namespace dietrix::diet
