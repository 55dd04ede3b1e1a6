// The stored diet reader: any bytes are refused with a reason or read into a diet that writes
// back to the same diet and rebuilds against the demo food data base.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "diet/data/categories.h"
#include "diet/data/stored_diet.h"

namespace {

const dietrix::diet::FoodDataBase& foods() {
    static const dietrix::diet::FoodDataBase db = dietrix::diet::loadFoodDataBase(DIETRIX_DEMO_DIR);
    return db;
}

const std::vector<std::string>& portionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n(21, "1 SERVING");
        n[1] = "1 ITEM";
        return n;
    }();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::diet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StoredDiet diet;
    try {
        diet = parseStoredDiet(text);
    } catch (const StoredDietError&) {
        return 0;
    }
    if (parseStoredDiet(serialiseStoredDiet(diet)) != diet) std::abort();
    RebuiltDiet rebuilt = rebuildDiet(diet, DIETRIX_DEMO_DIR, foods(), portionNames());
    if (rebuilt.diet.count > kDietCapacity) std::abort();
    DietState state;
    takeStoredDiet(state, diet, std::move(rebuilt));
    return 0;
}
