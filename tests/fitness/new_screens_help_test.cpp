// F1 on the screens of visit changes, energy expenditures, the editors and deleting all clients:
// the help window names the screen, and any key leaves the screen as it was.
#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class NewScreensHelpTest : public FitnessScreenTest {};

TEST_F(NewScreensHelpTest, F1ShowsTheWindowAndAKeyLeavesTheScreenAsItWas) {
    struct Case {
        std::string keys;
        const char* title;
    } cases[] = {
        {"B1<Enter>CB", "Choosing a Visit"},        {"B1<Enter>CB<Enter>", "Changing a Visit"},
        {"B1<Enter>CC<Enter>", "Deleting a Visit"}, {"B1<Enter>H", "Energy Expenditures"},
        {"B1<Enter>HA", "Choosing an Activity"},    {"B1<Enter>HAA", "Minutes of an Activity"},
        {"I", "Edit Activities Data Base"},         {"IA", "An Activity"},
        {"J", "Change Program Settings"},           {"K", "Delete ALL Client Files"},
    };
    storeLosingClient({{180, "10-01-90"}, {178, "10-08-90"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessResult before = run(c.keys);
        HeadlessResult shown = run(c.keys + "<F1>");
        EXPECT_NE(row(2).find(std::string("Help: ") + c.title), std::string::npos) << row(2);
        HeadlessResult after = run(c.keys + "<F1>x");
        EXPECT_EQ(after.screen.mem, before.screen.mem);
        EXPECT_EQ(after.screen.cursorRow, before.screen.cursorRow);
        EXPECT_EQ(after.screen.cursorCol, before.screen.cursorCol);
        EXPECT_EQ(after.beeps, before.beeps);
        EXPECT_EQ(shown.beeps, before.beeps);
    }
}

}  // namespace
}  // namespace dietrix::fitness::test
