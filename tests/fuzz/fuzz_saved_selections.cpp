// The saved selections "trimacts": read, written back and read again to the same selections, and
// applied to an activity table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/errors.h"
#include "fitness/data/activities.h"
#include "fitness/data/saved_selections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::fitness;
    SavedSelections saved;
    try {
        saved = parseSelections(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const dietrix::DataFileError&) {
        return 0;
    }
    // The reader never makes an empty name nor one ending in a line end, so what it read is
    // written and read back unchanged.
    for (const auto& [number, names] : saved) {
        if (number < 1 || number > 32767) std::abort();
        for (const std::string& n : names) {
            if (n.empty() || n.find('\n') != std::string::npos || n.back() == '\r') std::abort();
        }
    }
    SavedSelections again = parseSelections(selectionsText(saved));
    if (again != saved) std::abort();
    ActivityTable table = parseActivities("3\nA,1\nB,2\n\"C, c\",3\n");
    for (const auto& [number, names] : saved) {
        table.selectNames(names);
        if (table.selectedCount != static_cast<int>(table.selectedList().size())) std::abort();
    }
    return 0;
}
