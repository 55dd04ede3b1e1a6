#include "diet/nutrient_charts.h"

#include <algorithm>
#include <vector>

#include "common/console.h"
#include "common/numbers.h"
#include "diet/analysis_bars.h"
#include "diet/analysis_common.h"

namespace dietrix::diet {

namespace {

const std::string kNotMeaningful = "         N/M";

struct ChartRow {
    int slot = 0;      // the nutrient whose amounts the second line shows
    float actual = 0;  // share of energy, per cent
    double goal = 0;   // per cent of energy
};

struct ChartParameters {
    std::string title;
    std::string secondHeading;
    std::string thirdHeading;
    std::string scalePrefix;
    double scaleMaximum = 100;
    int barWidth = 26;
};

constexpr int kLastInside = 79;  // the chart lines stay inside the frame

std::string percentPicture(double v) {
    return formatFitted(v, "###### %");
}

// A label in its place of `width` columns: padded, or cut when longer.
std::string labelIn(const std::string& text, int width) {
    return padRight(text.substr(0, static_cast<size_t>(width)), width);
}

// Writes the lines of one chart through the console, each behind the frame character.
class ChartWriter {
  public:
    ChartWriter(Session& session, DietState& state, const CountBasis& basis)
        : ui_(session.ui),
          console_(session.ui),
          state_(state),
          t1_(session.area.tier1),
          t2_(session.area.tier2),
          basis_(basis),
          mode_(std::clamp(state.settings.displayMode, 1, 4)),
          barStart_(configuredChar(screenConstant(t2_, screen_constant::ChartBarStart, ']'), ']')),
          axisChar_(configuredChar(screenConstant(t2_, screen_constant::ChartAxis, '_'), '_')),
          markChar_(configuredChar(screenConstant(t2_, screen_constant::ChartScaleMark, '^'), '^')),
          actualChar_(configuredChar(goalConstant(t2_, goal_constant::ActualBar, '='), '=')),
          goalChar_(configuredChar(goalConstant(t2_, goal_constant::GoalBar, '*'), '*')) {}

    void goalChart(const ChartParameters& p, const std::vector<ChartRow>& rows);
    void ratioChart(const ChartParameters& p, const std::vector<RatioResult>& ratios);

  private:
    void print(std::string_view text) { printUntil(text, kLastInside); }
    // A text that has the columns up to `lastCol` (the next column or the frame): cut there, so
    // that no tab has to move on to the next line.
    void printUntil(std::string_view text, int lastCol) {
        console_.print(cutAt(text, ui_.screen.cursorCol, lastCol));
    }
    void startLine(const std::string& text) { print("\xBA" + text); }
    void endLine() { console_.newline(); }
    void emptyLine() { console_.newline(); }
    void tab(int col) { console_.tab(col); }

    void heading(const ChartParameters& p);
    void footer(const ChartParameters& p);
    std::string bar(double value, const ChartParameters& p, char c) const;
    std::string amount(double v, int slot) const;

    Ui& ui_;
    Console console_;
    DietState& state_;
    const Tier1& t1_;
    const Tier2& t2_;
    CountBasis basis_;
    int mode_;
    char barStart_, axisChar_, markChar_, actualChar_, goalChar_;
};

std::string ChartWriter::bar(double value, const ChartParameters& p, char c) const {
    long n = roundToLong(value / p.scaleMaximum * p.barWidth);
    n = std::clamp<long>(n, 0, p.barWidth);
    return std::string(1, barStart_) + std::string(n, c);
}

std::string ChartWriter::amount(double v, int slot) const {
    const std::string& unit = nutrientUnit(t1_, slot);
    return chartNumber(v, "") + (v < 999900 ? " " + unit : unit);
}

void ChartWriter::heading(const ChartParameters& p) {
    emptyLine();
    std::string text = "    " + padRight(p.title, 15) + padRight(state_.allowances.title, 31);
    switch (mode_) {
        case 1:
            text += "Actual       " + p.secondHeading + "    " + p.thirdHeading;
            break;
        case 2:
            text += std::string(11, ' ') + "Actual    " + p.thirdHeading;
            break;
        case 3:
            text += std::string(21, ' ') + "Actual";
            break;
        default:
            text += std::string(21, ' ') + p.thirdHeading;
            break;
    }
    startLine(text);
    endLine();
    emptyLine();
}

void ChartWriter::footer(const ChartParameters& p) {
    startLine(std::string(19, ' ') + std::string(p.barWidth + 1, axisChar_));
    endLine();
    startLine(std::string(12, ' ') + p.scalePrefix);
    for (int j = 0; j <= 4; ++j) {
        tab(21 + static_cast<int>(roundToLong(j / 4.0 * p.barWidth)));
        print(std::string(1, markChar_) + numberTextBare(j * p.scaleMaximum / 4));
    }
    endLine();
    startLine(std::string(20, ' ') + std::string(5, actualChar_) + " Actual     " +
              std::string(5, goalChar_) + " Goal");
    endLine();
    emptyLine();
}

void ChartWriter::goalChart(const ChartParameters& p, const std::vector<ChartRow>& rows) {
    heading(p);
    const SlotValues& current = state_.currentValues;
    const SlotValues& allowances = state_.allowances.values;
    const int base = state_.settings.percentageBase;
    for (size_t k = 0; k < rows.size(); ++k) {
        const ChartRow& row = rows[k];
        const float ofGoal = percentOfGoal(row.actual, static_cast<float>(row.goal), base);
        startLine("    " + labelIn(nutrientLabel(t1_, row.slot), 15) +
                  bar(row.actual, p, actualChar_));
        tab(mode_ == 1 ? 50 : mode_ == 2 ? 60 : 71);
        switch (mode_) {
            case 1:
                print(percentPicture(row.actual) + "   " + percentPicture(row.goal) + "  " +
                      percentPicture(ofGoal));
                break;
            case 2:
                print(percentPicture(row.actual) + "   " + percentPicture(ofGoal));
                break;
            case 3:
                print(percentPicture(row.actual));
                break;
            default:
                print(percentPicture(ofGoal));
                break;
        }
        endLine();

        startLine(std::string(19, ' ') + bar(row.goal, p, goalChar_));
        if (mode_ <= 3) {
            const int s = row.slot;
            const bool noData = isNoData(current, s, basis_);
            tab(mode_ == 1 ? 49 : mode_ == 2 ? 60 : 70);
            printUntil(noData ? "  No Data" : amount(current[s], s), mode_ == 1   ? 57
                                                                     : mode_ == 2 ? 68
                                                                                  : kLastInside);
            if (mode_ <= 2) {
                print("  ");
                if (mode_ == 1) {
                    printUntil(allowances[s] < 0 ? "   No RDA" : amount(allowances[s], s), 68);
                }
                tab(71);
                const float pct = percentOfAllowance(current[s], allowances[s]);
                if (noData) {
                    print(" No Data");
                } else if (allowances[s] < 0 || pct < 0) {
                    print("  No RDA");
                } else {
                    print(percentPicture(pct));
                }
            }
        }
        endLine();
        if (k + 1 < rows.size()) emptyLine();
    }
    footer(p);
}

void ChartWriter::ratioChart(const ChartParameters& p, const std::vector<RatioResult>& ratios) {
    heading(p);
    for (size_t k = 0; k < ratios.size(); ++k) {
        const RatioResult& r = ratios[k];
        startLine("   " + labelIn(r.label, 16) + bar(r.percentage, p, actualChar_));
        tab(mode_ == 1 ? 47 : mode_ == 2 ? 58 : 68);
        if (mode_ <= 3) {
            printUntil(
                r.actualRatio < 0 ? r.statusText : chartNumber(r.actualRatio, "") + r.unitText,
                mode_ == 1   ? 58
                : mode_ == 2 ? 70
                             : kLastInside);
        }
        if (mode_ != 3) {
            if (mode_ == 1) printUntil("     " + chartNumber(r.allowanceRatio, "No RDA"), 70);
            tab(71);
            if (r.statusText == kNotMeaningful) {
                print("     N/M");
            } else if (r.actualRatio < 0) {
                print(" No Data");
            } else if (r.allowanceRatio < 0) {
                print("  No RDA");
            } else {
                print(percentPicture(r.percentage));
            }
        }
        endLine();
        startLine(std::string(19, ' ') + bar(r.goal, p, goalChar_));
        endLine();
        if (k + 1 < ratios.size()) emptyLine();
    }
    footer(p);
}

}  // namespace

std::string chartNumber(double v, const std::string& missingText) {
    if (v < 0) return missingText;
    if (v < 99.9995) return formatFitted(v, "##.###");
    if (v < 999900) return formatFitted(v, "######");
    return formatFitted(v, "#######");
}

void drawNutrientChart(Session& session, DietState& state, ChartKind kind,
                       const CountBasis& basis) {
    Ui& ui = session.ui;
    Tier2& t2 = session.area.tier2;
    ui.setNormal();
    clearOrScrollWindow(ui, 3, 1, 17, 78, 0);
    ui.moveCursor(1, 1);

    const int width = barWidth(std::clamp(state.settings.displayMode, 1, 4));
    const EnergyShares shares = energyShares(state.currentValues, configuredEnergyFactors(t2),
                                             state.settings.percentageBase);
    ChartWriter writer(session, state, basis);
    const std::string blanks7(7, ' ');
    auto goal = [&](int index, double fallback) { return goalConstant(t2, index, fallback); };

    switch (kind) {
        case ChartKind::Components: {
            ChartParameters p{"COMPONENTS",
                              "Goal",
                              "% Goal",
                              blanks7,
                              static_cast<double>(state.settings.percentageBase),
                              width};
            if (!(p.scaleMaximum > 0)) p.scaleMaximum = 100;
            writer.goalChart(
                p, {{kSlotProtein, static_cast<float>(shares.protein),
                     goal(goal_constant::Protein, 20)},
                    {kSlotCarbohydrate, static_cast<float>(shares.carbohydrate),
                     goal(goal_constant::Carbohydrate, 50)},
                    {kSlotFat, static_cast<float>(shares.fat), goal(goal_constant::Fat, 30)}});
            break;
        }
        case ChartKind::FatProfile: {
            ChartParameters p{"FAT PROFILE", "Goal", "% Goal", blanks7, 60, width};
            writer.goalChart(p,
                             {{kSlotFat, static_cast<float>(shares.fat),
                               goal(goal_constant::FatOfTheProfile, 30)},
                              {kSlotSaturatedFat, static_cast<float>(shares.saturated),
                               goal(goal_constant::SaturatedFat, 10)},
                              {kSlotMonounsaturatedFat, static_cast<float>(shares.monounsaturated),
                               goal(goal_constant::MonounsaturatedFat, 10)},
                              {kSlotPolyunsaturatedFat, static_cast<float>(shares.polyunsaturated),
                               goal(goal_constant::PolyunsaturatedFat, 10)}});
            break;
        }
        case ChartKind::Ratios: {
            std::vector<RatioResult> ratios = configuredRatios(
                t2.ratioList, state.currentValues, state.allowances.values, basis,
                session.area.tier1.nutrientAbbrevs, session.area.tier1.nutrientUnits);
            if (ratios.empty()) break;
            storeRatioGoals(ratios, t2.goalConstants);
            ChartParameters p{"RATIOS", " RDA", " % RDA", "% RDA: ", 200, width - 4};
            writer.ratioChart(p, ratios);
            break;
        }
    }
    ui.showCursor(false);
}

}  // namespace dietrix::diet
