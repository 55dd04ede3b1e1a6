// The USDA food group of a food from its NDB number or, for the numbers added later outside the
// group ranges, from the first word of its name.
#include <cctype>
#include <string_view>
#include <utility>

#include "tools/usda_readers.h"

namespace dietrix::tools {

namespace {

// NDB number prefixes that are not groups of their own but hold foods of one group.
constexpr std::pair<int, int> kPrefixGroups[] = {{23, 13}, {27, 6}, {31, 11}};

// First words of names, upper-cased, and the group they belong to.
constexpr std::pair<std::string_view, int> kNameGroups[] = {
    {"BABYFOOD", 3},
    {"INFANT FORMULA", 3},
    {"CHEESE", 1},
    {"MILK", 1},
    {"YOGURT", 1},
    {"EGG", 1},
    {"CREAM", 1},
    {"BUTTER", 4},
    {"OIL", 4},
    {"MARGARINE", 4},
    {"SALAD DRESSING", 4},
    {"SHORTENING", 4},
    {"CHICKEN", 5},
    {"TURKEY", 5},
    {"DUCK", 5},
    {"SOUP", 6},
    {"SAUCE", 6},
    {"GRAVY", 6},
    {"BOLOGNA", 7},
    {"FRANKFURTER", 7},
    {"SAUSAGE", 7},
    {"HAM", 7},
    {"CEREALS", 8},
    {"APPLE", 9},
    {"PORK", 10},
    {"BEEF", 13},
    {"BEVERAGES", 14},
    {"ALCOHOLIC", 14},
    {"COCKTAIL", 14},
    {"DRINK", 14},
    {"FISH", 15},
    {"CRUSTACEANS", 15},
    {"MOLLUSKS", 15},
    {"FROG", 15},
    {"BEAN", 16},
    {"BEANS", 16},
    {"TOFU", 16},
    {"LAMB", 17},
    {"VEAL", 17},
    {"GAME", 17},
    {"TURTLE", 17},
    {"BREAD", 18},
    {"CAKE", 18},
    {"COOKIES", 18},
    {"CRACKERS", 18},
    {"PIE", 18},
    {"CANDIES", 19},
    {"SYRUP", 19},
    {"SYRUPS", 19},
    {"SUGAR", 19},
    {"SWEETENERS", 19},
    {"JELLIES", 19},
    {"PUDDINGS", 19},
    {"PIE FILLINGS", 19},
    {"GELATIN", 19},
    {"RICE", 20},
    {"PASTA", 20},
    {"FLOUR", 20},
    {"VITAL WHEAT", 20},
    {"AMARANTH", 20},
    {"SNACKS", 25},
    {"CELERY", 11},
    {"POLYDEXTROSE", 19},
    {"FRUIT", 9},
    {"MAYONNAISE", 4},
    {"PEANUT BUTTER", 12},
    {"FROZEN YOGURTS", 19},
    {"FROZEN NOVELTIES", 19},
    {"WHIPPED TOPPING", 1},
    {"DESSERT TOPPING", 1},
    {"ORANGE JUICE", 9},
    {"CRANBERRY JUICE", 9},
    {"CHEWING GUM", 19},
    {"PRETZELS", 25},
    {"VERMICELLI", 20},
    {"NOODLES", 20},
    {"RADISHES", 11},
    {"CABBAGE", 11},
    {"EGGPLANT", 11},
    {"TOMATO", 11},
    {"TOMATOES", 11},
    {"SAUERKRAUT", 11},
    {"TURNIP", 11},
    {"PALM HEARTS", 11},
    {"QUAIL", 5},
    {"PHEASANT", 5},
    {"DOVE", 5},
    {"EGGS", 1},
    {"SOYBEAN", 16},
    {"SOY", 16},
    {"COFFEE", 14},
    {"TEA", 14},
    {"PAPAD", 16},
    {"PECTIN", 19},
    {"VEGETABLE OIL", 4},
    {"CORN", 11},
    {"POTATOES", 11},
    {"VEGETABLES", 11},
    {"BAKED BEANS", 16},
    {"ROLLS", 18},
    {"MILLET", 20},
    {"JELLYFISH", 15},
    {"POPCORN", 25},
    {"CEREAL", 8},
    {"GRANOLA BAR", 25},
    {"BREAKFAST BAR", 25},
    {"BREAKFAST BARS", 25},
    {"JAMS", 19},
    {"YEAST EXTRACT", 2},
    {"CREAMY DRESSING", 4},
    {"IMITATION CHEESE", 1},
    {"WHIPPED CREAM", 1},
    {"FLUID REPLACEMENT", 14},
    {"ICE CREAMS", 19},
    {"WATER", 14},
    {"CARBONATED", 14},
    {"ENERGY DRINK", 14},
};

// Words anywhere in a name that say more than its first word.
constexpr std::pair<std::string_view, int> kNameWordGroups[] = {
    {"MEATLESS", 16}, {"VEGETARIAN", 16}, {"BEVERAGE", 14}, {"DRINK", 14}, {"JUICE", 9},
};

bool knownGroup(int g) {
    return (g >= 1 && g <= 22) || g == 25 || g == 35 || g == 36;
}

}  // namespace

int usdaFoodGroup(const std::string& ndb, const std::string& name) {
    if (ndb.size() >= 2 && std::isdigit(static_cast<unsigned char>(ndb[0])) &&
        std::isdigit(static_cast<unsigned char>(ndb[1]))) {
        // SR Legacy writes four-digit numbers for groups 1-9 ("1001").
        int prefix = ndb.size() == 4 ? ndb[0] - '0' : (ndb[0] - '0') * 10 + (ndb[1] - '0');
        if (knownGroup(prefix)) return prefix;
        for (auto [p, g] : kPrefixGroups) {
            if (p == prefix) return g;
        }
    }
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int best = 0;
    size_t bestLength = 0;
    for (auto [word, g] : kNameGroups) {
        if (upper.compare(0, word.size(), word) == 0 && word.size() > bestLength) {
            size_t n = word.size();
            bool wordEnds =
                upper.size() == n || !std::isalpha(static_cast<unsigned char>(upper[n]));
            if (wordEnds) {
                best = g;
                bestLength = n;
            }
        }
    }
    if (best != 0) return best;
    for (auto [word, g] : kNameWordGroups) {
        if (upper.find(word) != std::string::npos) return g;
    }
    return 0;
}

}  // namespace dietrix::tools
