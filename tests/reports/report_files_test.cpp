// Where reports go: names inside reports/, numbers that tell a day's reports apart, nothing
// half-written, the printer hand-off without a shell; and the settings file.
#include "reports/report_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "common/settings_file.h"
#include "tests/reports/report_fixture.h"

namespace dietrix::test {
namespace {

using namespace dietrix::reports;

Report smallReport(const std::string& stem) {
    Report r;
    r.title = "T";
    r.fileStem = stem;
    r.date = "2026-03-01";
    r.blocks.push_back(Paragraphs{{"hello"}});
    return r;
}

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    if (!std::filesystem::exists(dir)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReportFiles, SafeStemsStayInsideTheReportsFolder) {
    struct Case {
        const char* name;
        const char* stem;
    };
    for (Case c : {Case{"Untitled", "UNTITLED"}, Case{"Jane Doe", "JANE_DOE"},
                   Case{"../../etc/passwd", "ETC_PASSWD"}, Case{"$(rm -rf ~); `x`", "RM_RF_X"},
                   Case{"José's \"diet\"", "JOS_S_DIET"}, Case{"", "UNTITLED"},
                   Case{"///", "UNTITLED"}, Case{"-rf", "RF"}, Case{".hidden", "HIDDEN"}}) {
        EXPECT_EQ(safeFileStem(c.name), c.stem) << c.name;
    }
    EXPECT_EQ(safeFileStem(std::string(100, 'a')).size(), 40u);
}

TEST(ReportFiles, OneDaysReportsAreNumberedAndNoneIsReplaced) {
    TempDataDir d;
    InstallationSettings settings;
    std::vector<std::string> names;
    for (ReportFormat f : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Text}) {
        ReportOutcome o = produceReport(d.path(), smallReport("Untitled"), f, settings);
        ASSERT_TRUE(o.written) << o.message;
        names.push_back(o.path.filename().string());
        EXPECT_NE(o.message.find(o.path.string()), std::string::npos);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"UNTITLED-2026-03-01-1.txt", "UNTITLED-2026-03-01-2.csv",
                                        "UNTITLED-2026-03-01-3.txt"}));
    EXPECT_EQ(filesIn(d.file("reports")).size(), 3u);  // no temporary file left
    struct stat st {};
    ASSERT_EQ(::stat(d.file("reports/UNTITLED-2026-03-01-1.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(slurp(d.file("reports/UNTITLED-2026-03-01-1.txt")).find("hello"), std::string::npos);
}

TEST(ReportFiles, UnwritableFolderIsAnErrorAndLeavesNothingBehind) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TempDataDir d;
    std::filesystem::create_directory(d.file("reports"));
    std::filesystem::permissions(
        d.file("reports"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ReportOutcome o = produceReport(d.path(), smallReport("x"), ReportFormat::Csv, {});
    EXPECT_FALSE(o.written);
    EXPECT_NE(o.message.find("reports"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("Permission denied"), std::string::npos) << o.message;
    std::filesystem::permissions(d.file("reports"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(filesIn(d.file("reports")).empty());
}

TEST(ReportFiles, ReportsThatIsAFileIsAnError) {
    TempDataDir e;
    std::ofstream(e.file("reports")) << "x";
    ReportOutcome o2 = produceReport(e.path(), smallReport("x"), ReportFormat::Csv, {});
    EXPECT_FALSE(o2.written);
    EXPECT_NE(o2.message.find("not a directory"), std::string::npos) << o2.message;
}

TEST(ReportFiles, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDataDir d;
    // A write that cannot be made: the target is left as it was.
    std::ofstream(d.file("out.csv")) << "old";
    EXPECT_THROW(writeReportFile(d.file("missing-dir/out.csv"), "new", 0600), std::runtime_error);
    EXPECT_EQ(slurp(d.file("out.csv")), "old");
    writeReportFile(d.file("out.csv"), "new", 0600);
    EXPECT_EQ(slurp(d.file("out.csv")), "new");
    for (const std::string& f : filesIn(d.path()))
        EXPECT_EQ(f.find(".report-"), std::string::npos) << f;
}

// A stand-in lp first on PATH that records its arguments, one a line, and ends with `status`.
struct FakeLp {
    TempDataDir bin{std::filesystem::path()};
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit FakeLp(int status = 0) {
        std::ofstream script(bin.file("lp"));
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
                  "\"$0\")/args\"\n";
        if (status != 0) script << "echo 'lp: The printer or class does not exist.' >&2\n";
        script << "exit " << status << "\n";
        script.close();
        std::filesystem::permissions(bin.file("lp"), std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeLp() { ::setenv("PATH", oldPath.c_str(), 1); }
    std::string args() const { return slurp(bin.file("args")); }
};

TEST(ReportPrinter, HandsTheFileToLpWithItsDestinationAndNoShell) {
    FakeLp lp;
    TempDataDir d;
    InstallationSettings s;
    s.printer = "office;rm";  // a shell would run "rm"; lp gets it as one argument
    ReportOutcome o = produceReport(d.path(), smallReport("a b"), ReportFormat::Text, s);
    ASSERT_TRUE(o.written) << o.message;
    EXPECT_EQ(o.printerError, "");
    EXPECT_EQ(lp.args(), "-d\noffice;rm\n" + std::filesystem::absolute(o.path).string() + "\n");
}

TEST(ReportPrinter, FailureIsShownAndTheFileKept) {
    FakeLp lp(1);
    TempDataDir d;
    InstallationSettings s;
    s.printer = "nowhere";
    ReportOutcome o = produceReport(d.path(), smallReport("a"), ReportFormat::Text, s);
    EXPECT_TRUE(o.written);
    EXPECT_TRUE(std::filesystem::exists(o.path));
    EXPECT_EQ(o.printerError, "lp: The printer or class does not exist.");
    EXPECT_NE(o.message.find("not printed"), std::string::npos);
    // An option-like name is refused before lp runs.
    EXPECT_EQ(sendToPrinter("-oraw", o.path), "printer name \"-oraw\" refused");
    // No lp on PATH at all.
    std::string path = std::getenv("PATH");
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_NE(sendToPrinter("office", o.path), "");
    ::setenv("PATH", path.c_str(), 1);
}

TEST(SettingsFile, ReadsEachNameAndNamesTheLinesItCannotUse) {
    InstallationSettings s = parseSettings(
        "# installation settings\n"
        "page-size = A4\n"
        "report-format=csv\n"
        "\n"
        "printer = office-2\n"
        "printer-charset = cp437\n"
        "colour = blue\n"
        "page-size = legal\n"
        "printer = -x\n"
        "just words\n");
    EXPECT_EQ(s.pageSize, PageSize::A4);  // the bad line keeps the earlier value
    EXPECT_EQ(s.reportFormat, ReportFormat::Csv);
    EXPECT_EQ(s.printer, "office-2");
    EXPECT_EQ(s.printerCharset, PrinterCharset::Cp437);
    ASSERT_EQ(s.messages.size(), 4u);
    EXPECT_EQ(s.messages[0], "settings, line 7: unknown name \"colour\"");
    EXPECT_EQ(s.messages[1], "settings, line 8: bad value \"legal\" for page-size (letter or a4)");
    EXPECT_NE(s.messages[2].find("line 9"), std::string::npos);
    EXPECT_EQ(s.messages[3], "settings, line 10: expected name = value");

    InstallationSettings d = parseSettings("");
    EXPECT_EQ(d.pageSize, PageSize::Letter);
    EXPECT_EQ(d.reportFormat, ReportFormat::Pdf);
    EXPECT_EQ(d.printer, "");
    EXPECT_TRUE(d.messages.empty());
}

TEST(SettingsFile, AbsentFileGivesDefaultsAndAnUnreadableOneAMessage) {
    TempDataDir d;
    EXPECT_TRUE(readSettings(d.path()).messages.empty());
    std::ofstream(d.file("settings")) << "report-format = text\r\n";
    EXPECT_EQ(readSettings(d.path()).reportFormat, ReportFormat::Text);
    std::filesystem::remove(d.file("settings"));
    std::filesystem::create_directory(d.file("settings"));
    InstallationSettings s = readSettings(d.path());
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], "settings: is a directory; defaults used");
    std::filesystem::remove(d.file("settings"));
    ASSERT_EQ(::mkfifo(d.file("settings").c_str(), 0600), 0);
    EXPECT_EQ(readSettings(d.path()).messages.at(0), "settings: not a regular file; defaults used");
}

}  // namespace
}  // namespace dietrix::test
