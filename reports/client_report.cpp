#include "reports/client_report.h"

#include <cmath>

#include "common/numbers.h"
#include "fitness/data/dates.h"
#include "fitness/data/kcal_report_text.h"
#include "reports/report_values.h"

namespace dietrix::reports {

namespace {

using namespace dietrix::fitness;

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string clientName(const Client& c) {
    std::string name = cleanText(trimmed(c.field(2)));
    return name.empty() ? "Client " + std::to_string(c.number) : name;
}

std::string visitDate(const Visit& v) {
    return visitDateText(v.dateNumber);
}

Report header(const ClientReportInput& in, const std::string& what) {
    Report r;
    r.title = what;
    r.subtitle = "Client #" + std::to_string(in.client.number) + " - " + clientName(in.client);
    r.date = isoDate(in.today);
    r.fileStem = clientName(in.client);
    return r;
}

Table activityTable(const ClientReportInput& in) {
    Table t;
    t.title = in.rateTitle;
    t.columns = {{"No.", "", Align::Right},
                 {"Activity", "", Align::Left},
                 {"MET value", "", Align::Right},
                 {"Kcal/Hour", "kcal", Align::Right}};
    int n = 0;
    for (const ActivityLine& a : in.activities) {
        t.rows.push_back({TableRow::Data,
                          {std::to_string(++n), cleanText(trimmed(a.name)), numberTextBare(a.met),
                           std::to_string(a.kcalPerHour)}});
    }
    return t;
}

void addActivities(Report& r, const ClientReportInput& in, const char* none) {
    if (in.activities.empty()) {
        r.blocks.push_back(Paragraphs{{none}});
    } else {
        r.blocks.push_back(activityTable(in));
    }
}

}  // namespace

std::vector<int> activityNumbers(const ActivityTable& table,
                                 const std::vector<std::string>& names) {
    std::vector<int> out;
    for (const std::string& name : names) {
        for (int i = 1; i <= table.size(); ++i) {
            if (table.entries[size_t(i - 1)].name == name) {
                out.push_back(i);
                break;
            }
        }
    }
    return out;
}

std::vector<ActivityLine> activityLines(const ActivityTable& table, const std::vector<int>& numbers,
                                        const RateWeight& rate) {
    std::vector<ActivityLine> out;
    for (int i : numbers) {
        if (i < 1 || i > table.size()) continue;
        const Activity& a = table.entries[size_t(i - 1)];
        out.push_back({a.name, a.met, kcalPerHour(a.met, rate)});
    }
    return out;
}

namespace {

std::string listed(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

void addDietSummary(Report& r, const LinkedDietSummary& d) {
    r.blocks.push_back(Heading{"Most recent diet"});
    Facts f;
    f.items.push_back({"Diet", d.name + " (saved " + d.saved + ", " + std::to_string(d.foods) +
                                   (d.foods == 1 ? " food)" : " foods)")});
    std::string energy = std::to_string(std::lround(d.energy)) + " kcal";
    if (d.planned && *d.planned > 0) {
        energy += " against the planned intake of " + std::to_string(*d.planned) + " kcal (" +
                  std::to_string(std::lround(d.energy / double(*d.planned) * 100)) + " %)";
    } else {
        energy += " (no planned intake: the client data is incomplete)";
    }
    f.items.push_back({"Energy", energy});
    f.items.push_back({"Energy: protein, fat, carbs",
                       std::to_string(d.proteinShare) + " %, " + std::to_string(d.fatShare) +
                           " %, " + std::to_string(d.carbohydrateShare) + " %"});
    f.items.push_back({"Below 67 % of the allowance", listed(d.low)});
    f.items.push_back({"Above 150 % of the allowance", listed(d.high)});
    r.blocks.push_back(std::move(f));
    if (!d.notes.empty()) r.blocks.push_back(Paragraphs{d.notes});
}

}  // namespace

Report buildClientReport(const ClientReportInput& in) {
    const Client& c = in.client;
    const ClientValues& v = in.values;
    Report r = header(in, "Client Report");

    r.blocks.push_back(Heading{"Client"});
    Facts facts;
    auto field = [&](int k) { return cleanText(trimmed(c.field(k))); };
    facts.items = {
        {"Client number", std::to_string(c.number)},
        {"Name", clientName(c)},
        {"Sex", field(3).empty() ? "-" : trimmed(v.sexText)},
        {"Age", field(4).empty() ? "-" : field(4) + " years"},
        {"Height", field(5).empty() ? "-" : field(5) + " inches"},
        {"Starting date", field(1).empty() ? "-" : field(1)},
        {"Starting weight",
         c.visits.empty() ? field(6) + " lb" : std::to_string(c.visits.front().weight) + " lb"},
        {"Current weight", numberTextBare(v.currentWeight) + " lb"},
        {"Desired weight", field(7).empty() ? "-" : field(7) + " lb"},
        {"Activity factor", field(10).empty() ? "-" : field(10) + " % of REE"},
        {"Resting energy (REE)", field(8).empty() ? "-" : field(8) + " kcal"},
        {"Days to achieve the goal", field(12).empty() ? "-" : field(12)}};
    if (v.planDays > 0)
        facts.items.push_back({"Target date", dateTextOf(dateParts(int(v.targetDay)))});
    r.blocks.push_back(facts);
    Table summary;
    summary.inDocument = false;
    summary.columns = {{"Item", "", Align::Left}, {"Value", "", Align::Left}};
    for (const auto& [k, val] : facts.items) summary.rows.push_back({TableRow::Data, {k, val}});
    r.blocks.push_back(std::move(summary));

    r.blocks.push_back(Heading{"Visits"});
    if (c.visits.empty()) {
        r.blocks.push_back(Paragraphs{{"No visits recorded."}});
    } else {
        Table t;
        t.columns = {{"Visit", "", Align::Right},
                     {"Date", "", Align::Left},
                     {"Weight", "lb", Align::Right},
                     {"Change", "lb", Align::Right},
                     {"Since start", "lb", Align::Right}};
        int first = c.visits.front().weight;
        for (int i = 0; i < c.visitCount(); ++i) {
            const Visit& vis = c.visits[size_t(i)];
            auto signedText = [](int d) {
                return d > 0 ? "+" + std::to_string(d) : std::to_string(d);
            };
            t.rows.push_back(
                {TableRow::Data,
                 {std::to_string(i + 1), visitDate(vis), std::to_string(vis.weight),
                  i == 0 ? "" : signedText(vis.weight - c.visits[size_t(i - 1)].weight),
                  i == 0 ? "" : signedText(vis.weight - first)}});
        }
        r.blocks.push_back(std::move(t));
    }

    r.blocks.push_back(Heading{"Kcal requirements"});
    // The words of the kcal requirements screen, or what keeps it from giving advice.
    KcalReportText kcal = kcalReportText(c, v, in.settings);
    if (kcal.notice) {
        r.blocks.push_back(Paragraphs{{*kcal.notice}});
    } else {
        Paragraphs lines;
        lines.preformatted = true;
        for (const std::string& line : kcal.lines)
            lines.lines.push_back(line.substr(std::min<size_t>(line.size(), 10)));
        while (!lines.lines.empty() && lines.lines.front().empty())
            lines.lines.erase(lines.lines.begin());
        r.blocks.push_back(std::move(lines));
    }

    if (in.diet) addDietSummary(r, *in.diet);

    r.blocks.push_back(Heading{"Progress"});
    float goal = static_cast<float>(fieldNumber(c.field(7)));
    if (c.visits.empty()) {
        r.blocks.push_back(Paragraphs{{"No visits recorded yet."}});
    } else if (c.visits.front().weight == static_cast<int>(std::lround(goal)) || goal <= 0) {
        r.blocks.push_back(
            Paragraphs{{"No weight change needed; progress report not meaningful."}});
    } else {
        LineChart chart;
        chart.title = "Weight against date";
        chart.valueUnit = "lb";
        for (const Visit& vis : c.visits) {
            chart.points.push_back({double(visitDay(vis)), double(vis.weight),
                                    dateLabel(sixDigitDate(vis.dateNumber))});
        }
        chart.planStart = chart.points.front();
        long target = v.planDays > 0 ? v.targetDay : visitDay(c.visits.front());
        chart.planEnd = {double(target), double(goal), dateLabel(dateParts(int(target)).sixDigit)};
        chart.goal = goal;
        chart.goalLabel = "Goal " + numberTextBare(goal) + " lb";
        r.blocks.push_back(std::move(chart));
    }

    r.blocks.push_back(Heading{"Activities"});
    addActivities(r, in, "No activities saved with the client.");
    return r;
}

Report buildActivityReport(const ClientReportInput& in) {
    Report r = header(in, "Selected Activities");
    addActivities(r, in, "No activities selected.");
    return r;
}

Report buildScheduleReport(const ClientReportInput& in,
                           const std::vector<std::string>& instructions) {
    Report r = header(in, "Weekly Activity Schedule");
    addActivities(r, in, "No activities selected.");
    Paragraphs text;
    text.preformatted = true;
    for (const std::string& line : instructions) text.lines.push_back(cleanText(line));
    while (!text.lines.empty() && trimmed(text.lines.back()).empty()) text.lines.pop_back();
    while (!text.lines.empty() && trimmed(text.lines.front()).empty())
        text.lines.erase(text.lines.begin());
    r.blocks.push_back(Heading{"Special instructions"});
    if (text.lines.empty()) text.lines.push_back("None.");
    r.blocks.push_back(std::move(text));
    return r;
}

Report buildListingReport(const std::string& title, const std::string& subject,
                          const std::string& today, const std::vector<std::string>& lines) {
    Report r;
    r.title = title;
    r.subtitle = subject;
    r.date = isoDate(today);
    r.fileStem = subject.empty() ? title : subject;
    Paragraphs p;
    p.preformatted = true;
    for (const std::string& line : lines) {
        std::string l = cleanText(line);
        p.lines.push_back(l);
    }
    // The CSV of a listing: one row a line.
    Table t;
    t.inDocument = false;
    t.columns = {{"Line", "", Align::Left}};
    for (const std::string& line : p.lines) t.rows.push_back({TableRow::Data, {line}});
    r.blocks.push_back(std::move(p));
    r.blocks.push_back(std::move(t));
    return r;
}

}  // namespace dietrix::reports
