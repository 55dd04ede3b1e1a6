#include "launcher/config_files.h"

#include <algorithm>

#include "common/text_items.h"

namespace dietrix::launcher {

const double kScreenConstants[16] = {263, 61, 45, 14, 50, 50,  0.1, 200,
                                     61,  45, 93, 95, 94, 176, 177, 178};
const double kGoalConstants[22] = {61, 42, 0, 0, 20, 50, 30, 0.4, 30, 10, 10,
                                   10, 0,  0, 0, 0,  2,  3,  4,   12, 7,  10};

namespace {

void readInto(TextItemReader& r, std::vector<std::string>& list, int count) {
    std::vector<std::string> items = r.texts(count);
    for (int k = 0; k < count; ++k) list[k] = items[k];
}

}  // namespace

void loadConfiguration(CommonArea& area, const std::filesystem::path& dataDir, bool monochrome) {
    Tier1& t1 = area.tier1;
    Tier2& t2 = area.tier2;

    {
        TextItemReader r = TextItemReader::open(dataDir, "nut$file.usr");
        r.require(186);
        readInto(r, t1.nutrientNames, 62);
        readInto(r, t1.nutrientUnits, 62);
        readInto(r, t1.nutrientAbbrevs, 62);
    }
    {
        TextItemReader r = TextItemReader::open(dataDir, "dqnuts.usr");
        r.require(75);
        std::vector<int> display = r.integers(61);
        // The lists hold 16-bit numbers, so that a hand-edited huge entry cannot overflow the
        // slot arithmetic of the programs that use them.
        for (int k = 0; k < 61; ++k) t2.displayList[k] = std::clamp(display[k], -32768, 32767);
        std::vector<int> ratios = r.integers(7);
        for (int k = 0; k < 7; ++k) t2.ratioList[k] = std::clamp(ratios[k], -32768, 32767);
        readInto(r, t2.spareTexts, 7);
    }
    // Position of each nutrient number in the display list: the first place it stands, else 0.
    int n = std::clamp(t2.displayList[0], 0, 60);
    for (int k = 1; k <= 58; ++k) {
        t2.positionTable[k] = 0;
        for (int p = 1; p <= n; ++p) {
            if (t2.displayList[p] == k) {
                t2.positionTable[k] = p;
                break;
            }
        }
    }
    {
        TextItemReader r = TextItemReader::open(dataDir, "str$file.usr");
        r.require(99);
        readInto(r, t1.programTitles, 21);
        readInto(r, t2.categoryNames, 32);
        readInto(r, t2.portionNames, 10);
        readInto(r, t2.sourceNames, 10);
        readInto(r, t2.textList5, 8);
        readInto(r, t2.textList6, 4);
        readInto(r, t2.exchangeGroupNames, 7);
        readInto(r, t2.textList8, 6);
        t2.analysisCommandTail = r.text();
    }
    const char* fixed[6] = {"1 OUNCE", "1 LITER", "1 100GRAM", "1 100MILL", "1 POUND", "1 KILO"};
    for (int k = 0; k < 6; ++k) t2.portionNames[10 + k] = fixed[k];

    for (int k = 0; k < 16; ++k) t2.screenConstants[k] = kScreenConstants[k];
    if (monochrome) t2.screenConstants[screen_constant::ColourWord] = 7;
    int word = static_cast<int>(t2.screenConstants[screen_constant::ColourWord]);
    int background = word / 256;
    t1.colours.background = background;
    t1.colours.foreground = word - background * 256;

    for (int k = 0; k < 22; ++k) t2.goalConstants[k] = kGoalConstants[k];
    t2.energyFactors = {4, 4, 9, 7};
}

}  // namespace dietrix::launcher
