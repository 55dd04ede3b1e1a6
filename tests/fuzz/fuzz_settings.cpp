// The fitness settings "trimsets", and the weight change computed from them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::fitness;
    try {
        Settings s = parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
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
