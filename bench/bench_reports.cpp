// The reports: the diet report of a full diet (20 foods) with every chart as PDF, text and CSV,
// and the client report. The first PDF of a run sets up the fonts and is a row of its own.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_setup.h"
#include "diet/data/allowances.h"
#include "diet/data/diet_model.h"
#include "diet/data/food_decode.h"
#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"
#include "launcher/config_files.h"
#include "reports/client_report.h"
#include "reports/csv_writer.h"
#include "reports/diet_report.h"
#include "reports/pdf_writer.h"
#include "reports/text_writer.h"

namespace dietrix::bench {

namespace {

// A diet of 20 foods of the data base, spread over the meals, with two comment lines.
struct FullDiet {
    CommonArea area;
    diet::Diet diet;
    diet::AllowanceSet allowances;
    ReportComments comments;

    explicit FullDiet(const std::filesystem::path& dir) {
        launcher::loadConfiguration(area, dir, false);
        allowances = diet::readAllowanceSet(dir);
        diet::FoodIndex index = diet::loadFoodIndex(dir);
        const char meals[] = "BMLADE ";
        for (size_t i = 0; i < index.items.size() && diet.count < diet::kDietCapacity; i += 37) {
            auto food = diet::readFood(dir, index, index.items[i]);
            if (!food || !(food->portionWeight() > 0)) continue;
            diet::PortionChoice p;
            p.gramsPerUnit = food->portionWeight();
            p.amount = 1;
            p.portionText = "Portion       ";
            p.scaleFactor = 1;
            diet::addFood(diet, *food, p, meals[diet.count % 7]);
        }
        comments.count = 2;
        comments.lines[1] = "More vegetables and whole grains; less salt at the table.";
        comments.lines[2] = "Next visit in two weeks.";
    }
    reports::Report report() const {
        return reports::buildDietReport(reports::DietReportInput(
            diet, allowances, area.tier1, area.tier2, &comments, "03-01-2026"));
    }
};

struct Client {
    fitness::Client client = fitness::newClient();
    fitness::Settings settings;
    fitness::ClientValues values;
    fitness::ActivityTable activities;

    explicit Client(const std::filesystem::path& dir) : settings(fitness::readSettings(dir)) {
        client.number = 1;
        const char* fields[] = {"10-01-90", "Jane Doe", "F",  "35",   "64",  "180", "160",
                                "1880",     "1750",     "55", "2914", "120", "400"};
        for (int k = 1; k <= fitness::kFieldCount; ++k) client.field(k) = fields[k - 1];
        // The most visits a client holds: four a month from January 1990.
        for (int v = 0; v < fitness::kMaxVisits; ++v) {
            char date[16];
            std::snprintf(date, sizeof date, "%02d-%02d-%02d", v / 4 % 12 + 1, 1 + 7 * (v % 4),
                          90 + v / 48);
            fitness::appendVisit(client, 180 - 0.5 * v, date);
        }
        values = fitness::deriveClientValues(client, settings, 2914);
        activities = fitness::readActivities(dir);
    }
    reports::Report report() const {
        fitness::RateWeight rate = fitness::rateWeight(values.currentWeight, values.currentKg);
        reports::ClientReportInput in{client,
                                      values,
                                      settings,
                                      reports::activityLines(activities, {1, 5, 9, 14}, rate),
                                      fitness::rateTitle(rate),
                                      "03-01-2026"};
        return reports::buildClientReport(in);
    }
};

template <typename Make>
void render(benchmark::State& st, const DataBase& d, ReportFormat format) {
    const Make subject(d.dir);
    for (auto _ : st) {
        reports::Report r = subject.report();
        switch (format) {
            case ReportFormat::Pdf:
                benchmark::DoNotOptimize(reports::writePdf(r));
                break;
            case ReportFormat::Text:
                benchmark::DoNotOptimize(reports::writeText(r));
                break;
            case ReportFormat::Csv:
                benchmark::DoNotOptimize(reports::writeCsv(r));
                break;
        }
    }
}

}  // namespace

void registerReportBenchmarks(const DataBase& demo) {
    const std::string at = "@" + demo.label;
    // Runs once, before any other report: the fonts are found and loaded here.
    benchmark::RegisterBenchmark(
        ("Reports|diet report PDF, 20 foods, first of the run (font set-up)" + at).c_str(),
        render<FullDiet>, demo, ReportFormat::Pdf)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("Reports|diet report PDF, 20 foods, every chart" + at).c_str(),
                                 render<FullDiet>, demo, ReportFormat::Pdf);
    benchmark::RegisterBenchmark(("Reports|diet report text" + at).c_str(), render<FullDiet>, demo,
                                 ReportFormat::Text);
    benchmark::RegisterBenchmark(("Reports|diet report CSV" + at).c_str(), render<FullDiet>, demo,
                                 ReportFormat::Csv);
    benchmark::RegisterBenchmark(("Reports|client report PDF, 50 visits, chart" + at).c_str(),
                                 render<Client>, demo, ReportFormat::Pdf);
    benchmark::RegisterBenchmark(("Reports|client report text, 50 visits" + at).c_str(),
                                 render<Client>, demo, ReportFormat::Text);
    benchmark::RegisterBenchmark(("Reports|client report CSV, 50 visits" + at).c_str(),
                                 render<Client>, demo, ReportFormat::Csv);
}

}  // namespace dietrix::bench
