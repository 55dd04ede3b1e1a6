#pragma once
// The bars of the graphic analysis: per value slot a base segment (the diet, drawn in "=") and an
// added segment (the food just added, drawn in "-"), as lengths in characters of a bar W wide.
#include <array>
#include <string>
#include <vector>

#include "diet/data/derived_measures.h"

namespace dietrix::diet {

constexpr int kBarSlots = 101;  // both segments are kept for slots 0-100

struct BarLengths {
    std::array<double, kBarSlots> base{};
    std::array<double, kBarSlots> added{};
    void clear() {
        base.fill(0);
        added.fill(0);
    }
};

// What a bar is drawn with: the percentage at the full width, and the segment characters.
struct BarScale {
    double fullPercent = 200;  // percentage of the allowance shown at the full bar width
    char baseChar = '=';
    char addedChar = '-';
};

// Characters of a full bar in display modes 1 to 4: 26, 37, 48, 48.
int barWidth(int displayMode);
int nextDisplayMode(int displayMode);  // 1 -> 2 -> 3 -> 4 -> 1

// A bar computed afresh: nothing when the percentage, the allowance or the current value is
// negative; else the base from the percentage, cut at the width. The added segment keeps its
// length unless the bar would run past the width.
void freshBar(BarLengths& bars, int slot, float percent, float allowance, float current, int width,
              const BarScale& scale = {});

// A food added to the diet: what was shown becomes the base and the food's own share is the added
// segment, so that the diet before the food is drawn in "=" and the food's share in "-".
void addFoodShare(BarLengths& bars, int slot, float foodPercent, float foodValue, float allowance,
                  int width, const BarScale& scale = {});

// Both segments of every slot times newWidth / oldWidth (a change of display mode).
void rescaleBars(BarLengths& bars, int oldWidth, int newWidth);

// The bar text: base and added segments, each rounded to whole characters; the character at half
// the width (100 % of the allowance) is "*" when the bar reaches it.
std::string barText(double base, double added, int width, const BarScale& scale = {});

}  // namespace dietrix::diet
