#pragma once
// How the stored diet file writes some fields of the working state, for the file's text and for
// the saved mark, which compares what the file would hold.
#include <string>
#include <string_view>

#include "diet/data/diet_state.h"

namespace dietrix::diet {

inline std::string trimmedRight(std::string_view s) {
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

inline std::string mealText(int code) {
    return code == kNoMealCode ? std::string() : std::string(1, static_cast<char>(code));
}

inline const char* basisText(EntriesBasis basis) {
    switch (basis) {
        case EntriesBasis::FoodFrequency:
            return "food frequency";
        case EntriesBasis::DietAnalysis:
            return "diet analysis";
        case EntriesBasis::NotChosen:
            break;
    }
    return "not chosen";
}

}  // namespace dietrix::diet
