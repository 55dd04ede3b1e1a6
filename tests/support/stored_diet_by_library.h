#pragma once
// The stored diet file's text made the way the saves made it before: a JSON document of
// initializer lists, which copies every list it holds once more, dumped. The tests and the fuzz
// target compare it with the saves' text byte for byte.
#include <nlohmann/json.hpp>
#include <string>

#include "common/cp437_text.h"
#include "diet/data/stored_diet.h"
#include "diet/data/stored_diet_fields.h"

namespace dietrix::diet::testing {

inline std::string serialiseStoredDietByLibrary(const StoredDiet& d) {
    using nlohmann::json;
    const auto floats = [](const std::vector<float>& v) {
        json a = json::array();
        for (float f : v) a.push_back(static_cast<double>(f));
        return a;
    };
    json foods = json::array();
    for (const StoredFood& f : d.foods) {
        foods.push_back(json{
            {"item", f.itemNumber},
            {"name", cp437TextToUtf8(f.name)},
            {"meal", mealText(f.mealCode)},
            {"serving", static_cast<double>(f.serving)},
            {"portion_text", cp437TextToUtf8(f.portionText)},
            {"unit", cp437TextToUtf8(f.unit)},
            {"amount_entered", static_cast<double>(f.amountEntered)},
            {"gram_weight", static_cast<double>(f.gramWeight)},
            {"scale_factor", static_cast<double>(f.scaleFactor)},
            {"multiplied_by", floats(f.multipliedBy)},
        });
        if (!f.measureName.empty()) {
            foods.back()["measure"] = {{"name", cp437TextToUtf8(f.measureName)},
                                       {"grams", static_cast<double>(f.measureGrams)}};
        }
    }
    json comments = json::array();
    for (const std::string& line : d.comments) comments.push_back(cp437TextToUtf8(line));
    json values = json::array();
    for (float v : d.allowances.values) values.push_back(static_cast<double>(v));
    json doc = {
        {"format", kStoredDietFormat},
        {"version", d.version},
        {"name", cp437TextToUtf8(d.name)},
        {"saved", d.savedAt},
        {"kind", d.kind == StoredKind::Diet ? "diet" : "recipe"},
        {"servings", d.servings},
        {"entries_basis", basisText(d.basis)},
        {"foods", foods},
        {"totals_multiplied_by", floats(d.totalsMultipliedBy)},
        {"comments", comments},
        {"allowances",
         {{"title", cp437TextToUtf8(d.allowances.title)},
          {"name", cp437TextToUtf8(d.allowances.name)},
          {"record", d.allowances.recordNumber},
          {"values", values}}},
    };
    if (d.client.linked()) {
        doc["client"] = {{"number", d.client.number},
                         {"name", cp437TextToUtf8(d.client.name)},
                         {"starting_date", cp437TextToUtf8(d.client.startingDate)}};
    }
    return doc.dump(1, '\t') + "\n";
}

}  // namespace dietrix::diet::testing
