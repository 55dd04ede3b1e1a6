#include "tools/usda_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "diet/data/food_index.h"
#include "tools/exchange_estimate.h"
#include "tools/food_names.h"
#include "tools/portion_choice.h"
#include "tools/staple_foods.h"

namespace dietrix::tools {

namespace {

constexpr int kSourceSr24 = 1;
constexpr int kSourceSrLegacy = 2;
constexpr int kSourceIfct = 3;
// Of the foods imported, this share (per cent) is kept for brand-name and restaurant foods.
constexpr int kBrandSharePercent = 10;

struct Candidate {
    const TableFood* food;
    std::string shortName;
    bool brand;
    double score = 0;
};

// How common a food is, lower first: short, simple descriptions, many household measures and
// a full analysis mark common foods, and the everyday staples come before all others ("Milk, whole"
// has five measures and some fifty nutrients; the twelfth cut of beef or a rare game meat has a
// long description and few of either).
double commonness(const TableFood& f) {
    double commas = static_cast<double>(std::count(f.name.begin(), f.name.end(), ','));
    double measures = static_cast<double>(std::min<size_t>(f.measures.size(), 6));
    int known = 0;
    for (int s = 3; s <= 60; ++s) known += f.per100g[s] >= 0 ? 1 : 0;
    double staple = isStapleFood(f.name) ? 100 : 0;
    return commas + static_cast<double>(f.name.size()) / 30 - measures / 2 - known / 15.0 - staple;
}

bool simplerFirst(const Candidate& a, const Candidate& b) {
    if (a.score != b.score) return a.score < b.score;
    return a.food->ndb < b.food->ndb;
}

// How much room a food group gets for an everyday practice, against the others: baby foods, game
// and the traditional Alaska Native foods are few of the foods clients eat.
double relevance(int usdaGroup) {
    switch (usdaGroup) {
        case 3:
            return 0.5;
        case 17:
            return 0.6;
        case 35:
            return 0.2;
        default:
            return 1;
    }
}

// Shares `budget` among the groups in proportion to the square root of what each offers (so
// that small groups are all in and large ones are not crowded out) times their relevance, no
// group above its offer.
std::map<int, int> shares(const std::map<int, std::vector<Candidate>>& groups, int budget) {
    std::map<int, int> quota;
    std::set<int> open;
    for (const auto& [g, list] : groups) {
        quota[g] = 0;
        if (!list.empty()) open.insert(g);
    }
    int left = budget;
    while (left > 0 && !open.empty()) {
        double weights = 0;
        for (int g : open)
            weights += relevance(g) * std::sqrt(static_cast<double>(groups.at(g).size()));
        int handed = 0;
        std::set<int> full;
        for (int g : open) {
            double w = relevance(g) * std::sqrt(static_cast<double>(groups.at(g).size()));
            int want = std::max(1, static_cast<int>(std::floor(left * w / weights)));
            int room = static_cast<int>(groups.at(g).size()) - quota[g];
            int give = std::min({want, room, left - handed});
            quota[g] += give;
            handed += give;
            if (quota[g] >= static_cast<int>(groups.at(g).size())) full.insert(g);
            if (handed >= left) break;
        }
        for (int g : full) open.erase(g);
        if (handed == 0) break;
        left -= handed;
    }
    return quota;
}

// Takes the simplest foods of every group up to its share, skipping names already taken (two
// foods under one name could not be told apart on the screen).
std::vector<Candidate> choose(std::map<int, std::vector<Candidate>>& groups, int budget,
                              std::set<std::string>& names) {
    for (auto& [g, list] : groups) std::sort(list.begin(), list.end(), simplerFirst);
    // Duplicate names do not count towards what a group offers.
    for (auto& [g, list] : groups) {
        std::vector<Candidate> unique;
        std::set<std::string> seen;
        for (auto& c : list) {
            if (!names.count(c.shortName) && seen.insert(c.shortName).second) unique.push_back(c);
        }
        list = unique;
    }
    std::map<int, int> quota = shares(groups, budget);
    std::vector<Candidate> out;
    for (auto& [g, list] : groups) {
        for (int k = 0; k < quota[g]; ++k) {
            names.insert(list[static_cast<size_t>(k)].shortName);
            out.push_back(list[static_cast<size_t>(k)]);
        }
    }
    return out;
}

double scaled(double per100g, double grams) {
    return per100g < 0 ? -1 : per100g * grams / 100;
}

FoodRow rowOf(const TableFood& f, const std::string& name, const Portion& portion, int source) {
    FoodRow row;
    row.record.name = name;
    row.record.name.resize(diet::kNameLength, ' ');
    row.record.words[diet::kSlotWeight] = diet::encodeWord(portion.grams);
    for (int s = 1; s < diet::kSlotPortionCode; ++s) {
        row.record.words[s] = diet::encodeWord(scaled(f.per100g[s], portion.grams));
    }
    row.record.words[2] = diet::kNoDataWord;  // cost: not in the table
    row.record.words[diet::kSlotPortionCode] = diet::encodeWord(portion.code);
    row.record.words[diet::kSlotCategory] = diet::encodeWord(categoryOfGroup(f.group));
    row.record.words[diet::kSlotSource] = diet::encodeWord(source);
    std::array<double, 6> x = estimateExchanges(f.group, scaled(f.per100g[4], portion.grams),
                                                scaled(f.per100g[5], portion.grams),
                                                scaled(f.per100g[6], portion.grams), f.per100g[5]);
    for (int g = 0; g < 6; ++g) row.record.exchangeBytes[g] = diet::encodeExchangeByte(x[g]);
    return row;
}

}  // namespace

bool isBrandOrRestaurant(const TableFood& food) {
    if (food.group == 21 || food.group == 36) return true;
    bool anyLower = std::any_of(food.name.begin(), food.name.end(),
                                [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    if (!anyLower) return false;
    std::string word;
    auto brandWord = [&]() {
        int letters = 0;
        for (char c : word) {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                if (std::islower(static_cast<unsigned char>(c))) return false;
                ++letters;
            }
        }
        return letters >= 3;
    };
    for (char c : food.name + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '&') {
            word += c;
        } else {
            if (brandWord()) return true;
            word.clear();
        }
    }
    return false;
}

int categoryOfGroup(int g) {
    if (g >= 1 && g <= 22) return g;
    if (g == 25) return 23;
    if (g == 35) return 24;
    if (g == 36) return 25;
    return 0;
}

ImportResult importFoods(std::vector<TableFood> foods, const ImportOptions& options) {
    ImportResult result;
    result.offered = static_cast<int>(foods.size());
    std::vector<std::pair<int, const TableFood*>> kept;
    std::map<int, std::vector<Candidate>> generic, brand;
    size_t genericOffered = 0, brandOffered = 0;
    int nextItem = options.firstItem;
    for (const TableFood& f : foods) {
        // A food without a name or without a single value (a placeholder) is not taken.
        if (f.name.empty() ||
            std::none_of(f.per100g.begin() + 1, f.per100g.end(), [](double v) { return v >= 0; }))
            continue;
        if (auto it = options.keptItems.find(f.ndb); it != options.keptItems.end()) {
            kept.emplace_back(it->second, &f);
            nextItem = std::max(nextItem, it->second + 1);
            continue;
        }
        Candidate c{&f, shortFoodName(f.name), isBrandOrRestaurant(f), commonness(f)};
        if (c.shortName.empty()) continue;
        (c.brand ? brand : generic)[f.group].push_back(c);
        ++(c.brand ? brandOffered : genericOffered);
    }
    std::sort(kept.begin(), kept.end());
    result.kept = static_cast<int>(kept.size());

    // The foods without an item number: all of them, or with a limit the most common ones of every
    // group (generic foods first, a tenth for brand-name and restaurant foods).
    std::vector<Candidate> chosenGeneric, chosenBrand;
    const int room = diet::kMaxItemNumber - nextItem + 1;
    int budget = options.maxFoods > 0 ? options.maxFoods - static_cast<int>(kept.size()) : room;
    budget = std::max(0, std::min(budget, room));
    if (static_cast<size_t>(budget) >= genericOffered + brandOffered) {
        for (auto& [g, list] : generic)
            chosenGeneric.insert(chosenGeneric.end(), list.begin(), list.end());
        for (auto& [g, list] : brand)
            chosenBrand.insert(chosenBrand.end(), list.begin(), list.end());
    } else {
        int brandBudget = budget * kBrandSharePercent / 100;
        int genericBudget = budget - brandBudget;
        if (genericOffered < static_cast<size_t>(genericBudget)) {
            genericBudget = static_cast<int>(genericOffered);
        }
        std::set<std::string> names;
        chosenGeneric = choose(generic, genericBudget, names);
        // Brand foods fill whatever the generic ones left.
        chosenBrand = choose(brand, budget - static_cast<int>(chosenGeneric.size()), names);
        if (chosenBrand.size() < static_cast<size_t>(budget) - chosenGeneric.size()) {
            // Too few brand foods: more generic ones take their places.
            int more = budget - static_cast<int>(chosenGeneric.size() + chosenBrand.size());
            std::vector<Candidate> extra = choose(generic, more, names);
            chosenGeneric.insert(chosenGeneric.end(), extra.begin(), extra.end());
        }
    }
    // Foods of no known group ("Other Foods", category 0) come after the groups.
    auto byCategory = [](const Candidate& a, const Candidate& b) {
        int ca = categoryOfGroup(a.food->group), cb = categoryOfGroup(b.food->group);
        if (ca == 0) ca = 99;
        if (cb == 0) cb = 99;
        return ca != cb ? ca < cb : a.food->ndb < b.food->ndb;
    };
    std::sort(chosenGeneric.begin(), chosenGeneric.end(), byCategory);
    std::sort(chosenBrand.begin(), chosenBrand.end(), byCategory);

    // Every food in item order; names are made for all together so that none is twice, and a
    // food with a lower item number keeps the plainer name.
    std::vector<std::pair<int, const TableFood*>> ordered = kept;
    int item = nextItem;
    for (const Candidate& c : chosenGeneric) ordered.emplace_back(item++, c.food);
    for (const Candidate& c : chosenBrand) ordered.emplace_back(item++, c.food);
    std::vector<std::string> descriptions;
    for (const auto& [n, f] : ordered) descriptions.push_back(f->name);
    std::vector<std::string> names = uniqueFoodNames(descriptions);

    int source = options.release == TableRelease::Sr24Xml          ? kSourceSr24
                 : options.release == TableRelease::SrLegacyAbbrev ? kSourceSrLegacy
                                                                   : kSourceIfct;
    for (size_t k = 0; k < ordered.size(); ++k) {
        const TableFood& f = *ordered[k].second;
        const Portion portion = naturalPortion(f);
        FoodRow row = rowOf(f, names[k], portion, source);
        row.item = ordered[k].first;
        ++result.portionCodes[static_cast<size_t>(portion.code)];
        result.foods.push_back(std::move(row));
        result.provenance.push_back({f.ndb, f.name, f.measures});
        if (!isBrandOrRestaurant(f)) ++result.generic;
    }

    const char* release =
        options.release == TableRelease::Sr24Xml
            ? "USDA National Nutrient Database for Standard Reference, Release 24 (2011), per-food "
              "files, public domain"
        : options.release == TableRelease::SrLegacyAbbrev
            ? "USDA SR Legacy (2018), ABBREV.txt with WEIGHT.txt, public domain"
            : "Indian Food Composition Tables 2017 (National Institute of Nutrition, Hyderabad), "
              "per 100 g edible portion";
    result.comment = {
        std::string("Foods from the ") + release + ".",
        "Imported by dietrix-data: " + std::to_string(result.foods.size()) + " of " +
            std::to_string(result.offered) + " foods, " + std::to_string(result.generic) +
            " generic, the others brand-name and restaurant foods.",
        "Foods keep the item numbers an earlier import gave them (the descriptions file names "
        "them); new foods follow, generic foods first.",
        "Values are for the portion in slot 0 (grams) of the portion code in slot 61; - is no "
        "data.",
        "Exchange values are estimates from protein, carbohydrate and fat by food group.",
    };
    return result;
}

std::string foodSourceText(const ImportResult& result, const ColumnLabels& labels) {
    return writeFoodSource(result.foods, labels, result.comment);
}

}  // namespace dietrix::tools
