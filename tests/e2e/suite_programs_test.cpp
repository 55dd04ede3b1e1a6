#include <gtest/gtest.h>

#include "app/programs.h"

namespace dietrix {
namespace {

// Which tiers of the common area each program of the suite holds: tier 1 every program, tier 2
// all but the fitness program, tier 3 (the diet analysis) the diet program, the sort and the
// comments editor. A fitness program handing back to the launcher so leaves tier 2 empty, and
// the diet analysis survives the sort and the editor.
TEST(SuitePrograms, EachProgramHoldsItsTiers) {
    const ProgramRegistry registry = suitePrograms();
    struct Case {
        const char* name;
        int tiers;
    };
    const Case cases[] = {{"dqintro", 2}, {"dqprog", 3}, {"dqprog2", 3},
                          {"dqwp", 3},    {"dqtrim", 1}, {"dqmod", 2}};
    for (const Case& c : cases) {
        const Program* p = registry.find(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->tiers, c.tiers) << c.name;
    }
}

}  // namespace
}  // namespace dietrix
