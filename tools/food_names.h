#pragma once
// Food names of at most 26 characters, upper case, from the long descriptions of food tables:
// "Cheese, cottage, creamed, large or small curd" becomes "CHEESE,COTTAGE,CREAMED,LRG".
#include <string>
#include <string_view>

namespace dietrix::tools {

constexpr size_t kFoodNameLength = 26;

// Parts separated by commas are kept in order; when the whole does not fit, common words are
// abbreviated the way food tables do (CKD, W/O, RTE ...), parenthesised remarks dropped, and the
// middle parts cut before the first part (the food) and a last part that tells raw or cooked.
std::string shortFoodName(std::string_view description);

}  // namespace dietrix::tools
