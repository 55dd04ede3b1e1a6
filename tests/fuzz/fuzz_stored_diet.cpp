// The stored diet reader: any bytes are refused with a reason or read into a diet that writes
// back to the same diet and rebuilds against the demo food data base; the verdict is the JSON
// library's own (the same reason, or the same diet), and the text written is the library's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "diet/data/categories.h"
#include "diet/data/stored_diet.h"
#include "tests/support/stored_diet_by_library.h"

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
    StoredDiet diet, byLibrary;
    std::string why, libraryWhy;
    try {
        diet = parseStoredDiet(text);
    } catch (const StoredDietError& e) {
        why = e.what();
    }
    try {
        byLibrary = parseStoredDietByLibrary(text);
    } catch (const StoredDietError& e) {
        libraryWhy = e.what();
    }
    if (why != libraryWhy) std::abort();
    if (!why.empty()) return 0;
    if (byLibrary != diet) std::abort();
    // The saved time is written as it is (the saves make it of ASCII): read back from a file it
    // is code page 437 bytes, which the writer refuses when they are not UTF-8.
    for (char c : diet.savedAt) {
        if (static_cast<unsigned char>(c) >= 0x80) return 0;
    }
    const std::string written = serialiseStoredDiet(diet);
    if (written != serialiseStoredDiet(byLibrary)) std::abort();
    if (written != testing::serialiseStoredDietByLibrary(diet)) std::abort();
    if (parseStoredDiet(written) != diet) std::abort();
    RebuiltDiet rebuilt = rebuildDiet(diet, DIETRIX_DEMO_DIR, foods(), portionNames());
    if (rebuilt.diet.count > kDietCapacity) std::abort();
    DietState state;
    takeStoredDiet(state, diet, std::move(rebuilt));
    return 0;
}
