#include "diet/energy_distribution.h"

#include <algorithm>
#include <string>

#include "common/help.h"
#include "common/numbers.h"
#include "diet/analysis_common.h"
#include "diet/data/meal_totals.h"
#include "reports/diet_report.h"
#include "reports/screen_print.h"

namespace dietrix::diet {

namespace {

constexpr int kLastRow = 23;

// One column of stacked segments: where its bars, percentages and labels stand.
struct ColumnPlace {
    int barCol;
    int percentCol;
    int labelCol;
};

constexpr ColumnPlace kComponentsActual{9, 3, 13};
constexpr ColumnPlace kComponentsGoal{22, 34, 26};
constexpr ColumnPlace kFatActual{48, 42, 52};
constexpr ColumnPlace kFatGoal{61, 73, 65};

class SegmentPainter {
  public:
    SegmentPainter(Ui& ui, ColumnPlace place, int start, double perRow)
        : ui_(ui), place_(place), start_(start), perRow_(perRow) {}

    // Paints one segment from the current start row; `toBottom` ends it at row 23 whatever its
    // size. A missing segment shows " No data for " and its label instead of its percentage.
    void paint(const std::string& label, double p, char shade, bool toBottom = false,
               bool missing = false) {
        int end = kLastRow;
        if (!toBottom) {
            long rows = perRow_ > 0 ? roundToLong(p / perRow_) : 0;
            end = rows <= 0 ? start_ : start_ + static_cast<int>(rows) - 1;
            end = std::min(end, kLastRow);
        }
        for (int row = start_; row <= end; ++row) {
            ui_.printAt(std::string(11, shade), row, place_.barCol, ui_.brightAttribute());
        }
        int middle = (start_ + end) / 2;
        if (missing) {
            ui_.printAt(" No data for " + label, middle, place_.percentCol, ui_.normalAttribute());
        } else {
            ui_.printAt(formatFitted(p, "### %"), middle, place_.percentCol, kReverseAttribute);
            ui_.printAt(label, middle, place_.labelCol, ui_.brightAttribute());
        }
        start_ = std::min(end + 1, kLastRow);
    }

  private:
    Ui& ui_;
    ColumnPlace place_;
    int start_;
    double perRow_;
};

class EnergyDistribution {
  public:
    EnergyDistribution(Session& session, DietState& state, const CountBasis& basis)
        : session_(session),
          ui_(session.ui),
          state_(state),
          t2_(session.area.tier2),
          basis_(basis) {}

    void run() {
        const HelpScope help(ui_, {"energy-distribution",
                                   "Energy Distribution",
                                   {{"P", "Print the energy distribution"},
                                    {"Enter", "Back to the graphic analysis"},
                                    {"Esc", "Back to the graphic analysis"}}});
        std::string printed;
        while (true) {
            draw();
            // After P the report's path stays on the bottom line until the next key.
            if (!printed.empty()) ui_.printAt(padRight(printed, 80), 25, 1, ui_.brightAttribute());
            Key key = ui_.readKey();
            if (key.isChar(keycode::Enter) || key.isChar(keycode::Esc)) return;
            printed.clear();
            if (key.isChar('P') || key.isChar('p')) printed = print();
        }
    }

  private:
    char shade(int index, char fallback) const {
        return configuredChar(screenConstant(t2_, index, static_cast<unsigned char>(fallback)),
                              fallback);
    }
    double goal(int index, double fallback) const { return goalConstant(t2_, index, fallback); }

    void draw();
    void components(const EnergyShares& s);
    void fatGoal(int g);
    void fatActual(const EnergyShares& s, int a);
    void measures(int g);

    std::string print() const;

    Session& session_;
    Ui& ui_;
    DietState& state_;
    const Tier2& t2_;
    CountBasis basis_;
};

// The report of what the screen shows: the diet, one of its meals, or one food.
std::string EnergyDistribution::print() const {
    reports::DietReportInput in{
        state_.diet, state_.allowances, session_.area.tier1,           session_.area.tier2,
        nullptr,     session_.today(),  state_.settings.percentageBase};
    in.values = &state_.currentValues;
    in.basis = basis_;
    if (state_.analysisSubject == AnalysisSubject::SingleFood) {
        in.subject = state_.diet.foods[0].name;  // the food being looked at
    } else if (state_.selectedMeal != 0) {
        in.subject = mealName(state_.selectedMeal);
        in.mealSelected = true;
    }
    return reports::printFromScreen(session_.options.dataDir, reports::buildEnergyReport(in),
                                    std::nullopt, 80);
}

void EnergyDistribution::draw() {
    ui_.setNormal();
    ui_.clearScreen();
    doubleFrame(ui_, 1, 1, 25, 80);
    ui_.printAt("\xD1", 1, 40);
    for (int row = 2; row <= 24; ++row) ui_.printAt("\xB3", row, 40);
    ui_.printAt("\xCF", 25, 40);
    ui_.printAt("COMPONENTS", 2, 16, kReverseAttribute);
    ui_.printAt("FAT PROFILE", 2, 55, kReverseAttribute);
    ui_.printAt("Actual", 24, 11, kReverseAttribute);
    ui_.printAt("Goal", 24, 25, kReverseAttribute);
    ui_.printAt("TOTAL", 24, 51, kReverseAttribute);
    ui_.printAt("TOTAL", 24, 64, kReverseAttribute);

    EnergyShares s = energyShares(state_.currentValues, configuredEnergyFactors(t2_),
                                  state_.settings.percentageBase);
    components(s);
    int g = fatGoalHeight(s.fat, goal(goal_constant::FatOfTheProfile, 30));
    fatGoal(g);
    fatActual(s, fatActualHeight(s.fat, g, goal(goal_constant::FatOfTheProfile, 30)));
    measures(g);

    ui_.setBright();
    ui_.printAt("P)rint", 25, 18);
    ui_.printAt(kEnterSymbol + "=Exit", 25, 55);
    ui_.setNormal();
    ui_.showCursor(false);
}

void EnergyDistribution::components(const EnergyShares& s) {
    const char pro = shade(screen_constant::FirstShade, '\xB0'),
               fat = shade(screen_constant::SecondShade, '\xB1'),
               cho = shade(screen_constant::ThirdShade, '\xB2');
    SegmentPainter actual(ui_, kComponentsActual, 4, 5);
    if (s.protein > 0) actual.paint("PRO", s.protein, pro);
    if (s.fat > 0) actual.paint("FAT", s.fat, fat);
    if (s.carbohydrate > 0) actual.paint("CHO", s.carbohydrate, cho, true);

    SegmentPainter goalColumn(ui_, kComponentsGoal, 4, 5);
    goalColumn.paint("PRO", goal(goal_constant::Protein, 20), pro);
    goalColumn.paint("FAT", goal(goal_constant::Fat, 30), fat);
    goalColumn.paint("CHO", goal(goal_constant::Carbohydrate, 50), cho, true);
}

void EnergyDistribution::fatGoal(int g) {
    const double fatGoal = goal(goal_constant::FatOfTheProfile, 30);
    ui_.printAt("Goal", kLastRow - g, 65, kReverseAttribute);
    SegmentPainter column(ui_, kFatGoal, 24 - g, fatGoal / g);
    column.paint("POLY", goal(goal_constant::PolyunsaturatedFat, 10),
                 shade(screen_constant::FirstShade, '\xB0'));
    column.paint("MONO", goal(goal_constant::MonounsaturatedFat, 10),
                 shade(screen_constant::SecondShade, '\xB1'));
    column.paint("SAT", goal(goal_constant::SaturatedFat, 10),
                 shade(screen_constant::ThirdShade, '\xB2'), true);
    ui_.printAt(formatFitted(fatGoal, "### %"), 24, 73, kReverseAttribute);
}

void EnergyDistribution::fatActual(const EnergyShares& s, int a) {
    ui_.printAt("Actual", kLastRow - a, 51, kReverseAttribute);
    const SlotValues& v = state_.currentValues;
    if (isNoData(v, kSlotFat, basis_)) {
        ui_.printAt(" No data for FAT", kLastRow, 42, ui_.normalAttribute());
        return;
    }
    if (s.fat == 0) {
        ui_.printAt("No FAT", kLastRow, 51, ui_.normalAttribute());
    } else {
        const bool polyMissing = isNoData(v, kSlotPolyunsaturatedFat, basis_);
        const bool monoMissing = isNoData(v, kSlotMonounsaturatedFat, basis_);
        const bool satMissing = isNoData(v, kSlotSaturatedFat, basis_);
        int missing = int{polyMissing} + int{monoMissing} + int{satMissing};
        long unaccounted = 0;
        if (missing > 0) {
            unaccounted = roundToLong(static_cast<double>(s.fat) - s.saturated - s.monounsaturated -
                                      s.polyunsaturated);
        }
        // A missing kind gets an even part of the fat that the known kinds leave unaccounted.
        auto shareOfRest = [&] {
            long p = roundToLong(static_cast<double>(unaccounted) / missing);
            unaccounted -= p;
            --missing;
            return p;
        };
        SegmentPainter column(ui_, kFatActual, 24 - a, static_cast<double>(s.fat) / a);
        if (s.polyunsaturated > 0) {
            column.paint("POLY", s.polyunsaturated, shade(screen_constant::FirstShade, '\xB0'));
        } else if (polyMissing) {
            column.paint("POLY", static_cast<double>(shareOfRest()), ' ', false, true);
        }
        if (s.monounsaturated > 0) {
            column.paint("MONO", s.monounsaturated, shade(screen_constant::SecondShade, '\xB1'));
        } else if (monoMissing) {
            column.paint("MONO", static_cast<double>(shareOfRest()), ' ', false, true);
        }
        if (s.saturated > 0) {
            column.paint("SAT", s.saturated, shade(screen_constant::ThirdShade, '\xB2'), true);
        } else if (satMissing) {
            column.paint("SAT", static_cast<double>(unaccounted), ' ', true, true);
        }
    }
    ui_.printAt(formatFitted(s.fat, "### %"), 24, 42, kReverseAttribute);
}

void EnergyDistribution::measures(int g) {
    ui_.setBright();
    const SlotValues& v = state_.currentValues;
    RowWriter csi(ui_, 18 - g, 60);
    csi.put("CSI actual = ");
    csi.screenNumber(v[kSlotCsi]);
    // A meal has no goal of its own for the CSI.
    const bool mealSelected =
        state_.analysisSubject == AnalysisSubject::Diet && state_.selectedMeal != 0;
    if (!mealSelected) {
        RowWriter csiGoal(ui_, 19 - g, 62);
        csiGoal.put("CSI goal = ");
        csiGoal.screenNumber(goalCsi(state_.allowances.values));
    }
    RowWriter ps(ui_, 20 - g, 60);
    ps.put("P:S actual = ");
    ps.screenNumber(actualPsRatio(v));
    RowWriter psGoal(ui_, 21 - g, 62);
    psGoal.put("P:S goal = ");
    psGoal.screenNumber(goalPsRatio(t2_.goalConstants));
    ui_.setNormal();
}

}  // namespace

int fatGoalHeight(int fatShare, double fatGoal) {
    if (fatGoal * 4 / 3 >= fatShare || fatShare <= 0) return 15;
    return std::max(3, static_cast<int>(roundToLong(fatGoal * 20 / fatShare)));
}

int fatActualHeight(int fatShare, int goalHeight, double fatGoal) {
    if (fatShare == 0) return 1;
    if (!(fatGoal > 0)) return 20;
    long a = roundToLong(fatShare * goalHeight / fatGoal);
    return static_cast<int>(std::clamp<long>(a, 3, 20));
}

void runEnergyDistribution(Session& session, DietState& state, const CountBasis& basis) {
    EnergyDistribution(session, state, basis).run();
}

}  // namespace dietrix::diet
