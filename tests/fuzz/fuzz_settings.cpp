// The fitness settings "trimsets", and the weight change computed from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/errors.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::fitness;
    try {
        Settings s = parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
        // What the settings editor writes reads back with values 3-5 as they were and the floors
        // in their range.
        Settings back = parseSettings(settingsText(s));
        bool quotedInside = false;
        for (const std::string& t : s.heldTexts) quotedInside |= t.find('"') != std::string::npos;
        if (!quotedInside && back.heldTexts != s.heldTexts) std::abort();
        if (back.floorWomen < kFloorLow || back.floorWomen > kFloorHigh) std::abort();
        if (back.floorMen < kFloorLow || back.floorMen > kFloorHigh) std::abort();
        for (float current : {150.0f, 80.0f, 400.0f}) {
            WeightChange w = weightChange(current, 130.0f, s);
            (void)changeWord(w.totalKcal);
            for (int days : kPlanDays) (void)dailyKcalChange(w.totalKcal, days);
            (void)exerciseTable(w.totalKcal);
        }
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
