#include "diet/analysis_bars.h"

#include "common/numbers.h"

namespace dietrix::diet {

int barWidth(int displayMode) {
    switch (displayMode) {
        case 1:
            return 26;
        case 2:
            return 37;
        default:
            return 48;
    }
}

int nextDisplayMode(int displayMode) {
    return displayMode >= 4 || displayMode < 1 ? 1 : displayMode + 1;
}

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < kBarSlots;
}

double fullPercent(const BarScale& scale) {
    return scale.fullPercent > 0 ? scale.fullPercent : 200.0;
}

}  // namespace

void freshBar(BarLengths& bars, int slot, float percent, float allowance, float current, int width,
              const BarScale& scale) {
    if (!validSlot(slot)) return;
    double& base = bars.base[slot];
    double& added = bars.added[slot];
    if (percent < 0 || allowance < 0 || current < 0) {
        base = 0;
        added = 0;
        return;
    }
    base = percent * width / fullPercent(scale);
    if (base > width) {
        base = width;
        added = 0;
    }
    if (base + added > width) added = width - base;
}

void addFoodShare(BarLengths& bars, int slot, float foodPercent, float foodValue, float allowance,
                  int width, const BarScale& scale) {
    if (!validSlot(slot)) return;
    double& base = bars.base[slot];
    double& added = bars.added[slot];
    base += added;
    if (foodPercent < 0 || foodValue < 0 || allowance < 0) {
        added = 0;
    } else {
        added = foodPercent * width / fullPercent(scale);
    }
    if (base + added > width) added = width - base;
}

void rescaleBars(BarLengths& bars, int oldWidth, int newWidth) {
    if (oldWidth <= 0) return;
    double f = static_cast<double>(newWidth) / oldWidth;
    for (double& b : bars.base) b *= f;
    for (double& a : bars.added) a *= f;
}

std::string barText(double base, double added, int width, const BarScale& scale) {
    long b = roundToLong(base), a = roundToLong(added);
    std::string text(b > 0 ? b : 0, scale.baseChar);
    text.append(a > 0 ? a : 0, scale.addedChar);
    long mark = roundToLong(width * 100.0 / fullPercent(scale));
    if (mark >= 1 && static_cast<long>(text.size()) >= mark) text[mark - 1] = '*';
    return text;
}

}  // namespace dietrix::diet
