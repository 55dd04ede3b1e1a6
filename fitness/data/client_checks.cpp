#include "fitness/data/client_checks.h"

#include <cctype>

#include "fitness/data/dates.h"
#include "fitness/data/energy.h"

namespace dietrix::fitness {

namespace {

struct Range {
    long low, high;
    const char* unit;  // behind the range in the message
};

// Fields 4-13; fields 1-3 have their own checks.
const Range kRanges[kFieldCount + 1] = {
    {0, 0, ""},           {0, 0, ""},           {0, 0, ""},
    {0, 0, ""},           {18, 99, "years"},    {48, 84, "inches"},
    {80, 400, "pounds"},  {80, 400, "pounds"},  {500, 4000, "kcals"},
    {500, 4000, "kcals"}, {0, 200, "% of REE"}, {kMaintenanceLow, kMaintenanceHigh, "kcals"},
    {1, 999, "days"},     {0, 9999, "kcals"},
};

const char* const kNames[kFieldCount + 1] = {
    "",
    "Starting Date",
    "Name",
    "Sex",
    "Age",
    "Height",
    "Starting Weight",
    "Desired Weight",
    "REE",
    "REE for Desired Weight",
    "Activity Factor",
    "Maintenance Kcals",
    "Number of Days",
    "Change in Daily Diet",
};

bool inRange(const Client& c, int k) {
    return !fieldBlank(c.field(k)) && !fieldProblem(k, c.field(k));
}

std::optional<std::string> firstBadField(const Client& c, std::initializer_list<int> fields) {
    for (int k : fields) {
        if (!inRange(c, k)) return std::string(kNames[k]);
    }
    return std::nullopt;
}

std::optional<std::string> firstBadVisit(const Client& c) {
    if (c.visits.empty()) return std::string("Weight of Visit 1");
    for (int v = 1; v <= c.visitCount(); ++v) {
        const Visit& visit = c.visits[v - 1];
        if (visit.weight < kVisitWeightLow || visit.weight > kVisitWeightHigh)
            return "Weight of Visit " + std::to_string(v);
        if (typedDateProblem(visitDateText(visit.dateNumber)))
            return "Date of Visit " + std::to_string(v);
    }
    return std::nullopt;
}

bool kcalPerPoundInRange(float v) {
    return v >= kKcalPerPoundLow && v <= kKcalPerPoundHigh;
}

}  // namespace

const char* fieldName(int field) {
    return kNames[field];
}

bool fieldBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<long> wholeNumber(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    size_t b = text.find_last_not_of(' ');
    long v = 0;
    for (size_t i = a; i <= b; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        v = v * 10 + (text[i] - '0');
        if (v > 1000000) return std::nullopt;
    }
    return v;
}

std::optional<std::string> fieldProblem(int k, std::string_view text) {
    if (fieldBlank(text)) return std::nullopt;
    switch (k) {
        case 1:
            if (auto p = typedDateProblem(text)) return "Starting Date: " + *p;
            return std::nullopt;
        case 2:
            return std::nullopt;
        case 3:
            if (text == "M" || text == "m" || text == "F" || text == "f") return std::nullopt;
            return std::string("Sex must be M or F.");
        default:
            break;
    }
    const Range& r = kRanges[k];
    std::optional<long> v = wholeNumber(text);
    if (v && *v >= r.low && *v <= r.high) return std::nullopt;
    return std::string(kNames[k]) + " must be " + std::to_string(r.low) + " to " +
           std::to_string(r.high) + " " + r.unit + ".";
}

std::optional<std::string> firstIncomplete(const Client& c, long maintenance,
                                           const Settings& settings, Advice advice) {
    std::optional<std::string> bad;
    switch (advice) {
        case Advice::KcalReport:
            bad = firstBadField(c, {3, 4, 5, 7, 8, 9, 10});
            if (bad) return bad;
            if (maintenance < kMaintenanceLow || maintenance > kMaintenanceHigh)
                return std::string(kNames[11]);
            if ((bad = firstBadField(c, {12, 13}))) return bad;
            break;
        case Advice::ProgressGraph:
            if ((bad = firstBadField(c, {7, 12}))) return bad;
            break;
        case Advice::ActivityRates:
            break;
        case Advice::Expenditures:
            if (maintenance < kMaintenanceLow || maintenance > kMaintenanceHigh)
                return std::string(kNames[11]);
            break;
    }
    if ((bad = firstBadVisit(c))) return bad;
    if (advice == Advice::KcalReport) {
        // The kcal per pound the plan uses comes from the program settings.
        int change = fieldNumber(c.field(7)) - c.visits.back().weight;
        if (change > 0 && !kcalPerPoundInRange(settings.kcalPerPoundGained()))
            return std::string("Kcal per Pound Gained");
        if (change <= 0 && !kcalPerPoundInRange(settings.kcalPerPoundLost()))
            return std::string("Kcal per Pound Lost");
    }
    return std::nullopt;
}

std::string completeFirstMessage(const std::string& name) {
    // The kcal per pound are program settings, not client data.
    if (name.rfind("Kcal per Pound", 0) == 0)
        return "Change the program settings first: " + name + ".";
    return "Complete the client data first: " + name + ".";
}

}  // namespace dietrix::fitness
