#include "diet/meal_codes_line.h"

#include <string_view>

namespace dietrix::diet {

namespace {

constexpr std::string_view kMealLetters = "BMLADE";
constexpr int kLineColumn = 3;
// The letters are searched from this character of the line on, past "Optional Meal Codes:".
constexpr size_t kFirstMealCharacter = 20;

}  // namespace

void drawMealCodesLine(Ui& ui) {
    const std::string line =
        "Optional Meal Codes:  Breakfast  Morning  Lunch  Afternoon  Dinner  Evening";
    ui.setNormal();
    ui.printAt(line, 24, kLineColumn);
    for (char letter : kMealLetters) {
        size_t at = line.find(letter, kFirstMealCharacter - 1);
        if (at != std::string::npos) {
            ui.printAt(std::string(1, letter), 24, kLineColumn + static_cast<int>(at),
                       ui.brightAttribute());
        }
    }
}

bool isMealLetter(const Key& key) {
    return !key.extended() &&
           kMealLetters.find(static_cast<char>(upper(key.code))) != std::string_view::npos;
}

}  // namespace dietrix::diet
