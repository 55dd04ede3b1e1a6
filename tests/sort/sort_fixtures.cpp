#include "tests/sort/sort_fixtures.h"

#include <fstream>

#include "common/text_items.h"
#include "diet/data/units.h"
#include "sort/sort_program.h"

namespace dietrix::sort::testing {

namespace fs = std::filesystem;

diet::FoodRecord makeFood(const std::string& name,
                          std::initializer_list<std::pair<int, double>> slots,
                          std::initializer_list<std::uint8_t> exchangeBytes) {
    diet::FoodRecord r;
    r.name = name;
    r.name.resize(diet::kNameLength, ' ');
    for (auto [slot, value] : slots) r.words[slot] = diet::encodeWord(value);
    int k = 0;
    for (std::uint8_t b : exchangeBytes) r.exchangeBytes[k++] = b;
    return r;
}

std::vector<std::pair<int, diet::FoodRecord>> fiveFoods() {
    return {
        {11, makeFood("FOOD A", {{0, 100}, {3, 200}, {4, 3}, {6, 2}, {8, 50}, {9, 1}, {62, 1}},
                      {36, 65})},
        {12, makeFood("FOOD B", {{0, 50}, {3, 0}, {4, 1}, {61, 1}, {62, 1}})},
        {13, makeFood("FOOD C", {{0, 100}, {3, 100}, {4, 3}, {62, 2}})},
        {14, makeFood("FOOD D", {{0, 100}, {3, 80}, {4, 2}, {62, 1}})},
        {15, makeFood("FOOD E", {{0, 100}, {3, -1}, {4, -1}, {8, -1}, {9, -1}, {62, 3}})},
    };
}

std::vector<std::pair<int, diet::FoodRecord>> numberedFoods(int count) {
    std::vector<std::pair<int, diet::FoodRecord>> foods;
    for (int i = 1; i <= count; ++i) {
        foods.push_back({i, makeFood("NUMBERED " + std::to_string(i),
                                     {{0, 100}, {3, 10}, {4, static_cast<double>(i)}, {62, 5}})});
    }
    return foods;
}

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

FixtureData::FixtureData(const std::vector<std::pair<int, diet::FoodRecord>>& foods,
                         std::initializer_list<std::pair<int, double>> allowances) {
    std::string records, index;
    for (const auto& [item, record] : foods) {
        records += diet::serialiseFoodRecord(record);
        index += std::to_string(item) + "\r\n";
    }
    writeFile(dir_.file("demovals"), records);
    writeFile(dir_.file("fd"), index);
    diet::AllowanceRecord set;
    set.name = "TEST ALLOWANCES";
    set.name.resize(diet::kNameLength, ' ');
    for (auto& w : set.words) w = diet::kNoDataWord;
    for (auto [slot, value] : allowances) set.words[slot] = diet::encodeWord(value);
    writeFile(dir_.file("rda3vals"), diet::serialiseAllowanceRecord(set));
}

void prepareSession(Session& session, int requestCode, char menuKey) {
    test::loadConfig(session, session.options.dataDir);
    diet::DietState& state = diet::dietState(session.area);
    state.requestCode = requestCode;
    state.menuKey = menuKey;
    TextItemReader menus = TextItemReader::open(fs::path(DIETRIX_SOURCE_DIR) / "data", "menus");
    for (auto& title : state.menus.entryTitles) title = menus.text();
    for (auto& title : state.menus.columnTitles) title = menus.text();
    diet::loadFoodDataAndAllowances(state, session.options.dataDir);
}

void addDietFood(Session& session, int item, float serving, char meal) {
    diet::DietState& state = diet::dietState(session.area);
    std::optional<diet::DecodedFood> food =
        diet::readFood(session.options.dataDir, state.foods.index, item);
    if (!food) throw std::runtime_error("fixture has no item " + std::to_string(item));
    diet::PortionChoice portion;
    portion.gramsPerUnit = food->portionWeight();
    portion.amount = serving;
    portion.portionText = diet::paddedPortionText(serving > 1 ? "SERVINGS" : "SERVING");
    portion.scaleFactor = serving;
    if (diet::addFood(state.diet, *food, portion, meal) != diet::DietError::None) {
        throw std::runtime_error("fixture food " + std::to_string(item) + " not added");
    }
    diet::recomputeTotals(state.diet);
    diet::showDietTotals(state);
}

SortRun::SortRun(const fs::path& dataDir, const std::string& keys)
    : terminal_(parseKeyScript(keys), nullptr, false),
      session_(terminal_, Options{dataDir, {}, "10-01-1990", false}, registry_) {}

bool SortRun::run() {
    try {
        std::string next = runSortProgram(session_);
        return next == "dqprog";
    } catch (const ScriptEnded&) {
        return false;
    }
}

}  // namespace dietrix::sort::testing
