// The activities file "activity": parse, select, and compute every rate the schedule shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/errors.h"
#include "fitness/data/activities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::fitness;
    try {
        ActivityTable t =
            parseActivities(std::string_view(reinterpret_cast<const char*>(data), size));
        if (t.size() > kMaxActivities) std::abort();
        t.selectAll();
        for (int i = 1; i <= t.size(); i += 2) t.toggle(i);
        if (static_cast<int>(t.selectedList().size()) != t.selectedCount) std::abort();
        for (RateWeight w : {RateWeight{}, rateWeight(400.0f, 181.4f), rateWeight(0.0f, 0.0f)}) {
            (void)rateTitle(w);
            for (const Activity& a : t.entries) (void)kcalPerHour(a.met, w);
        }
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
