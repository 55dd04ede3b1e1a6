#pragma once
// Diets built from the demo data for the report tests, and the poppler tools that read the
// reports back.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/common_area.h"
#include "diet/data/allowances.h"
#include "diet/data/diet_model.h"
#include "diet/data/food_decode.h"
#include "launcher/config_files.h"
#include "reports/diet_report.h"
#include "tests/support/headless_run.h"

namespace dietrix::test {

struct DietFixture {
    CommonArea area;
    diet::Diet diet;
    diet::AllowanceSet allowances;
    ReportComments comments;

    // The first `foods` foods of the demo index, one portion each, spread over the meals (every
    // fifth without a meal).
    explicit DietFixture(int foods, const std::string& name = "Untitled") {
        launcher::loadConfiguration(area, demoDir(), false);
        allowances = diet::readAllowanceSet(demoDir());
        diet::FoodIndex index = diet::loadFoodIndex(demoDir());
        const char meals[] = "BMLAD E";
        int added = 0;
        for (size_t i = 0; i < index.items.size() && added < foods; ++i) {
            auto food = diet::readFood(demoDir(), index, index.items[i]);
            if (!food || !(food->portionWeight() > 0)) continue;
            diet::PortionChoice p;
            p.amount = 1 + static_cast<float>(added % 3);
            p.gramsPerUnit = food->portionWeight();
            p.portionText = "Serving";
            p.portionText.resize(14, ' ');
            p.scaleFactor = diet::scaleFactor(p.amount, p.gramsPerUnit, food->portionWeight());
            int meal = meals[added % 7];
            if (diet::addFood(diet, *food, p, meal) == diet::DietError::None) ++added;
        }
        diet.name = name;
    }

    // A day of ordinary foods: item, meal letter, portions.
    DietFixture(const std::vector<std::tuple<int, char, float>>& foods, const std::string& name) {
        launcher::loadConfiguration(area, demoDir(), false);
        allowances = diet::readAllowanceSet(demoDir());
        diet::FoodIndex index = diet::loadFoodIndex(demoDir());
        for (const auto& [item, meal, amount] : foods) {
            auto food = diet::readFood(demoDir(), index, item);
            if (!food || !(food->portionWeight() > 0)) continue;
            diet::PortionChoice p;
            p.amount = amount;
            p.gramsPerUnit = food->portionWeight();
            p.portionText = "Portion";
            p.portionText.resize(14, ' ');
            p.scaleFactor = diet::scaleFactor(p.amount, p.gramsPerUnit, food->portionWeight());
            diet::addFood(diet, *food, p, meal);
        }
        diet.name = name;
    }

    reports::DietReportInput input(const std::string& today = "03-01-2026") const {
        return reports::DietReportInput{diet, allowances, area.tier1, area.tier2, &comments, today};
    }
};

// Runs a command and gives its standard output; the status goes to `status` when asked.
inline std::string runCommand(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int rc = ::pclose(p);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline std::string quoted(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

}  // namespace dietrix::test
