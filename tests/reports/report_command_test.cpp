// `dietrix report` run in-process: where the report goes, the exit statuses and their lines.
#include "app/report_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/suite.h"
#include "fitness/data/client_files.h"
#include "tests/reports/report_fixture.h"

namespace dietrix::test {
namespace {

struct CommandRun {
    int status = -1;
    std::string out, err;
};

struct CommandFixture {
    TempDataDir dir;
    CommandFixture() {
        fitness::Client c = fitness::newClient();
        c.number = 2;
        std::vector<std::string> fields = {"10-01-90", "Jane Doe", "F",    "35",   "64",
                                           "180",      "160",      "1880", "1750", "55",
                                           "2914",     "120",      "400"};
        for (int k = 1; k <= fitness::kFieldCount; ++k) c.field(k) = fields[size_t(k - 1)];
        fitness::appendVisit(c, 180, "10-01-90");
        fitness::appendVisit(c, 175, "11-01-90");
        fitness::saveClient(dir.path(), c, fitness::ClientMode::Create);
    }
    CommandRun run(std::vector<std::string> args, bool terminal = false) const {
        std::vector<std::string> full = {"--data", dir.path().string(), "--today", "03-01-2026"};
        full.insert(full.end(), args.begin(), args.end());
        std::ostringstream out, err;
        CommandRun r;
        r.status = runReportCommand(full, "", out, err, terminal);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};

TEST(ReportCommand, ClientReportGoesToReportsAndItsPathIsPrinted) {
    CommandFixture fx;
    CommandRun r = fx.run({"--client", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::filesystem::path expected = fx.dir.path() / "reports" / "JANE_DOE-2026-03-01-1.pdf";
    EXPECT_EQ(r.out, expected.string() + "\n");
    EXPECT_EQ(r.err, "");
    std::string info = runCommand("pdfinfo " + quoted(expected));
    EXPECT_NE(info.find("(letter)"), std::string::npos);
    CommandRun again = fx.run({"--client", "2", "--format", "csv"});
    EXPECT_EQ(again.out, (fx.dir.path() / "reports" / "JANE_DOE-2026-03-01-2.csv").string() + "\n");
}

TEST(ReportCommand, FormatFromTheSettingsAndOutputToAFileOrStandardOutput) {
    CommandFixture fx;
    std::ofstream(fx.dir.file("settings")) << "report-format = text\nwidth = 3\n";
    CommandRun r = fx.run({"--client", "2", "-o", "-"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Jane Doe"), std::string::npos);
    EXPECT_NE(r.out.find('\f'), std::string::npos);
    EXPECT_EQ(r.err, "dietrix: settings, line 2: unknown name \"width\"\n");
    CommandRun csv = fx.run({"--client", "2", "--format", "csv", "-o", "-"});
    EXPECT_NE(csv.out.find("2,11-01-90,175,-5,-5\r\n"), std::string::npos) << csv.out;
    CommandRun file =
        fx.run({"--client", "2", "--format", "pdf", "-o", fx.dir.file("out.pdf").string()});
    ASSERT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "");
    EXPECT_NE(runCommand("pdftotext " + quoted(fx.dir.file("out.pdf")) + " -").find("Jane Doe"),
              std::string::npos);
    // A PDF through a pipe is fine; to a terminal it is refused.
    EXPECT_EQ(fx.run({"--client", "2", "--format", "pdf", "-o", "-"}).out.substr(0, 5), "%PDF-");
    EXPECT_EQ(fx.run({"--client", "2", "--format", "pdf", "-o", "-"}, true).status, 1);
}

TEST(ReportCommand, WrongCommandLinesAreStatusOne) {
    CommandFixture fx;
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{},
                                               {"--client", "2", "--diet", "x"},
                                               {"--client", "two"},
                                               {"--client", "0"},
                                               {"--client", "99999"},
                                               {"--client", "2", "--format", "doc"},
                                               {"--client", "2", "--colour"},
                                               {"--client", "2", "-o"},
                                               {"--client"}}) {
        CommandRun r = fx.run(args);
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_EQ(r.err.rfind("dietrix: ", 0), 0u) << shown;
        EXPECT_NE(r.err.find("usage: dietrix report"), std::string::npos) << shown;
        EXPECT_EQ(r.out, "");
    }
}

TEST(ReportCommand, MissingClientOrUnwritableOutputIsStatusTwoWithOneLine) {
    CommandFixture fx;
    CommandRun missing = fx.run({"--client", "9"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.rfind("dietrix: client 9: no such client", 0), 0u) << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
    CommandRun bad =
        fx.run({"--client", "2", "-o", (fx.dir.path() / "no" / "such" / "x.pdf").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("x.pdf"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(fx.dir.file("reports")));
    // The client files are untouched by a report.
    EXPECT_EQ(fitness::loadClient(fx.dir.path(), 2).visitCount(), 2);
}

TEST(ReportCommand, StoredDietReportRebuiltFromTheDataBase) {
    CommandFixture fx;
    // Three foods saved as the diet "Week 1" from the diet program's save screen.
    RunSpec run(fx.dir.path());
    runKeys("1222<Enter><Enter>15B<Enter><Enter>100L<Enter><Enter><Esc>9Week 1<Enter>d", run);
    ASSERT_TRUE(std::filesystem::exists(fx.dir.file("diets")));
    CommandRun csv = fx.run({"--diet", "Week 1", "--format", "csv", "-o", "-"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("Breakfast,\"CHEESE,EDAM\",15,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",Total,"), std::string::npos);
    CommandRun pdf = fx.run({"--diet", "Week 1"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    std::filesystem::path file = fx.dir.path() / "reports" / "WEEK_1-2026-03-01-1.pdf";
    EXPECT_EQ(pdf.out, file.string() + "\n");
    std::string text = runCommand("pdftotext " + quoted(file) + " -");
    EXPECT_NE(text.find("Week 1"), std::string::npos);
    EXPECT_NE(text.find("SPICES,CARAWAY SEED"), std::string::npos);

    CommandRun missing = fx.run({"--diet", "Week 9"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "dietrix: Week 9: no stored diet of that name in " +
                               (fx.dir.path() / "diets").string() + "\n");
}

TEST(ReportCommand, ReachedFromTheSuitesCommandLine) {
    CommandFixture fx;
    std::ostringstream out, err;
    int status = runSuiteMain({"report", "--data", fx.dir.path().string(), "--client", "2",
                               "--format", "text", "-o", "-"},
                              "", out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("Client Report"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::test
