#include "fitness/print_reports.h"

#include "fitness/data/kcal_report_text.h"
#include "reports/client_report.h"
#include "reports/screen_print.h"

namespace dietrix::fitness {

namespace {

reports::ClientReportInput reportInput(const FitnessState& st) {
    RateWeight rate = rateWeight(st.values.currentWeight, st.values.currentKg);
    return reports::ClientReportInput{
        st.client,
        st.values,
        st.settings,
        reports::activityLines(st.activities, st.activities.selectedList(), rate),
        rateTitle(rate),
        st.session.today(),
        reports::latestLinkedDiet(st.dir, st.client, st.settings)};
}

}  // namespace

std::string printClientReport(const FitnessState& st, int width) {
    return reports::printFromScreen(st.dir, reports::buildClientReport(reportInput(st)),
                                    std::nullopt, width);
}

std::string printKcalReport(const FitnessState& st, int width) {
    KcalReportText text = kcalReportText(st.client, st.values, st.settings);
    std::vector<std::string> lines = text.lines;
    if (text.notice) lines = {*text.notice};
    reports::Report r =
        reports::buildListingReport(text.title.empty() ? "Kcal Requirements" : text.title,
                                    st.values.name, st.session.today(), lines);
    r.subtitle = "Client #" + std::to_string(st.client.number) + " - " + r.subtitle;
    return reports::printFromScreen(st.dir, r, std::nullopt, width);
}

Key waitPrintingOnP(Ui& ui, const std::function<std::string()>& print) {
    while (true) {
        Key k = ui.readKey();
        if (!(k.isChar('P') || k.isChar('p'))) return k;
        std::string line = print();
        ui.printAt(padRight(line, 80), 25, 1, ui.brightAttribute());
    }
}

}  // namespace dietrix::fitness
