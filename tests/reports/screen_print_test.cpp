// The screens' P)rint keys, run headless on a private data directory: the report is written to
// reports/, the screen says where, and every other key does what it did.
#include <gtest/gtest.h>

#include <fstream>

#include "fitness/data/client_files.h"
#include "tests/reports/report_fixture.h"

namespace dietrix::test {
namespace {

// Three foods entered from the program selection menu, back on the diet main menu.
const std::string kThreeFoods = "1222<Enter><Enter>15B<Enter><Enter>100L<Enter><Enter><Esc>";

struct PrintRun {
    TempDataDir dir;
    HeadlessResult last;

    PrintRun() {
        fitness::Client c = fitness::newClient();
        c.number = 1;
        std::vector<std::string> fields = {"10-01-90", "Jane Doe", "F",    "35",   "64",
                                           "180",      "160",      "1880", "1750", "55",
                                           "2914",     "120",      "400"};
        for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[size_t(k - 1)];
        fitness::appendVisit(c, 180, "10-01-90");
        fitness::appendVisit(c, 174, "11-01-90");
        fitness::saveClient(dir.path(), c, fitness::ClientMode::Create);
    }
    const HeadlessResult& run(const std::string& keys, const std::string& first = "dqintro") {
        RunSpec run(dir.path());
        run.today = "03-01-2026";
        run.first = first;
        if (first != "dqintro") run.prepare = [](Session& s) { loadConfig(s); };
        last = runKeys(keys, run);
        return last;
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(dir.file("reports"))) return out;
        for (const auto& e : std::filesystem::directory_iterator(dir.file("reports"))) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string report(const std::string& name) const {
        std::ifstream in(dir.file("reports") / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string pdfText(const std::string& name) const {
        return runCommand("pdftotext -layout " + quoted(dir.file("reports") / name) + " -");
    }
    std::string screenRow(int r) const { return rowText(last.screen, r); }
    bool screenHas(const std::string& text) const {
        for (int r = 1; r <= 25; ++r) {
            if (screenRow(r).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST(PrintDietReport, ExpandedMenuEntryWritesEachFormat) {
    PrintRun p;
    p.run("1<Enter>");
    EXPECT_NE(rowText(p.last.screen, 13).find("[S] Print Diet Report"), std::string::npos);
    struct Case {
        const char* key;
        const char* file;
    };
    for (Case c : {Case{"T", "UNTITLED-2026-03-01-1.txt"}, Case{"c", "UNTITLED-2026-03-01-2.csv"},
                   Case{"P", "UNTITLED-2026-03-01-3.pdf"}}) {
        p.run(kThreeFoods + "<Enter>S" + c.key);
        EXPECT_TRUE(
            p.screenHas("Report written to " + (p.dir.path() / "reports" / c.file).string()))
            << c.key;
        EXPECT_EQ(p.last.beeps, 0) << c.key;
    }
    EXPECT_EQ(p.reports(),
              (std::vector<std::string>{"UNTITLED-2026-03-01-1.txt", "UNTITLED-2026-03-01-2.csv",
                                        "UNTITLED-2026-03-01-3.pdf"}));
    std::string text = p.report("UNTITLED-2026-03-01-1.txt");
    for (const char* food :
         {"BUTTER,WHIPPED,WITH SALT", "CHEESE,EDAM", "SPICES,CARAWAY SEED", "Breakfast", "Lunch"}) {
        EXPECT_NE(text.find(food), std::string::npos) << food;
    }
    EXPECT_NE(p.report("UNTITLED-2026-03-01-2.csv").find("Breakfast,\"CHEESE,EDAM\",15,"),
              std::string::npos);
    EXPECT_NE(p.pdfText("UNTITLED-2026-03-01-3.pdf").find("CHEESE,EDAM"), std::string::npos);
    // After the message the main menu is back; Esc on the choice writes nothing; other keys beep.
    p.run(kThreeFoods + "<Enter>ST ");
    EXPECT_NE(rowText(p.last.screen, 4).find("[A]"), std::string::npos);
    p.run(kThreeFoods + "<Enter>Sx<Esc>");
    EXPECT_EQ(p.last.beeps, 1);
    EXPECT_EQ(p.reports().size(), 4u);
}

TEST(PrintDietReport, CommentsGoIntoTheReport) {
    PrintRun p;
    // The comments editor (R on the expanded menu) keeps a line; Esc hands back.
    p.run(kThreeFoods + "<Enter>RLess butter, more fruit.<Esc>ST");
    std::vector<std::string> files = p.reports();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(p.report(files[0]).find("Less butter, more fruit."), std::string::npos)
        << p.report(files[0]);
}

TEST(ScreenPrint, EnergyDistributionAndAllowanceEditorWriteTheirReports) {
    PrintRun p;
    p.run(kThreeFoods + "4BP");
    EXPECT_EQ(p.reports(), std::vector<std::string>{"UNTITLED-2026-03-01-1.pdf"});
    EXPECT_NE(p.screenRow(25).find("Report written to"), std::string::npos);
    EXPECT_NE(p.screenRow(2).find("COMPONENTS"), std::string::npos);  // the chart stays
    std::string text = p.pdfText("UNTITLED-2026-03-01-1.pdf");
    EXPECT_NE(text.find("Energy distribution"), std::string::npos);
    EXPECT_NE(text.find("Fat profile"), std::string::npos);
    p.run(kThreeFoods + "4BP<Enter>");
    EXPECT_NE(p.screenRow(2).find("Nutrient"), std::string::npos);  // back on the graphic analysis

    // Text when the installation says so.
    std::ofstream(p.dir.file("settings")) << "report-format = text\n";
    p.run("111<Enter>P");
    EXPECT_NE(p.screenRow(25).find("MAN_31_50_DRI-2026-03-01-1.txt"), std::string::npos)
        << p.screenRow(25);
    std::string set = p.report("MAN_31_50_DRI-2026-03-01-1.txt");
    EXPECT_NE(set.find("Protein"), std::string::npos);
    EXPECT_NE(set.find("56"), std::string::npos);
}

TEST(ScreenPrint, ListingsWriteTheWholeListingAndThePageStays) {
    PrintRun p;
    std::ofstream(p.dir.file("settings")) << "report-format = text\n";
    // The nutrient sort of the whole data base: P on the first page.
    p.run("165<Enter>1YP");
    std::vector<std::string> files = p.reports();
    ASSERT_EQ(files.size(), 1u);
    std::string listing = p.report(files[0]);
    size_t lines = std::count(listing.begin(), listing.end(), '\n');
    EXPECT_GT(lines, 2000u);  // every food, not only the page
    EXPECT_NE(listing.find("Sorted on Protein"), std::string::npos);
    EXPECT_NE(p.screenRow(25).find("Report written to"), std::string::npos);
    EXPECT_NE(p.screenRow(4).find("Sorted on Protein"), std::string::npos);  // the page stays
    // The kcal requirements report of the fitness program.
    p.run("B1<Enter>EP", "dqtrim");
    files = p.reports();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(p.report("JANE_DOE-2026-03-01-1.txt").find("Your current weight is"),
              std::string::npos);
    EXPECT_NE(p.screenRow(1).find("Kcal Requirements for Jane Doe"), std::string::npos);
}

TEST(ScreenPrint, ASortedListingsReportTitleSaysItsBasis) {
    PrintRun p;
    std::ofstream(p.dir.file("settings")) << "report-format = text\n";
    p.run("165<Enter>BB1YP");  // protein per 100 kcal
    std::vector<std::string> files = p.reports();
    ASSERT_EQ(files.size(), 1u);
    std::string listing = p.report(files[0]);
    const std::string title = "Data Base Sorted on Protein per 100 kcal";
    // The report's own title, before the listing's heading line that repeats it.
    const size_t first = listing.find(title);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(listing.find(title, first + title.size()), std::string::npos)
        << listing.substr(0, 400);
}

TEST(ScreenPrint, ProgressGraphWritesTheClientReportAndScheduleEntriesTheirs) {
    PrintRun p;
    p.run("B1<Enter>GP", "dqtrim");
    ASSERT_EQ(p.reports(), std::vector<std::string>{"JANE_DOE-2026-03-01-1.pdf"});
    EXPECT_NE(p.screenRow(25).find("Report written to"), std::string::npos);
    std::string text = p.pdfText("JANE_DOE-2026-03-01-1.pdf");
    for (const char* part :
         {"Client Report", "11-01-90", "174", "Weight against date", "Kcal requirements"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_NE(text.find("No activities saved with the client."), std::string::npos);
    p.run("B1<Enter>GP ", "dqtrim");  // the next key ends the graph
    EXPECT_NE(p.screenRow(2).find("Trimform Program"), std::string::npos);
    // Activities saved with the client (all of them, 3 on the schedule) are in its report.
    p.run("B1<Enter>F11 3 <Esc>GP", "dqtrim");
    std::vector<std::string> withActivities = p.reports();
    ASSERT_EQ(withActivities.size(), 3u);
    std::string again = p.pdfText(withActivities.back());
    EXPECT_NE(again.find("Kcals/Hour for Body Weight of 174 Lbs"), std::string::npos);
    EXPECT_NE(again.find("Sleeping"), std::string::npos);

    // Select all, then 4 prints them; 5 opens the instructions, Esc writes them into the report.
    p.run("B1<Enter>F11 4", "dqtrim");
    EXPECT_TRUE(p.screenHas("Report written to"));
    p.run("B1<Enter>F11 5Walk daily<Enter>Swim twice a week<Esc>", "dqtrim");
    std::vector<std::string> files = p.reports();
    ASSERT_EQ(files.size(), 5u);
    std::string schedule = p.pdfText(files.back());
    EXPECT_NE(schedule.find("Weekly Activity Schedule"), std::string::npos);
    EXPECT_NE(schedule.find("Swim twice a week"), std::string::npos);
    EXPECT_NE(schedule.find("Kcal/Hour"), std::string::npos);
}

TEST(ScreenPrint, PrinterSettingHandsTheReportToLp) {
    PrintRun p;
    TempDataDir bin{std::filesystem::path{}};
    std::ofstream(bin.file("lp"))
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n";
    std::filesystem::permissions(bin.file("lp"), std::filesystem::perms::owner_all);
    std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.path().string() + ":" + path).c_str(), 1);
    std::ofstream(p.dir.file("settings")) << "printer = front-desk\nreport-format = text\n";
    p.run("111<Enter>P");
    ::setenv("PATH", path.c_str(), 1);
    std::ifstream in(bin.file("args"));
    std::string args((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(args, "-d\nfront-desk\n" +
                        (p.dir.path() / "reports" / "MAN_31_50_DRI-2026-03-01-1.txt").string() +
                        "\n");
    EXPECT_EQ(p.screenRow(25).find("not printed"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::test
