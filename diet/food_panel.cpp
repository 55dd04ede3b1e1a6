#include "diet/food_panel.h"

#include "common/numbers.h"
#include "diet/data/derived_measures.h"
#include "diet/data/screen_number.h"

namespace dietrix::diet {

namespace {

constexpr int kPanelRight = 37;
constexpr int kPanelInner = kPanelRight - 2;  // columns 2-36

// Appends a number in the screen format; a seven-digit one takes the place before it.
void appendNumber(std::string& line, double v) {
    ScreenNumber n = screenNumber(v);
    if (n.columnShift < 0 && !line.empty()) line.pop_back();
    line += n.text;
}

std::string measure(const char* label, double v, const char* unit) {
    std::string s = label;
    appendNumber(s, v);
    return s + unit;
}

std::string listed(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::string();
}

std::string exchangeLine(const CommonArea& area, const DecodedFood& food, int firstGroup) {
    std::string line;
    for (int g = firstGroup; g < firstGroup + 3; ++g) {
        float v = food.exchange[g - 1];
        line += listed(area.tier2.exchangeGroupNames, g) + ":" +
                formatFitted(v, v >= 100 ? "####" : "##.#") + "  ";
    }
    return line;
}

}  // namespace

void drawFoodPanel(Ui& ui, const CommonArea& area, const DecodedFood& food, int mealCode) {
    const SlotValues& v = food.values;
    ui.setNormal();
    for (int row = 1; row <= 20; ++row) ui.printAt(std::string(kPanelRight, ' '), row, 1);
    singleFrame(ui, 1, 1, 20, kPanelRight);
    for (int row : {3, 5, 7, 13, 16}) separator(ui, row, 1, kPanelRight);

    const char meal = mealCode > 32 ? static_cast<char>(mealCode) : ' ';
    const std::string title = "#" + rightJustify(std::to_string(food.itemNumber), 4) + " " + meal +
                              " " + food.record.name;
    ui.printAt(title.substr(0, kPanelInner), 2, 2, ui.brightAttribute());

    std::string portion = listed(area.tier2.portionNames, food.portionCode) + " = ";
    appendNumber(portion, v[kSlotWeight]);
    portion += " Gm  /  ";
    appendNumber(portion, v[kSlotEnergy]);
    portion += " " + area.tier1.nutrientUnits[kSlotEnergy];
    ui.printAt(portion.substr(0, kPanelInner), 4, 2);

    EnergyShares e = energyShares(v, energyFactorsFrom(area.tier2.energyFactors));
    const std::string shares =
        "PRO:" + numberText(e.protein) + "% CHO:" + numberText(e.carbohydrate) +
        "% FAT:" + numberText(e.fat) + "% ALC:" + numberText(e.alcohol) + "%";
    ui.printAt(shares.substr(0, kPanelInner), 6, 2);

    ui.printAt(measure("PRO = ", v[kSlotProtein], " Gm"), 8, 2);
    ui.printAt(measure("CHO = ", v[kSlotCarbohydrate], " Gm"), 8, 21);
    ui.printAt(measure("FAT = ", v[kSlotFat], " Gm"), 9, 2);
    ui.printAt(measure("ALC = ", v[kSlotAlcohol], " Gm"), 9, 21);
    ui.printAt(measure("SOD = ", v[12], " Mg"), 10, 2);
    ui.printAt(measure("CHOL = ", v[kSlotCholesterol], " Mg"), 10, 20);
    ui.printAt(measure("SAT = ", v[kSlotSaturatedFat], " Gm"), 11, 2);
    ui.printAt(measure("POLY = ", v[kSlotPolyunsaturatedFat], " Gm"), 11, 20);
    ui.printAt(measure("P:S = ", actualPsRatio(v), ""), 12, 2);
    ui.printAt(measure("CSI = ", foodCsi(v), ""), 12, 21);

    ui.printAt(
        ("Source of Data: " + listed(area.tier2.sourceNames, food.source)).substr(0, kPanelInner),
        14, 2);
    ui.printAt(
        ("Category: " + listed(area.tier2.categoryNames, food.category)).substr(0, kPanelInner), 15,
        2);

    ui.printAt("Food Exchange Values", 17, 9, ui.brightAttribute());
    ui.printAt(exchangeLine(area, food, 1).substr(0, kPanelInner), 18, 2);
    ui.printAt(exchangeLine(area, food, 4).substr(0, kPanelInner), 19, 2);
}

}  // namespace dietrix::diet
