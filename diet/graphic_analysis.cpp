#include "diet/graphic_analysis.h"

#include <string>
#include <vector>

#include "common/commands.h"
#include "common/help.h"
#include "common/numbers.h"
#include "diet/analysis_bars.h"
#include "diet/analysis_common.h"
#include "diet/data/meal_totals.h"
#include "diet/diet_screens.h"
#include "diet/energy_distribution.h"
#include "diet/meal_menu.h"
#include "diet/nutrient_charts.h"

namespace dietrix::diet {

namespace {

constexpr int kVisibleRows = 13;
constexpr int kTopRow = 4;
constexpr int kBottomRow = kTopRow + kVisibleRows - 1;
constexpr int kLastInside = 79;  // the last column inside the frame
// The letters of the command line that light up where they first stand in it.
const std::string kCommandLetters = "ENAMLCIUXRFGPB";
const std::string kBlank78(78, ' ');

std::string toggleHint() {
    return "<" + kEnterSymbol + ">=Toggle display options";
}

bool sameFood(const DietFood& a, const DietFood& b) {
    return a.itemNumber == b.itemNumber && a.mealCode == b.mealCode && a.serving == b.serving &&
           a.scaleFactor == b.scaleFactor && a.values == b.values;
}

class GraphicAnalysis {
  public:
    GraphicAnalysis(Session& session, DietState& state, const DietScreens& screens)
        : session_(session),
          ui_(session.ui),
          state_(state),
          screens_(screens),
          t1_(session.area.tier1),
          t2_(session.area.tier2),
          slots_(displaySlots(session.area.tier2)),
          scale_(barScale(session.area.tier2)) {}

    void run(AnalysisSubject subject);

  private:
    int mode() const {
        int m = state_.settings.displayMode;
        return m >= 1 && m <= 4 ? m : 1;
    }
    int width() const { return barWidth(mode()); }
    int count() const { return static_cast<int>(slots_.size()); }
    int slotOf(int k) const { return slots_[k - 1]; }
    bool dietSubject() const { return subject_ == AnalysisSubject::Diet; }
    bool mealSelected() const { return dietSubject() && state_.selectedMeal != 0; }
    CountBasis basis() const { return countBasis(state_, &meal_.missing, meal_.foodCount); }
    const SlotValues& current() const { return state_.currentValues; }
    const SlotValues& allowances() const { return state_.allowances.values; }

    void enterDiet(bool withFrame);
    void enterFood();
    void selectMeal(int meal);
    void mealMenu();
    void foodEntry(char key);
    void chart(ChartKind kind);
    void energyDistribution();
    void handleKey(const KeyRecord& key);
    HelpTopic help() const;

    // The screen's keys.
    using KeyAction = void (GraphicAnalysis::*)();
    static const CommandTable<KeyAction>& keyTable();
    void lineUp();
    void lineDown();
    void pageUp();
    void pageDown();
    void firstRows();
    void lastRows();
    void nextDisplay();
    void graphAgain();
    void componentsChart();
    void fatProfileChart();
    void ratiosChart();
    void addFood();
    void listFoods();
    void modifyFoods();
    void listOrModify(char key);
    void missingCounts();

    void frame();
    void fullDraw(int fromStep, bool keepBars);
    void subjectLine();
    std::string subjectTitle() const;
    void header();
    void axis();
    void commandLine();
    void hintLine();
    void drawRow(int k, int row);
    void valueColumns(int k, int row);
    int missingCount(int slot) const;
    void stepForward();
    void stepBack();
    void freshBarsOf(const SlotValues& values);
    void foodShareOf(const DietFood& food);

    Session& session_;
    Ui& ui_;
    DietState& state_;
    const DietScreens& screens_;
    const Tier1& t1_;
    const Tier2& t2_;
    std::vector<int> slots_;
    BarScale scale_;

    AnalysisSubject subject_ = AnalysisSubject::Diet;
    BarLengths bars_;
    SlotValues percents_{};
    MealTotals meal_;
    bool freshBars_ = false;
    bool barsShown_ = false;
    bool missingColumn_ = false;
    int first_ = 1;
    int last_ = 0;
};

void GraphicAnalysis::run(AnalysisSubject subject) {
    if (subject == AnalysisSubject::SingleFood) {
        enterFood();
    } else {
        enterDiet(true);
    }
    const HelpScope helpScope(ui_, help());
    int lastCode = 0;
    while (true) {
        // The hint stays as it is after PgUp and the letters I and X (codes 73 and 88).
        if (lastCode != 73 && lastCode != 88) hintLine();
        ui_.showCursor(false);
        // Ctrl is looked at again once a key is there: a Ctrl chord that arrived during the wait
        // is a meal key, not a key of this screen.
        bool ctrlHeld = false;
        while (true) {
            if (dietSubject() && ui_.ctrlHeld()) {
                ctrlHeld = true;
                break;
            }
            if (ui_.keyWaiting()) {
                ctrlHeld = dietSubject() && ui_.ctrlHeld();
                break;
            }
        }
        if (ctrlHeld) {
            mealMenu();
            lastCode = 0;
            continue;
        }
        const std::optional<Key> pressed = ui_.readKeyOrHelp();
        if (!pressed) continue;  // F1 showed the help; the screen is as it was
        KeyRecord key = makeKeyRecord(*pressed);
        lastCode = key.lastCode;
        if (key.key.isChar(keycode::Esc)) {
            // The menu knows no meal: what it hands on are the diet's totals.
            if (dietSubject()) showDietTotals(state_);
            return;
        }
        if (!key.key.extended()) {
            subjectLine();
            ui_.printAt(kBlank78, 22, 2);
        }
        handleKey(key);
    }
}

void GraphicAnalysis::lineUp() {
    stepBack();
}
void GraphicAnalysis::lineDown() {
    stepForward();
}
void GraphicAnalysis::pageUp() {
    for (int i = 0; i < 12; ++i) stepBack();
}
void GraphicAnalysis::pageDown() {
    for (int i = 0; i < 12; ++i) stepForward();
}
void GraphicAnalysis::firstRows() {
    fullDraw(2, true);
}
void GraphicAnalysis::lastRows() {
    for (int i = 0; i < 60; ++i) stepForward();
}

void GraphicAnalysis::nextDisplay() {
    if (!barsShown_) return;
    int oldWidth = width();
    state_.settings.displayMode = nextDisplayMode(mode());
    rescaleBars(bars_, oldWidth, width());
    missingColumn_ = false;
    fullDraw(1, true);
}

void GraphicAnalysis::graphAgain() {
    missingColumn_ = false;
    fullDraw(1, true);
}

void GraphicAnalysis::componentsChart() {
    chart(ChartKind::Components);
}
void GraphicAnalysis::fatProfileChart() {
    chart(ChartKind::FatProfile);
}
void GraphicAnalysis::ratiosChart() {
    chart(ChartKind::Ratios);
}

void GraphicAnalysis::addFood() {
    if (dietSubject() && state_.diet.count < state_.settings.dietCapacity) {
        foodEntry('A');
    } else {
        ui_.beep();
    }
}

void GraphicAnalysis::listFoods() {
    listOrModify('L');
}
void GraphicAnalysis::modifyFoods() {
    listOrModify('M');
}
void GraphicAnalysis::listOrModify(char key) {
    if (dietSubject() && state_.diet.count >= 1) {
        foodEntry(key);
    } else {
        ui_.beep();
    }
}

void GraphicAnalysis::missingCounts() {
    if (!barsShown_) {
        ui_.beep();
        return;
    }
    missingColumn_ = !missingColumn_;
    for (int k = first_; k <= last_; ++k) valueColumns(k, kTopRow + k - first_);
}

// Esc is taken by the screen's loop; the scrolling keys need the bars on the screen.
const CommandTable<GraphicAnalysis::KeyAction>& GraphicAnalysis::keyTable() {
    static const CommandTable<KeyAction> table = {
        {{Key::ext(scan::Up)}, "One nutrient back", &GraphicAnalysis::lineUp},
        {{Key::ext(scan::Down)}, "One nutrient on", &GraphicAnalysis::lineDown},
        {{Key::ext(scan::PgUp)}, "Twelve nutrients back", &GraphicAnalysis::pageUp},
        {{Key::ext(scan::PgDn)}, "Twelve nutrients on", &GraphicAnalysis::pageDown},
        {{Key::ext(scan::Home)}, "The first nutrients", &GraphicAnalysis::firstRows},
        {{Key::ext(scan::End)}, "The last nutrients", &GraphicAnalysis::lastRows},
        {{Key::ch(keycode::Enter)}, "The next bar scale", &GraphicAnalysis::nextDisplay},
        {{Key::ch('G')}, "Draw the graph again", &GraphicAnalysis::graphAgain},
        {{Key::ch('C')}, "Chart of the components", &GraphicAnalysis::componentsChart},
        {{Key::ch('F')}, "Chart of the fat profile", &GraphicAnalysis::fatProfileChart},
        {{Key::ch('R')}, "Chart of the ratios", &GraphicAnalysis::ratiosChart},
        {{Key::ch('B')}, "Energy distribution", &GraphicAnalysis::energyDistribution},
        {{Key::ch('A')}, "Add a food to the diet", &GraphicAnalysis::addFood},
        {{Key::ch('L')}, "List the foods of the diet", &GraphicAnalysis::listFoods},
        {{Key::ch('M')}, "Modify a food of the diet", &GraphicAnalysis::modifyFoods},
        {{Key::ch('U')}, "Missing counts shown or not", &GraphicAnalysis::missingCounts},
    };
    return table;
}

HelpTopic GraphicAnalysis::help() const {
    HelpTopic topic{"graphic-analysis", "Graphic Analysis", keyRows(keyTable())};
    if (dietSubject()) topic.keys.push_back({"Ctrl", "Hold for the meal menu"});
    topic.keys.push_back({"Esc", "Back to the menu"});
    return topic;
}

void GraphicAnalysis::handleKey(const KeyRecord& key) {
    const Key& k = key.key;
    const auto* command = findCommand(keyTable(), k);
    if (command == nullptr || (k.extended() && !barsShown_)) {
        ui_.beep();
        return;
    }
    (this->*(command->action))();
}

void GraphicAnalysis::enterDiet(bool withFrame) {
    if (state_.entriesBasis == EntriesBasis::NotChosen) {
        state_.entriesBasis = EntriesBasis::DietAnalysis;
    }
    subject_ = AnalysisSubject::Diet;
    state_.analysisSubject = AnalysisSubject::Diet;
    state_.selectedMeal = 0;
    showDietTotals(state_);
    bars_.clear();
    freshBars_ = true;
    missingColumn_ = false;
    if (withFrame) frame();
    fullDraw(1, false);
}

void GraphicAnalysis::enterFood() {
    subject_ = AnalysisSubject::SingleFood;
    state_.analysisSubject = AnalysisSubject::SingleFood;
    const DietFood& food = state_.diet.foods[0];
    state_.currentValues = food.values;
    state_.currentExchange = food.exchange;
    bars_.clear();
    missingColumn_ = false;
    frame();
    fullDraw(1, false);
}

void GraphicAnalysis::selectMeal(int meal) {
    state_.selectedMeal = meal;
    meal_ = computeMealTotals(state_.diet, meal);
    ui_.setNormal();
    ui_.printAt(kBlank78, 22, 2);
    state_.currentValues = currentValuesFromTotals(meal_.totals);
    state_.currentExchange = meal_.exchangeTotals;
    bars_.clear();
    freshBars_ = true;
    missingColumn_ = false;
    fullDraw(1, false);
}

void GraphicAnalysis::mealMenu() {
    MealMenuChoice choice = runMealMenu(ui_, state_.selectedMeal);
    switch (choice.kind) {
        case MealMenuChoice::AllFoods:
            enterDiet(false);
            break;
        case MealMenuChoice::Meal:
            selectMeal(choice.meal);
            break;
        case MealMenuChoice::Released:
            break;
    }
}

void GraphicAnalysis::foodEntry(char key) {
    const auto& entry = screens_.foodEntry;
    if (!entry) {
        ui_.beep();
        return;
    }
    barsShown_ = false;
    const bool mealWasShown = state_.selectedMeal != 0;
    state_.selectedMeal = 0;
    const Diet before = state_.diet;
    entry(session_, state_, screens_, FoodEntryMode::FromAnalysis, key);
    const Diet& now = state_.diet;

    // Foods that were there before and are no longer as they were (a food modified or taken
    // out): the bars are drawn afresh for the diet as it is now.
    bool changed = now.count < before.count;
    for (int p = 1; !changed && p <= before.count; ++p) {
        changed = !sameFood(before.foods[p], now.foods[p]);
    }
    if (changed) {
        bars_.clear();
        freshBarsOf(currentValuesFromTotals(now.totals));
    } else {
        // The bars of a meal are no base for the diet's: start from the diet before the food.
        if (mealWasShown) {
            bars_.clear();
            freshBarsOf(currentValuesFromTotals(before.totals));
        }
        for (int p = before.count + 1; p <= now.count; ++p) foodShareOf(now.foods[p]);
    }
    showDietTotals(state_);
    missingColumn_ = false;
    frame();
    fullDraw(1, true);
}

void GraphicAnalysis::chart(ChartKind kind) {
    drawNutrientChart(session_, state_, kind, basis());
    barsShown_ = false;
}

void GraphicAnalysis::energyDistribution() {
    runEnergyDistribution(session_, state_, basis());
    missingColumn_ = false;
    frame();
    fullDraw(1, true);
}

void GraphicAnalysis::freshBarsOf(const SlotValues& values) {
    SlotValues pct = percentsOfAllowance(values, allowances());
    for (int s : slots_) freshBar(bars_, s, pct[s], allowances()[s], values[s], width(), scale_);
}

void GraphicAnalysis::foodShareOf(const DietFood& food) {
    SlotValues pct = percentsOfAllowance(food.values, allowances());
    for (int s : slots_) {
        addFoodShare(bars_, s, pct[s], food.values[s], allowances()[s], width(), scale_);
    }
}

void GraphicAnalysis::frame() {
    ui_.setNormal();
    ui_.clearScreen();
    doubleFrame(ui_, 1, 1, 25, 80);
    const std::string single = "\xC7" + std::string(78, '\xC4') + "\xB6";
    for (int row : {3, 19, 21}) ui_.printAt(single, row, 1);
    ui_.printAt("\xCC" + std::string(78, '\xCD') + "\xB9", 23, 1);
}

void GraphicAnalysis::fullDraw(int fromStep, bool keepBars) {
    ui_.setNormal();
    if (fromStep <= 1) subjectLine();
    header();
    axis();
    percents_ = percentsOfAllowance(current(), allowances());
    first_ = 1;
    last_ = count();
    const bool compute = !keepBars && (subject_ == AnalysisSubject::SingleFood || freshBars_);
    for (int k = 1; k <= count(); ++k) {
        int s = slotOf(k);
        if (compute)
            freshBar(bars_, s, percents_[s], allowances()[s], current()[s], width(), scale_);
        if (k > kVisibleRows) {
            last_ = kVisibleRows;
        } else {
            drawRow(k, k + kTopRow - 1);
        }
    }
    barsShown_ = true;
    freshBars_ = false;
    commandLine();
    ui_.showCursor(false);
}

std::string GraphicAnalysis::subjectTitle() const {
    if (subject_ == AnalysisSubject::SingleFood) {
        const DietFood& f = state_.diet.foods[0];
        char meal = f.mealCode > ' ' && f.mealCode < 127 ? static_cast<char>(f.mealCode) : ' ';
        return rightJustify(std::to_string(f.itemNumber), 4) + meal + " " + f.name.substr(0, 24);
    }
    std::string name = mealSelected() ? mealName(state_.selectedMeal) : state_.diet.name;
    int foods = mealSelected() ? meal_.foodCount : state_.diet.count;
    std::string title = name + ":" + numberText(foods) + " Food" + (foods != 1 ? "s" : " ");
    return title.substr(0, 30);
}

void GraphicAnalysis::subjectLine() {
    ui_.setNormal();
    ui_.printAt(kBlank78, 20, 2);
    ui_.printAt(padRight(subjectTitle(), 30), 20, 3);
    const SlotValues& v = current();
    RowWriter weight(ui_, 20, 35);
    weight.screenNumber(v[kSlotWeight]);
    weight.put(" GM");
    RowWriter csi(ui_, 20, 46);
    csi.put("CSI:");
    csi.screenNumber(v[kSlotCsi]);
    RowWriter water(ui_, 20, 58);
    water.put("H2O:");
    water.screenNumber(v[1]);
    water.put(" Gm");
    float cost = v[2];
    if (cost >= 0) ui_.printAt(formatFitted(cost, cost < 99.995 ? "$$##.##" : "$$####"), 20, 73);
}

void GraphicAnalysis::header() {
    ui_.setNormal();
    ui_.printAt("[\x18\x19] Nutrient   " + padRight(state_.allowances.title, 61), 2, 3);
    switch (mode()) {
        case 1:
            ui_.printAt("Actual        RDA     % RDA", 2, 52);
            break;
        case 2:
            ui_.printAt("Actual     % RDA", 2, 63);
            break;
        case 3:
            ui_.printAt("Actual", 2, 73);
            break;
        default:
            ui_.printAt("% RDA", 2, 74);
            break;
    }
}

void GraphicAnalysis::axis() {
    const int w = width();
    clearOrScrollWindow(ui_, kTopRow - 1, 1, 17, 78, 0);
    for (int row = kTopRow; row <= kBottomRow; ++row) ui_.printAt("\xB3", row, 18);
    ui_.printAt("\xC0" + std::string(w, '\xC4'), 17, 18);
    for (int j = 0; j <= 4; ++j) {
        int col = 18 + static_cast<int>(roundToLong(j / 4.0 * w));
        const std::string mark = "^" + numberTextBare(j / 4.0 * scale_.fullPercent);
        ui_.printAt(cutAt(mark, col, kLastInside), 18, col);
    }
}

void GraphicAnalysis::commandLine() {
    std::string line =
        subject_ == AnalysisSubject::SingleFood ? "    E>nter  N>ext  " : " A>dd  M>odify  L>ist  ";
    line = (line + t2_.analysisCommandTail).substr(0, 78);
    ui_.setNormal();
    ui_.printAt(kBlank78, 24, 2);
    ui_.printAt(line, 24, 2);
    for (char letter : kCommandLetters) {
        size_t at = line.find(letter);
        if (at != std::string::npos) {
            ui_.printAt(std::string(1, letter), 24, static_cast<int>(at) + 2,
                        ui_.brightAttribute());
        }
    }
}

void GraphicAnalysis::hintLine() {
    ui_.setNormal();
    ui_.printAt(kBlank78, 22, 2);
    if (!barsShown_) return;
    std::string hint = subject_ == AnalysisSubject::SingleFood
                           ? toggleHint()
                           : "<Ctrl>=Meal Analysis Menu        " + toggleHint();
    ui_.printAt(hint, 22, centredColumn(hint));
}

void GraphicAnalysis::drawRow(int k, int row) {
    int s = slotOf(k);
    ui_.setNormal();
    ui_.printAt((" " + nutrientLabel(t1_, s)).substr(0, 15), row, 2);
    ui_.printAt("\xB3 ", row, 17);
    ui_.printAt(barText(bars_.base[s], bars_.added[s], width(), scale_), row, 19);
    valueColumns(k, row);
}

int GraphicAnalysis::missingCount(int slot) const {
    if (subject_ == AnalysisSubject::SingleFood) return current()[slot] < 0 ? 1 : 0;
    if (mealSelected()) return meal_.missing[slot];
    return state_.diet.missing[slot];
}

void GraphicAnalysis::valueColumns(int k, int row) {
    const int s = slotOf(k);
    const int m = mode();
    const float value = current()[s];
    const float allowance = allowances()[s];
    const bool noData = isNoData(current(), s, basis());
    const std::string& unit = nutrientUnit(t1_, s);
    ui_.setNormal();
    // A unit has the columns up to the next value column (the frame in mode 3): a longer one is
    // cut there, so that nothing runs into the percentage or onto the frame.
    RowWriter w(ui_, row, m == 1 ? 49 : m == 2 ? 60 : 70, kLastInside);
    if (m <= 3) {
        if (noData) {
            w.put("  No Data");
        } else {
            w.screenNumber(value);
            w.putUntil(" " + unit, m == 1 ? 57 : m == 2 ? 68 : kLastInside);
        }
        if (m == 3) return;
    }
    if (m <= 2) w.put("  ");
    if (m == 1) {
        if (allowance < 0) {
            w.put("   No RDA  ");
        } else {
            w.screenNumber(allowance);
            w.putUntil(" " + unit, 68);
            w.put("  ");
        }
    }
    if (missingColumn_) {
        ui_.printAt(" Unknown", 2, 71);
        int missing = missingCount(s);
        ui_.printAt(missing == 0 ? std::string(8, ' ') : formatFitted(missing, "#### Unk"), row,
                    71);
        return;
    }
    ui_.printAt("   % RDA", 2, 71);
    const float pct = percents_[s];
    if (noData) {
        ui_.printAt(" No Data", row, 71);
    } else if (allowance < 0 || pct < 0) {
        // An allowance of 0 gives no percentage either.
        ui_.printAt("  No RDA", row, 71);
    } else {
        uint8_t attr = ui_.normalAttribute();
        if (dietSubject() && !mealSelected()) {
            double tolerance = screenConstant(t2_, screen_constant::PercentTolerance, 50);
            if (pct < 100 - tolerance) {
                attr = kReverseAttribute;
            } else if (pct > 100 + tolerance) {
                attr = ui_.brightAttribute();
            }
        }
        ui_.printAt(formatFitted(pct, "###### %"), row, 71, attr);
    }
}

void GraphicAnalysis::stepForward() {
    if (count() <= kVisibleRows || last_ == count()) return;
    clearOrScrollWindow(ui_, kTopRow - 1, 1, kBottomRow - 1, 78, 1, true);
    ++first_;
    ++last_;
    drawRow(last_, kBottomRow);
}

void GraphicAnalysis::stepBack() {
    if (first_ == 1) return;
    clearOrScrollWindow(ui_, kTopRow - 1, 1, kBottomRow - 1, 78, 1, false);
    --first_;
    drawRow(first_, kTopRow);
    --last_;
}

}  // namespace

void runGraphicAnalysis(Session& session, DietState& state, const DietScreens& screens,
                        AnalysisSubject subject) {
    GraphicAnalysis(session, state, screens).run(subject);
}

}  // namespace dietrix::diet
