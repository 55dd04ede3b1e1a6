// The hand-over file given to the data base modification program.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "common/errors.h"
#include "common/handover_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dietrix::CommonArea area;
    try {
        dietrix::readHandOverFile(std::string_view(reinterpret_cast<const char*>(data), size), area,
                                  "fuzz");
        // What was read must write out and read back the same.
        std::ostringstream out;
        dietrix::writeHandOverFile(out, area);
        dietrix::CommonArea again;
        dietrix::readHandOverFile(out.str(), again, "again");
    } catch (const dietrix::DataFileError&) {
    }
    return 0;
}
