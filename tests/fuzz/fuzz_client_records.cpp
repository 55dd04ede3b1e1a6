// The client files "trim1", "trim2" and "trim3": one client read from its three records (MBF
// dates included), every working value and date form the screens derive from it, and the
// records written back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fitness/data/client_checks.h"
#include "fitness/data/client_files.h"
#include "fitness/data/dates.h"
#include "fitness/data/energy.h"
#include "fitness/data/mbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::fitness;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    // The input is the three records one after the other; a short input leaves records short.
    std::string_view clientRec = in.substr(0, std::min<size_t>(in.size(), kClientRecordBytes));
    in.remove_prefix(clientRec.size());
    std::string_view weightsRec = in.substr(0, std::min<size_t>(in.size(), kWeightsRecordBytes));
    in.remove_prefix(weightsRec.size());
    std::string_view datesRec = in.substr(0, std::min<size_t>(in.size(), kDatesRecordBytes));

    Client c = clientFromRecords(1, clientRec, weightsRec, datesRec);
    if (c.visitCount() > kMaxVisits) std::abort();
    if (c.weightsBytes.size() != 2u * c.visits.size()) std::abort();
    if (c.datesBytes.size() != 4u * c.visits.size()) std::abort();
    std::string rec = clientRecordBytes(c);
    if (rec.size() != static_cast<size_t>(kClientRecordBytes)) std::abort();
    // A record of blanks-filled fields reads back as itself.
    Client again = clientFromRecords(1, rec, c.weightsBytes, c.datesBytes);
    if (again.fields != c.fields || again.visitCount() != c.visitCount()) std::abort();

    for (const Visit& v : c.visits) {
        std::string text = visitDateText(v.dateNumber);
        (void)dateTextValid(text);
        (void)visitDay(v);
        std::string six = sixDigitDate(v.dateNumber);
        (void)dateLabel(six);
        (void)dateParts(dayNumber(six));
        MbfBytes b = floatToMbf(v.dateNumber);
        float back = mbfToFloat(b);
        if (std::isfinite(v.dateNumber) && std::fabs(v.dateNumber) < 1e30f &&
            std::fabs(v.dateNumber) > 1e-30f && back != v.dateNumber)
            std::abort();
    }
    const std::string& start = c.field(1);
    (void)dateTextValid(start);
    (void)typedDateProblem(start);
    for (int k = 1; k <= kFieldCount; ++k) (void)fieldProblem(k, c.field(k));
    std::string six = sixDigitDate(dateNumber(start));
    (void)dateLabel(six);
    (void)dateParts(dayNumber(six));

    Settings settings;
    settings.values = {3500, 3500, 0, 0, 0};
    ClientValues v = deriveClientValues(c, settings, 2000);
    for (Advice a :
         {Advice::KcalReport, Advice::ProgressGraph, Advice::ActivityRates, Advice::Expenditures})
        (void)firstIncomplete(c, v.maintenance, settings, a);
    (void)safeIntake(v.change.totalKcal, v.maintenance, v.intake.newIntake, 1200);
    (void)clientSummaryLine(v);
    (void)exerciseTable(v.change.totalKcal);
    (void)planIntake(v.change.totalKcal, v.dailyChange, 100, v.maintenance);
    return 0;
}
