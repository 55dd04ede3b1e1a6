// Hand-edited configuration files with numbers far outside their range: found by the fuzzer,
// where a display list entry of 2147483647 overflowed the diet program's slot arithmetic.
#include <gtest/gtest.h>

#include <fstream>

#include "launcher/config_files.h"
#include "tests/support/headless_run.h"

namespace dietrix {
namespace {

void writeDisplayList(const std::filesystem::path& file, const std::string& entry) {
    std::ofstream out(file);
    out << "3," << entry << "," << entry << ",5";
    for (int k = 4; k < 61; ++k) out << ",1";
    out << "\n" << entry << ",15,14,12,13,0,0\n";
    for (int k = 0; k < 7; ++k) out << "\"spare " << k << "\"\n";
}

TEST(ConfigurationHandEdited, HugeListEntriesAreHeldAs16BitNumbers) {
    struct Case {
        std::string entry;
        int held;
    };
    const std::string huge = "1" + std::string(30, '0');
    const Case cases[] = {{"2147483647", 32767}, {huge, 32767},      {"-" + huge, -32768},
                          {"40000", 32767},      {"-40000", -32768}, {"17", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        test::TempDataDir dir;
        writeDisplayList(dir.file("dqnuts.usr"), c.entry);
        CommonArea a;
        launcher::loadConfiguration(a, dir.path(), false);
        EXPECT_EQ(a.tier2.displayList[1], c.held);
        EXPECT_EQ(a.tier2.displayList[3], 5);
        EXPECT_EQ(a.tier2.ratioList[0], c.held);
        // The diet program starts and draws its analysis with such a list.
        HeadlessResult r = test::runKeys("14", test::RunSpec(dir.path()));
        EXPECT_EQ(r.status, 0) << r.error;
    }
}

}  // namespace
}  // namespace dietrix
