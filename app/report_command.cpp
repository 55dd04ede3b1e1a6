#include "app/report_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/data_home.h"
#include "common/errors.h"
#include "common/runner.h"
#include "common/settings_file.h"
#include "diet/data/diet_state.h"
#include "diet/client_link.h"
#include "diet/data/stored_diet.h"
#include "fitness/data/activities.h"
#include "fitness/data/client_files.h"
#include "fitness/data/energy.h"
#include "fitness/data/settings.h"
#include "launcher/config_files.h"
#include "reports/client_report.h"
#include "reports/diet_report.h"
#include "reports/report_files.h"

namespace dietrix {

const char* const kReportUsage =
    "usage: dietrix report [--data DIR] [--today MM-DD-YYYY] (--diet NAME | --client N)\n"
    "                      [--format pdf|text|csv] [-o FILE|-]\n";

namespace {

struct ReportLine {
    std::filesystem::path dataDir = ".";
    bool dataGiven = false;
    std::string today;
    std::optional<std::string> diet;
    std::optional<int> client;
    std::optional<ReportFormat> format;
    std::optional<std::string> output;
};

bool validToday(const std::string& d) {
    if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (d[size_t(i)] < '0' || d[size_t(i)] > '9') return false;
    }
    int month = std::stoi(d.substr(0, 2)), day = std::stoi(d.substr(3, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string parse(const std::vector<std::string>& args, ReportLine& rl) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--data") {
            if (!value(v)) return "--data needs a directory";
            rl.dataDir = v;
            rl.dataGiven = true;
        } else if (a == "--today") {
            if (!value(v) || !validToday(v)) return "--today needs a date MM-DD-YYYY";
            rl.today = v;
        } else if (a == "--diet") {
            if (!value(v) || v.empty()) return "--diet needs the name of a stored diet";
            rl.diet = v;
        } else if (a == "--client") {
            int n = 0;
            if (!value(v)) return "--client needs a client number";
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 1 ||
                n > fitness::kMaxClientNumber) {
                return "--client needs a client number from 1 to " +
                       std::to_string(fitness::kMaxClientNumber);
            }
            rl.client = n;
        } else if (a == "--format") {
            ReportFormat f;
            if (!value(v) || !parseReportFormat(v, f)) return "--format needs pdf, text or csv";
            rl.format = f;
        } else if (a == "-o" || a == "--output") {
            if (!value(v) || v.empty()) return "-o needs a file, or - for standard output";
            rl.output = v;
        } else {
            return "unknown option " + a;
        }
    }
    if (rl.diet.has_value() == rl.client.has_value())
        return "report needs one of --diet NAME or --client N";
    return "";
}

// Fails with the one-line form of a missing diet or client.
struct NotThere : std::runtime_error {
    using std::runtime_error::runtime_error;
};

reports::Report clientReport(const ReportLine& rl) {
    using namespace fitness;
    bool found = false;
    for (const ClientListing& c : listClients(rl.dataDir)) found = found || c.number == *rl.client;
    if (!found)
        throw NotThere("client " + std::to_string(*rl.client) + ": no such client in " +
                       rl.dataDir.string());
    Client client = loadClient(rl.dataDir, *rl.client);
    Settings settings = fitness::readSettings(rl.dataDir);
    ClientValues values = deriveClientValues(client, settings, fieldNumber(client.field(11)));
    RateWeight rate = rateWeight(values.currentWeight, values.currentKg);
    // The activities saved with the client; a data directory without an activity file has none.
    std::vector<reports::ActivityLine> activities;
    std::vector<std::string> saved = loadSelectedActivities(rl.dataDir, client.number);
    if (!saved.empty()) {
        ActivityTable table = readActivities(rl.dataDir);
        activities = reports::activityLines(table, reports::activityNumbers(table, saved), rate);
    }
    reports::ClientReportInput in{client,          values,   settings,
                                  activities,      rateTitle(rate), rl.today,
                                  reports::latestLinkedDiet(rl.dataDir, client, settings)};
    return reports::buildClientReport(in);
}

// The stored diet of that name (as the load list shows it, blanks at its end not counting),
// rebuilt from the food data base as it is now.
reports::Report dietReport(const ReportLine& rl, std::ostream& err) {
    using namespace diet;
    auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    const std::string wanted = trimmed(*rl.diet);
    std::optional<StoredDietEntry> found;
    for (StoredDietEntry& e : listStoredDiets(rl.dataDir)) {
        std::string name = e.readable ? trimmed(e.diet.name) : e.file.stem().string();
        if (name == wanted) {
            found = std::move(e);
            break;
        }
    }
    if (!found) {
        throw NotThere(wanted + ": no stored diet of that name in " +
                       (rl.dataDir / kStoredDietFolder).string());
    }
    if (!found->readable) throw NotThere(found->reason);
    auto state = std::make_unique<DietState>();
    CommonArea area;
    launcher::loadConfiguration(area, rl.dataDir, false);
    loadFoodDataAndAllowances(*state, rl.dataDir);
    RebuiltDiet rebuilt = rebuildDiet(found->diet, rl.dataDir, state->foods,
                                      area.tier2.portionNames, state->units.tables);
    for (const std::string& note : rebuilt.notes)
        err << "dietrix: " << wanted << ": " << note << "\n";
    takeStoredDiet(*state, found->diet, std::move(rebuilt));
    reports::DietReportInput in(state->diet, state->allowances, area.tier1, area.tier2,
                                &state->comments, rl.today, state->settings.percentageBase);
    // The client is named only while the client file still holds that client.
    if (!staleLinkReason(state->client, rl.dataDir)) in.client = clientLinkText(state->client);
    in.descriptions = reports::dietFoodDescriptions(state->foods.search, state->diet);
    return reports::buildDietReport(in);
}

}  // namespace

int runReportCommand(const std::vector<std::string>& args, const std::string& programDir,
                     std::ostream& out, std::ostream& err, bool stdoutIsTerminal) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kReportUsage;
        return 0;
    }
    ReportLine rl;
    if (std::string problem = parse(args, rl); !problem.empty()) {
        err << "dietrix: " << problem << "\n" << kReportUsage;
        return 1;
    }
    if (!rl.dataGiven) {
        try {
            rl.dataDir = chooseDataDirectory(".", programDir, processDataHomeEnvironment()).dir;
        } catch (const DataFileError& e) {
            err << "dietrix: " << e.what() << "\n";
            return 2;
        }
    }
    if (rl.today.empty()) rl.today = systemDate();
    InstallationSettings settings = readSettings(rl.dataDir);
    for (const std::string& m : settings.messages) err << "dietrix: " << m << "\n";
    ReportFormat format = rl.format.value_or(settings.reportFormat);
    if (rl.output == "-" && format == ReportFormat::Pdf && stdoutIsTerminal) {
        err << "dietrix: a PDF is not written to a terminal; give -o FILE or --format text|csv\n"
            << kReportUsage;
        return 1;
    }
    reports::Report report;
    try {
        report = rl.diet ? dietReport(rl, err) : clientReport(rl);
    } catch (const NotThere& e) {
        err << "dietrix: " << e.what() << "\n";
        return 2;
    } catch (const DataFileError& e) {
        err << "dietrix: " << e.what() << "\n";
        return 2;
    }
    try {
        if (!rl.output) {
            reports::ReportOutcome o = reports::produceReport(rl.dataDir, report, format, settings);
            if (!o.written) throw std::runtime_error(o.message.substr(o.message.find(": ") + 2));
            out << o.path.string() << "\n";
            if (!o.printerError.empty()) {
                err << "dietrix: " << o.path.filename().string()
                    << ": not printed: " << o.printerError << "\n";
                return 2;
            }
            return 0;
        }
        std::string bytes = reports::renderReport(report, format, settings);
        if (*rl.output == "-") {
            out << bytes;
            out.flush();
            if (!out) throw std::runtime_error("standard output: cannot be written");
        } else {
            reports::writeReportFile(*rl.output, bytes, reports::reportFileMode(rl.dataDir));
        }
    } catch (const std::exception& e) {
        err << "dietrix: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace dietrix
