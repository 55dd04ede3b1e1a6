// The client report's summary of the client's most recent diet: the newest stored diet linked to
// that very client, its energy against the planned intake, and the nutrients far from their
// allowance.
#include "reports/linked_diet.h"

#include <gtest/gtest.h>

#include "diet/data/stored_diet.h"
#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "reports/client_report.h"
#include "tests/support/headless_run.h"

namespace dietrix::test {
namespace {

fitness::Client janeDoe() {
    fitness::Client c = fitness::newClient();
    c.number = 1;
    std::vector<std::string> fields = {"10-01-90", "Jane Doe", "F",  "35",   "64",  "180", "160",
                                       "1880",     "1750",     "55", "2914", "120", "400"};
    for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[size_t(k - 1)];
    fitness::appendVisit(c, 180, "10-01-90");
    fitness::appendVisit(c, 175, "11-01-90");
    return c;
}

// Links the diet to client 1 (T, the first client), enters the foods and saves it as `name`.
void saveLinkedDiet(const TempDataDir& dir, const std::string& name, const std::string& items,
                    const std::string& today, bool link = true) {
    const std::string keys = std::string("1") +
                             (link ? "<Enter>t<Down><Enter><Enter><Enter>" : "") + "22" + items +
                             "<Esc>9" + name + "<Enter>d<Enter>";
    RunSpec run{dir.path()};
    run.today = today;
    runKeys(keys, run);
}

TEST(LinkedDietSummary, TheNewestDietOfThatClientAgainstItsPlan) {
    TempDataDir dir;
    fitness::saveClient(dir.path(), janeDoe(), fitness::ClientMode::Create);
    const fitness::Settings settings = fitness::readSettings(dir.path());
    EXPECT_FALSE(reports::latestLinkedDiet(dir.path(), janeDoe(), settings));

    saveLinkedDiet(dir, "Old day", "101<Enter><Enter>", "01-01-2026");
    saveLinkedDiet(dir, "New day", "101<Enter><Enter>102<Enter><Enter>", "02-01-2026");
    saveLinkedDiet(dir, "Nobody", "101<Enter><Enter>", "03-01-2026", false);
    ASSERT_EQ(diet::listStoredDiets(dir.path()).size(), 3u);

    std::optional<reports::LinkedDietSummary> s =
        reports::latestLinkedDiet(dir.path(), janeDoe(), settings);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "New day");
    EXPECT_EQ(s->foods, 2);
    EXPECT_EQ(s->planned, 2514);
    EXPECT_GT(s->energy, 0);
    EXPECT_NEAR(s->proteinShare + s->fatShare + s->carbohydrateShare, 100, 2);
    // Two foods are far from a day's allowances: something is low.
    EXPECT_FALSE(s->low.empty());

    // Another client of number 1 (a new name) has no diet.
    fitness::Client other = janeDoe();
    other.field(2) = "John Roe";
    EXPECT_FALSE(reports::latestLinkedDiet(dir.path(), other, settings));

    // The report shows it.
    const fitness::Client c = janeDoe();
    const fitness::ClientValues v = fitness::deriveClientValues(c, settings, 2914);
    reports::ClientReportInput in{c, v, settings, {}, "", "03-01-2026", s};
    const reports::Report r = reports::buildClientReport(in);
    bool found = false;
    for (const reports::Block& b : r.blocks) {
        if (const auto* f = std::get_if<reports::Facts>(&b)) {
            for (const auto& [k, val] : f->items) {
                if (k == "Energy") {
                    found = true;
                    EXPECT_NE(val.find("against the planned intake of 2514 kcal"),
                              std::string::npos)
                        << val;
                }
            }
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace dietrix::test
