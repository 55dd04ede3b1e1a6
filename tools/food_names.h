#pragma once
// Food names of at most 26 characters, upper case, from the long descriptions of food tables:
// "Cheese, cottage, creamed, large or small curd" becomes "CHEESE,COTTAGE,CREAMED,LRG".
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::tools {

constexpr size_t kFoodNameLength = 26;

// Parts separated by commas are kept in order; when the whole does not fit, common words are
// abbreviated the way food tables do (CKD, W/O, RTE ...), each word always to the same short
// form, parenthesised remarks dropped, and middle parts left out whole before the first part (the
// food) and a last part that tells raw or cooked. No word is ever cut. Parts in `prefer` are
// kept before the other middle parts.
std::string shortFoodName(std::string_view description);
std::string shortFoodName(std::string_view description, const std::set<std::string>& prefer);

// What the names write in place of longer words and phrases (the table of abbreviations).
std::vector<std::string> nameShortForms();

// The parts of a description, shortened as the longest names are.
std::vector<std::string> nameParts(std::string_view description);

// The names of all foods, no two the same: foods that would share a name keep the parts that
// tell them apart; the few still alike then carry a number (" 2", " 3") after the first.
std::vector<std::string> uniqueFoodNames(const std::vector<std::string>& descriptions);

}  // namespace dietrix::tools
