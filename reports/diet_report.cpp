#include "reports/diet_report.h"

#include <algorithm>

#include "common/numbers.h"
#include "diet/data/food_index.h"
#include "diet/data/meal_totals.h"
#include "reports/report_values.h"

namespace dietrix::reports {

namespace {

using namespace dietrix::diet;

std::string programTitle(const Tier1& t1) {
    std::string t = t1.programTitles.empty() ? "" : cleanText(t1.programTitles[0]);
    return t.empty() ? "Dietrix Diet Analysis" : t;
}

std::string withUnit(double v, const std::string& unit) {
    std::string t = valueText(v);
    return unit.empty() ? t : t + " " + unit;
}

// What every part of the diet report is computed from.
struct DietFigures {
    SlotValues current{};
    CountBasis basis;
    EnergyShares shares;
    SlotValues percents{};
};

DietFigures figures(const DietReportInput& in) {
    DietFigures f;
    f.current = in.values != nullptr ? *in.values : currentValuesFromTotals(in.diet.totals);
    f.basis = in.values != nullptr ? in.basis : dietCountBasis(in.diet);
    f.shares =
        energyShares(f.current, energyFactorsFrom(in.tier2.energyFactors), in.percentageBase);
    f.percents = percentsOfAllowance(f.current, in.allowances.values);
    return f;
}

Report header(const DietReportInput& in, const std::string& what) {
    Report r;
    r.title = programTitle(in.tier1);
    std::string name = cleanText(in.diet.name);
    r.subtitle = what + name;
    r.date = isoDate(in.today);
    r.fileStem = name.empty() ? kUntitledDiet : name;
    return r;
}

Facts overview(const DietReportInput& in) {
    Facts f;
    f.items.push_back({"Diet", cleanText(in.diet.name)});
    if (!in.client.empty()) f.items.push_back({"Client", cleanText(in.client)});
    f.items.push_back({"Date", isoDate(in.today)});
    std::string set = cleanText(in.allowances.name);
    f.items.push_back({"Allowance set", set.empty() ? cleanText(in.allowances.title) : set});
    f.items.push_back({"Foods", std::to_string(in.diet.count)});
    return f;
}

// Meal 1-6 for a food's meal code, 7 for a food without a meal.
int mealOf(const DietFood& food) {
    for (int m = 1; m <= kMeals; ++m) {
        if (food.mealCode == mealCode(m)) return m;
    }
    return kMeals + 1;
}

std::string mealTitle(int meal) {
    return meal <= kMeals ? mealName(meal) : "No meal given";
}

// The food's whole description as the report shows it, or "" without one.
std::string descriptionOf(const DietReportInput& in, int item) {
    if (!in.descriptions) return {};
    auto it = in.descriptions->find(item);
    return it == in.descriptions->end() ? std::string() : cleanText(it->second);
}

Table foodTable(const DietReportInput& in) {
    const std::string energyUnit = slotUnit(in.tier1, kSlotEnergy);
    Table t;
    t.inCsv = false;
    t.columns = {{"Food", "", Align::Left},
                 {"Amount", "", Align::Right},
                 {"Unit", "", Align::Left},
                 {"Weight", "g", Align::Right},
                 {"Energy", energyUnit, Align::Right}};
    for (int meal = 1; meal <= kMeals + 1; ++meal) {
        bool any = false;
        for (int i = 1; i <= in.diet.count; ++i) {
            const DietFood& food = in.diet.foods[size_t(i)];
            if (mealOf(food) != meal) continue;
            if (!any) t.rows.push_back({TableRow::Group, {mealTitle(meal)}});
            any = true;
            float energy = food.values[kSlotEnergy];
            t.rows.push_back(
                {TableRow::Data,
                 {cleanText(food.name), valueText(food.serving), cleanText(food.portionText),
                  valueText(food.gramWeight), energy < 0 ? "No Data" : valueText(energy)}});
            if (std::string d = descriptionOf(in, food.itemNumber); !d.empty()) {
                t.rows.push_back({TableRow::Detail, {d}});
            }
        }
    }
    const SlotValues current = currentValuesFromTotals(in.diet.totals);
    bool energyMissing = isNoData(current, kSlotEnergy, dietCountBasis(in.diet));
    t.rows.push_back({TableRow::Total,
                      {"Total", "", "", valueText(in.diet.totals[0]),
                       energyMissing ? "No Data" : valueText(current[kSlotEnergy])}});
    return t;
}

PercentBars nutrientBars(const DietReportInput& in, const DietFigures& f) {
    PercentBars p;
    p.scaleMax = 200;
    for (int slot : displaySlots(in.tier2)) {
        PercentBar b;
        b.label = slotName(in.tier1, slot);
        std::string unit = slotUnit(in.tier1, slot);
        bool noData = isNoData(f.current, slot, f.basis);
        float allowance = in.allowances.values[size_t(slot)];
        b.total = noData ? "No Data" : withUnit(f.current[size_t(slot)], unit);
        b.allowance = allowance < 0 ? "No RDA" : withUnit(allowance, unit);
        if (noData) {
            b.percentText = "No Data";
        } else if (allowance < 0) {
            b.percentText = "No RDA";
        } else {
            b.percent = f.percents[size_t(slot)];
            b.percentText = b.percent < 0 ? "No RDA" : percentText(b.percent);
        }
        int missing = in.diet.missing[size_t(slot)];
        if (missing > 0) {
            b.note = std::to_string(missing) + " of " + std::to_string(in.diet.count) +
                     " foods without data";
        }
        p.rows.push_back(std::move(b));
    }
    return p;
}

StackedChart energyChart(const DietReportInput& in, const DietFigures& f) {
    const auto& g = in.tier2.goalConstants;
    StackedChart c;
    c.title = "Energy distribution (per cent of energy)";
    StackedColumn actual{"Actual", {}, ""};
    if (f.shares.protein > 0) actual.segments.push_back({"PRO", double(f.shares.protein), 0});
    if (f.shares.fat > 0) actual.segments.push_back({"FAT", double(f.shares.fat), 1});
    if (f.shares.carbohydrate > 0)
        actual.segments.push_back({"CHO", double(f.shares.carbohydrate), 2});
    StackedColumn goal{"Goal",
                       {{"PRO", listElement(g, 4, 20), 0},
                        {"FAT", listElement(g, 6, 30), 1},
                        {"CHO", listElement(g, 5, 50), 2}},
                       ""};
    c.columns = {actual, goal};
    if (f.shares.alcohol > 0)
        c.note = "Alcohol gives " + std::to_string(f.shares.alcohol) + " % of the energy.";
    if (actual.segments.empty()) c.note = "No energy from protein, fat or carbohydrate.";
    return c;
}

StackedChart fatChart(const DietReportInput& in, const DietFigures& f) {
    const auto& g = in.tier2.goalConstants;
    const EnergyShares& s = f.shares;
    StackedChart c;
    c.title = "Fat profile (per cent of energy)";
    StackedColumn actual{"Actual", {}, percentText(s.fat)};
    if (isNoData(f.current, kSlotFat, f.basis)) {
        c.note = "No data for FAT.";
    } else if (s.fat == 0) {
        c.note = "No FAT in the diet.";
    } else {
        const bool polyMissing = isNoData(f.current, kSlotPolyunsaturatedFat, f.basis);
        const bool monoMissing = isNoData(f.current, kSlotMonounsaturatedFat, f.basis);
        const bool satMissing = isNoData(f.current, kSlotSaturatedFat, f.basis);
        int missing = int{polyMissing} + int{monoMissing} + int{satMissing};
        long unaccounted =
            missing > 0
                ? roundToLong(double(s.fat) - s.saturated - s.monounsaturated - s.polyunsaturated)
                : 0;
        // A kind without data gets an even part of what the known kinds leave of the fat.
        auto shareOfRest = [&] {
            long p = roundToLong(double(unaccounted) / missing);
            unaccounted -= p;
            --missing;
            return double(std::max(0L, p));
        };
        if (s.polyunsaturated > 0) {
            actual.segments.push_back({"POLY", double(s.polyunsaturated), 0});
        } else if (polyMissing) {
            actual.segments.push_back({"POLY", shareOfRest(), 0, true});
        }
        if (s.monounsaturated > 0) {
            actual.segments.push_back({"MONO", double(s.monounsaturated), 1});
        } else if (monoMissing) {
            actual.segments.push_back({"MONO", shareOfRest(), 1, true});
        }
        if (s.saturated > 0) {
            actual.segments.push_back({"SAT", double(s.saturated), 2});
        } else if (satMissing) {
            actual.segments.push_back({"SAT", double(std::max(0L, unaccounted)), 2, true});
        }
    }
    StackedColumn goal{"Goal",
                       {{"POLY", listElement(g, 11, 10), 0},
                        {"MONO", listElement(g, 10, 10), 1},
                        {"SAT", listElement(g, 9, 10), 2}},
                       percentText(listElement(g, 8, 30))};
    c.columns = {actual, goal};
    return c;
}

std::string measureText(double v) {
    return v < 0 ? "-" : valueText(v);
}

GoalChart csiChart(const DietReportInput& in, const DietFigures& f) {
    GoalChart c;
    c.title = "CSI and P:S";
    c.scaleMax = 200;  // per cent of the goal
    auto row = [](const char* label, double actual, double goal) {
        GoalRow r;
        r.label = label;
        r.actualText = measureText(actual);
        r.goalText = measureText(goal);
        r.percentText = "-";
        if (goal > 0) {
            r.goal = 100;
            if (actual >= 0) {
                r.actual = 100 * actual / goal;
                r.percentText = percentText(r.actual);
            }
        }
        return r;
    };
    c.rows = {
        row("CSI", f.current[kSlotCsi], in.mealSelected ? -1.0 : goalCsi(in.allowances.values)),
        row("P:S", actualPsRatio(f.current), goalPsRatio(in.tier2.goalConstants))};
    return c;
}

GoalChart ratioChart(const DietReportInput& in, const DietFigures& f) {
    GoalChart c;
    c.title = "Ratios";
    c.goalHeading = "RDA";
    c.percentHeading = "% RDA";
    c.scaleMax = 200;
    std::vector<RatioResult> ratios =
        configuredRatios(in.tier2.ratioList, f.current, in.allowances.values, f.basis,
                         in.tier1.nutrientAbbrevs, in.tier1.nutrientUnits);
    for (const RatioResult& r : ratios) {
        GoalRow row;
        row.label = cleanText(r.label);
        while (!row.label.empty() && row.label.front() == ' ') row.label.erase(0, 1);
        if (r.actualRatio > 0) {
            row.actualText = valueText(r.actualRatio) + cleanText(r.unitText);
        } else {
            std::string st = cleanText(r.statusText);
            row.actualText = st.substr(std::min(st.size(), st.find_first_not_of(' ')));
        }
        row.goalText = r.allowanceRatio > 0 ? valueText(r.allowanceRatio) : "No RDA";
        if (r.actualRatio < 0) {
            row.percentText = r.statusText.find("N/M") != std::string::npos ? "N/M" : "No Data";
        } else if (r.allowanceRatio < 0) {
            row.percentText = "No RDA";
        } else {
            row.percentText = percentText(r.percentage);
            row.actual = r.percentage;
        }
        row.goal = r.allowanceRatio > 0 ? 100 : -1;
        c.rows.push_back(row);
    }
    return c;
}

// One row per food, one column per value slot of the display list, then the totals, the
// allowances, the percents and the counts of foods without data.
Table csvTable(const DietReportInput& in, const DietFigures& f) {
    Table t;
    t.inDocument = false;
    std::vector<int> slots = displaySlots(in.tier2);
    t.columns = {{"Meal", "", Align::Left},  {"Food", "", Align::Left},
                 {"Item", "", Align::Right}, {"Amount", "", Align::Right},
                 {"Unit", "", Align::Left},  {"Weight", "g", Align::Right}};
    const bool described = in.descriptions.has_value();
    for (int s : slots)
        t.columns.push_back({slotName(in.tier1, s), slotUnit(in.tier1, s), Align::Right});
    // With a descriptions file, the whole description in a last column: the columns before it
    // stand where they always did, for whatever reads them by place.
    if (described) t.columns.push_back({"Description", "", Align::Left});
    auto number = [](double v) { return v < 0 ? std::string() : valueText(v); };
    for (int i = 1; i <= in.diet.count; ++i) {
        const DietFood& food = in.diet.foods[size_t(i)];
        int meal = mealOf(food);
        std::vector<std::string> cells = {
            meal <= kMeals ? mealName(meal) : "", cleanText(food.name),
            std::to_string(food.itemNumber),      valueText(food.serving),
            cleanText(food.portionText),          valueText(food.gramWeight)};
        for (int s : slots) cells.push_back(number(food.values[size_t(s)]));
        if (described) cells.push_back(descriptionOf(in, food.itemNumber));
        t.rows.push_back({TableRow::Data, cells});
    }
    auto summary = [&](const std::string& what, auto cell) {
        std::vector<std::string> cells = {"", what, "", "", "", ""};
        for (int s : slots) cells.push_back(cell(s));
        if (described) cells.push_back("");
        t.rows.push_back({TableRow::Data, cells});
    };
    summary("Total", [&](int s) {
        return isNoData(f.current, s, f.basis) ? std::string() : number(f.current[size_t(s)]);
    });
    t.rows.back().cells[5] = valueText(in.diet.totals[0]);
    summary("Allowance", [&](int s) { return number(in.allowances.values[size_t(s)]); });
    summary("Per cent of allowance", [&](int s) {
        if (isNoData(f.current, s, f.basis) || f.percents[size_t(s)] < 0) return std::string();
        return numberTextBare(roundHalfAway(f.percents[size_t(s)]));
    });
    summary("Foods without data",
            [&](int s) { return std::to_string(in.diet.missing[size_t(s)]); });
    return t;
}

}  // namespace

std::optional<std::map<int, std::string>> dietFoodDescriptions(const diet::SearchTable& foods,
                                                               const diet::Diet& d) {
    if (!foods.described()) return std::nullopt;
    std::vector<char> wanted(diet::kIndexCapacity, 0);
    for (int i = 1; i <= d.count; ++i) {
        const int item = d.foods[size_t(i)].itemNumber;
        if (item >= 0 && item < diet::kIndexCapacity) wanted[size_t(item)] = 1;
    }
    std::map<int, std::string> out;
    for (size_t k = 0; k < foods.size(); ++k) {
        const int item = foods.item(k);
        if (!wanted[size_t(item)] || foods.wholeText(k).empty()) continue;
        out[item] = std::string(foods.wholeText(k));
    }
    return out;
}

Report buildDietReport(const DietReportInput& in) {
    DietFigures f = figures(in);
    Report r = header(in, "Diet: ");
    r.blocks.push_back(overview(in));
    r.blocks.push_back(Heading{"Foods"});
    if (in.diet.count == 0) {
        r.blocks.push_back(Paragraphs{{"The diet holds no foods."}});
    } else {
        r.blocks.push_back(foodTable(in));
    }
    r.blocks.push_back(Heading{"Nutrients against the allowance"});
    r.blocks.push_back(nutrientBars(in, f));
    r.blocks.push_back(Heading{"Energy and fat"});
    r.blocks.push_back(energyChart(in, f));
    r.blocks.push_back(fatChart(in, f));
    r.blocks.push_back(csiChart(in, f));
    GoalChart ratios = ratioChart(in, f);
    if (!ratios.rows.empty()) r.blocks.push_back(std::move(ratios));
    if (in.comments != nullptr && in.comments->count > 0) {
        Paragraphs text;
        int last = std::min(in.comments->count, static_cast<int>(in.comments->lines.size()) - 1);
        for (int i = 1; i <= last; ++i)
            text.lines.push_back(cleanText(in.comments->lines[size_t(i)]));
        while (!text.lines.empty() && text.lines.back().empty()) text.lines.pop_back();
        if (!text.lines.empty()) {
            r.blocks.push_back(Heading{"Comments"});
            r.blocks.push_back(std::move(text));
        }
    }
    r.blocks.push_back(csvTable(in, f));
    return r;
}

Report buildEnergyReport(const DietReportInput& in) {
    DietFigures f = figures(in);
    Report r = header(in, "Energy distribution: ");
    Facts facts = overview(in);
    if (!in.subject.empty())
        facts.items.insert(facts.items.begin() + 1, {"Analysed", cleanText(in.subject)});
    r.blocks.push_back(facts);
    r.blocks.push_back(energyChart(in, f));
    r.blocks.push_back(fatChart(in, f));
    r.blocks.push_back(csiChart(in, f));
    Table csv;
    csv.inDocument = false;
    csv.columns = {
        {"Measure", "", Align::Left}, {"Actual", "", Align::Right}, {"Goal", "", Align::Right}};
    const auto& g = in.tier2.goalConstants;
    auto add = [&](const std::string& what, double a, double goal) {
        csv.rows.push_back(
            {TableRow::Data, {what, a < 0 ? "" : valueText(a), goal < 0 ? "" : valueText(goal)}});
    };
    add("Protein (% of energy)", f.shares.protein, listElement(g, 4, 20));
    add("Fat (% of energy)", f.shares.fat, listElement(g, 6, 30));
    add("Carbohydrate (% of energy)", f.shares.carbohydrate, listElement(g, 5, 50));
    add("Alcohol (% of energy)", f.shares.alcohol, listElement(g, 7, 0.4));
    add("Saturated fat (% of energy)", f.shares.saturated, listElement(g, 9, 10));
    add("Monounsaturated fat (% of energy)", f.shares.monounsaturated, listElement(g, 10, 10));
    add("Polyunsaturated fat (% of energy)", f.shares.polyunsaturated, listElement(g, 11, 10));
    add("CSI", f.current[kSlotCsi], in.mealSelected ? -1.0 : goalCsi(in.allowances.values));
    add("P:S", actualPsRatio(f.current), goalPsRatio(g));
    r.blocks.push_back(std::move(csv));
    return r;
}

Report buildAllowanceReport(const AllowanceSet& allowances, const Tier1& tier1,
                            const std::string& today) {
    Report r;
    r.title = "Allowance Values";
    std::string name = cleanText(allowances.name);
    r.subtitle = cleanText(allowances.title);
    r.date = isoDate(today);
    r.fileStem = name.empty() ? "ALLOWANCES" : name;
    Table t;
    t.columns = {
        {"Nutrient", "", Align::Left}, {"Allowance", "", Align::Right}, {"Unit", "", Align::Left}};
    for (int slot = 3; slot <= 60; ++slot) {
        std::string label = slotName(tier1, slot);
        if (label.empty()) continue;
        float v = allowances.values[size_t(slot)];
        t.rows.push_back(
            {TableRow::Data, {label, v < 0 ? "-" : valueText(v), slotUnit(tier1, slot)}});
    }
    r.blocks.push_back(std::move(t));
    return r;
}

}  // namespace dietrix::reports
