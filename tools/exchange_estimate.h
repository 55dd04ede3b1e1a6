#pragma once
// Food exchange values estimated from a portion's protein, carbohydrate and fat by the food's
// USDA food group, after the classic exchange lists: milk 12 g carbohydrate and 8 g protein,
// vegetable 5 g carbohydrate and 2 g protein, fruit 15 g carbohydrate, bread (starch) 15 g
// carbohydrate and 3 g protein, lean meat 7 g protein and 3 g fat, fat 5 g fat.
#include <array>

namespace dietrix::tools {

// Exchange groups 1-6 (milk, vegetable, fruit, bread, meat, fat) at index 0-5. Missing
// macronutrients (negative) count as 0.
std::array<double, 6> estimateExchanges(int usdaGroup, double protein, double carbohydrate,
                                        double fat, double carbohydratePer100g);

}  // namespace dietrix::tools
