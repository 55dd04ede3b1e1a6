// The client report read back: summary, visits, kcal requirements (or the field they lack), the
// progress chart and the client's activities.
#include "reports/client_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fitness/data/client_checks.h"
#include "fitness/data/kcal_report_text.h"
#include "fitness/data/settings.h"
#include "reports/csv_writer.h"
#include "reports/pdf_writer.h"
#include "reports/report_values.h"
#include "reports/text_encoding.h"
#include "reports/text_writer.h"
#include "tests/reports/report_fixture.h"

namespace dietrix::test {
namespace {

using namespace dietrix::reports;
using namespace dietrix::fitness;

struct ClientFixture {
    Client client = newClient();
    ClientValues values;
    ActivityTable activities;
    fitness::Settings settings = fitness::readSettings(demoDir());

    explicit ClientFixture(
        std::vector<std::string> fields = {"10-01-90", "Jane Doe", "F", "35", "64", "180", "160",
                                           "1880", "1750", "55", "2914", "120", "400"},
        std::vector<std::pair<int, std::string>> visits = {
            {180, "10-01-90"}, {176, "10-15-90"}, {173, "11-01-90"}, {171, "11-29-90"}}) {
        client.number = 3;
        for (int k = 1; k <= kFieldCount; ++k) client.field(k) = fields[size_t(k - 1)];
        for (const auto& [w, d] : visits) appendVisit(client, w, d);
        values = deriveClientValues(client, settings, fieldNumber(client.field(11)));
        activities = readActivities(demoDir());
    }

    ClientReportInput input(std::vector<int> chosen = {1, 5, 9}) const {
        RateWeight rate = rateWeight(values.currentWeight, values.currentKg);
        return ClientReportInput{client,          values,
                                 settings,        activityLines(activities, chosen, rate),
                                 rateTitle(rate), "03-01-2026"};
    }
};

std::string squeeze(std::string t) {
    std::string out;
    for (char c : t) {
        if (c != ' ' && c != '\n') out += c;
    }
    return out;
}

std::string pdfTextOf(const Report& r) {
    TempDataDir d(std::filesystem::path{});
    std::ofstream(d.file("c.pdf"), std::ios::binary) << writePdf(r);
    return runCommand("pdftotext -layout " + quoted(d.file("c.pdf")) + " - 2>/dev/null");
}

TEST(ClientReport, HoldsSummaryVisitsKcalLinesChartAndActivities) {
    ClientFixture fx;
    ClientReportInput in = fx.input();
    Report r = buildClientReport(in);
    EXPECT_EQ(r.fileStem, "Jane Doe");
    std::string text = squeeze(pdfTextOf(r));
    ASSERT_FALSE(text.empty());
    for (const char* part : {"JaneDoe", "Client#3", "10-15-90", "176", "-4", "Weightagainstdate",
                             "Goal160lb", "Kcalrequirements"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    KcalReportText kcal = kcalReportText(fx.client, fx.values, fx.settings);
    ASSERT_FALSE(kcal.notice) << *kcal.notice;
    for (const std::string& line : kcal.lines)
        EXPECT_NE(text.find(squeeze(line)), std::string::npos) << line;
    ASSERT_EQ(in.activities.size(), 3u);
    for (const ActivityLine& a : in.activities) {
        EXPECT_NE(text.find(squeeze(cleanText(a.name))), std::string::npos) << a.name;
        EXPECT_NE(text.find(std::to_string(a.kcalPerHour)), std::string::npos);
    }
    // The daily change of the plan, as the kcal report words it.
    EXPECT_NE(text.find("Kcals/Day"), std::string::npos);
}

TEST(ClientReport, NamesTheFirstMissingFieldInPlaceOfTheKcalRequirements) {
    for (int field : {3, 4, 5, 7, 10, 12}) {
        ClientFixture fx;
        fx.client.field(field) = std::string(size_t(fieldWidth(field)), ' ');
        fx.values = deriveClientValues(fx.client, fx.settings, fieldNumber(fx.client.field(11)));
        std::string text = squeeze(writeText(buildClientReport(fx.input())));
        EXPECT_NE(text.find(squeeze(completeFirstMessage(fieldName(field)))), std::string::npos)
            << fieldName(field);
        EXPECT_EQ(text.find("Yourcurrentweightis"), std::string::npos) << fieldName(field);
    }
}

TEST(ClientReport, NoWeightChangeAndNoVisitsGiveWordsInPlaceOfTheChart) {
    ClientFixture same(
        {"10-01-90", "Al", "M", "40", "70", "170", "170", "1700", "1700", "55", "2600", "90", "0"},
        {{170, "10-01-90"}});
    std::string text = writeText(buildClientReport(same.input({})));
    EXPECT_NE(text.find("No weight change needed; progress report not meaningful."),
              std::string::npos);
    EXPECT_NE(text.find("No activities saved with the client."), std::string::npos);
    ClientFixture none(
        {"10-01-90", "Bo", "M", "40", "70", "170", "160", "1700", "1700", "55", "2600", "90", "0"},
        {});
    EXPECT_NE(writeText(buildClientReport(none.input())).find("No visits recorded."),
              std::string::npos);
}

TEST(ClientReport, CsvAndTextForms) {
    ClientFixture fx;
    Report r = buildClientReport(fx.input());
    std::string csv = writeCsv(r);
    EXPECT_NE(csv.find("Visit,Date,Weight (lb),Change (lb),Since start (lb)\r\n"),
              std::string::npos);
    EXPECT_NE(csv.find("2,10-15-90,176,-4,-4\r\n"), std::string::npos);
    EXPECT_NE(csv.find("Name,Jane Doe\r\n"), std::string::npos);
    EXPECT_NE(csv.find("No.,Activity,MET value,Kcal/Hour (kcal)\r\n"), std::string::npos);
    std::string text = writeText(r, PrinterCharset::Ascii);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '\f') line.erase(0, 1);
        EXPECT_LE(line.size(), 80u) << line;
        start = end + 1;
    }
    EXPECT_NE(text.find("171"), std::string::npos);
}

TEST(ScheduleReport, WritesTheInstructionsTypedForIt) {
    ClientFixture fx;
    Report r = buildScheduleReport(fx.input(),
                                   {"", "Walk 30 minutes   every day", "Swim on Sundays", "", ""});
    std::string text = writeText(r);
    EXPECT_NE(text.find("Walk 30 minutes   every day"), std::string::npos);
    EXPECT_NE(text.find("Swim on Sundays"), std::string::npos);
    EXPECT_NE(squeeze(pdfTextOf(r)).find("Walk30minuteseveryday"), std::string::npos);
    EXPECT_NE(writeText(buildScheduleReport(fx.input(), {})).find("None."), std::string::npos);
}

TEST(ClientReportLook, WritesSamples) {
    const char* out = std::getenv("DIETRIX_REPORT_SAMPLES");
    if (out == nullptr) GTEST_SKIP() << "set DIETRIX_REPORT_SAMPLES=DIR to write sample reports";
    ClientFixture fx;
    Report r = buildClientReport(fx.input({1, 5, 9, 14}));
    std::ofstream(std::string(out) + "/client.pdf", std::ios::binary) << writePdf(r);
    std::ofstream(std::string(out) + "/client.txt", std::ios::binary) << writeText(r);
}

}  // namespace
}  // namespace dietrix::test
