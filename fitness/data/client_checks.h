#pragma once
// What the client data must hold before it is stored or advice is given from it: the range of
// each client field (the one its label shows, or that its computation implies), and which values
// the reports need.
#include <optional>
#include <string>
#include <string_view>

#include "fitness/data/client_files.h"
#include "fitness/data/settings.h"

namespace dietrix::fitness {

// The visit prompts' weight range, in pounds.
constexpr int kVisitWeightLow = 80, kVisitWeightHigh = 480;
// The maintenance kcal a visit or field 11 takes.
constexpr int kMaintenanceLow = 500, kMaintenanceHigh = 9999;

// The short name of field k used in messages ("Activity Factor").
const char* fieldName(int field);

// A field that holds nothing but blanks.
bool fieldBlank(std::string_view text);

// What is wrong with the text of field k (1-13), for the prompt line ("Age must be 18 to 99
// years."); nothing when it is in range. A blank field is not checked here: it may be completed
// at the next visit.
std::optional<std::string> fieldProblem(int field, std::string_view text);

// The whole number a field holds when it holds only digits (blanks around them allowed).
std::optional<long> wholeNumber(std::string_view text);

// What a screen computes from the client.
enum class Advice {
    KcalReport,     // the kcal requirements report
    ProgressGraph,  // the progress report graph
    ActivityRates,  // the Kcal/Hour figures of the activity screens
    Expenditures,   // the energy expenditures screen
};

// The first value the advice needs that is missing or out of range, as its name ("Activity
// Factor", "Weight of Visit 3"); nothing when all are there. `maintenance` is the run's
// maintenance kcal.
std::optional<std::string> firstIncomplete(const Client& client, long maintenance,
                                           const Settings& settings, Advice advice);

// "Complete the client data first: Activity Factor."
std::string completeFirstMessage(const std::string& name);

}  // namespace dietrix::fitness
