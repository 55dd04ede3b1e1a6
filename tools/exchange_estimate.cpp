#include "tools/exchange_estimate.h"

#include <algorithm>

namespace dietrix::tools {

namespace {

enum Group { kMilk = 0, kVegetable = 1, kFruit = 2, kBread = 3, kMeat = 4, kFat = 5 };

// Which exchange list the carbohydrate of a food counts towards.
Group carbohydrateList(int usdaGroup, double carbohydratePer100g) {
    switch (usdaGroup) {
        case 1:
            return kMilk;  // dairy: milk and yoghurt; cheese has hardly any carbohydrate
        case 9:
            return kFruit;  // fruits and juices
        case 11:            // vegetables; the starchy ones (potatoes, corn, peas) are breads
            return carbohydratePer100g >= 12 ? kBread : kVegetable;
        default:
            return kBread;
    }
}

}  // namespace

std::array<double, 6> estimateExchanges(int usdaGroup, double protein, double carbohydrate,
                                        double fat, double carbohydratePer100g) {
    protein = std::max(protein, 0.0);
    carbohydrate = std::max(carbohydrate, 0.0);
    fat = std::max(fat, 0.0);
    std::array<double, 6> x{};
    // Carbohydrate first, with the protein that list carries; what protein is left is meat, and
    // the fat beyond what lean meat carries is fat exchanges.
    Group list = carbohydrateList(usdaGroup, carbohydratePer100g);
    constexpr double kCarbs[] = {12, 5, 15, 15};
    constexpr double kProtein[] = {8, 2, 0, 3};
    double n = carbohydrate / kCarbs[list];
    // A trace of carbohydrate (meat, oil) is no exchange.
    if (carbohydrate < 2) n = 0;
    x[list] = n;
    double proteinLeft = protein - n * kProtein[list];
    double meat = proteinLeft >= 2 ? proteinLeft / 7 : 0;
    x[kMeat] = meat;
    double fatLeft = fat - meat * 3;
    x[kFat] = fatLeft >= 1.5 ? fatLeft / 5 : 0;
    return x;
}

}  // namespace dietrix::tools
