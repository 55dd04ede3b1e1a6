#include "sort/scope_foods.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "diet/data/food_decode.h"
#include "diet/data/units.h"
#include "sort/listing_format.h"

namespace dietrix::sort {

std::vector<ScopeFood> dataBaseFoods(const diet::FoodIndex& index) {
    // A byte per item number: cheaper to set and test than a bit, for a list of every food.
    std::vector<std::uint8_t> held(diet::kIndexCapacity, 0);
    for (int item : index.items) {
        if (item >= 0 && item < diet::kIndexCapacity) held[static_cast<size_t>(item)] = 1;
    }
    std::vector<ScopeFood> foods;
    foods.reserve(index.items.size());
    const int last = diet::largestItemNumber(index);
    for (int item = 1; item <= last; ++item) {
        if (held[static_cast<size_t>(item)] != 0) foods.push_back({item, 0});
    }
    return foods;
}

std::vector<ScopeFood> categoryFoods(const diet::CategoryTables& tables, int category) {
    std::vector<ScopeFood> foods;
    const int last =
        std::min<int>(diet::kMaxItemNumber, static_cast<int>(tables.categoryOfItem.size()) - 1);
    for (int item = 1; item <= last; ++item) {
        if (tables.categoryOfItem[item] == category) foods.push_back({item, 0});
    }
    return foods;
}

std::vector<ScopeFood> dietFoods(const diet::Diet& diet) {
    std::vector<ScopeFood> foods;
    for (int p = 1; p <= diet.count && p <= diet::kMostDietFoods; ++p) {
        foods.push_back({diet.foods[p].itemNumber, p});
    }
    return foods;
}

void scaleValues(FoodValues& food, const diet::SlotValues& decoded,
                 const std::array<float, diet::kExchangeGroups>& exchange, float scaleFactor) {
    food.values = decoded;
    for (int s = 0; s <= diet::kLastTotalSlot; ++s) {
        if (food.values[s] > 0) food.values[s] *= scaleFactor;
    }
    food.values[diet::kSlotCsi] = diet::foodCsi(food.values);
    for (int k = 0; k < diet::kExchangeGroups; ++k) food.exchange[k] = exchange[k] * scaleFactor;
}

namespace {

std::string portionTextOfCode(int portionCode, const std::vector<std::string>& portionNames) {
    std::string_view name = portionCode >= 0 && portionCode < static_cast<int>(portionNames.size())
                                ? std::string_view(portionNames[portionCode])
                                : std::string_view();
    return fitted(name.size() > 2 ? name.substr(2) : std::string_view(), diet::kPortionTextLength);
}

// Value word `slot` of a 160-byte record (low byte first).
std::int16_t wordAt(std::string_view record, int slot) {
    const auto lo = static_cast<unsigned char>(record[diet::kValuesOffset + 2 * slot]);
    const auto hi = static_cast<unsigned char>(record[diet::kValuesOffset + 2 * slot + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// The slots to decode: those asked for, and for the CSI the two it is made of.
std::vector<int> slotsToDecode(const ValueSlots& slots) {
    ValueSlots decode = slots;
    if (slots.test(diet::kSlotCsi)) {
        decode.set(diet::kSlotSaturatedFat);
        decode.set(diet::kSlotCholesterol);
    }
    std::vector<int> list;
    for (int s = 0; s < diet::kValueSlots; ++s) {
        if (decode.test(s)) list.push_back(s);
    }
    return list;
}

// The values of a food record as scaleValues gives them, for the slots of `decode` only.
void recordValues(FoodValues& food, std::string_view record, const std::vector<int>& decode,
                  bool withCsi, float scaleFactor) {
    food.values.fill(-1.0f);
    for (int s : decode) {
        float v = diet::decodeWord(wordAt(record, s));
        if (s <= diet::kLastTotalSlot && v > 0) v *= scaleFactor;
        food.values[s] = v;
    }
    if (withCsi) food.values[diet::kSlotCsi] = diet::foodCsi(food.values);
    for (int k = 0; k < diet::kExchangeGroups; ++k) {
        const auto b = static_cast<std::uint8_t>(record[diet::kExchangeByteOffsets[k]]);
        food.exchange[k] = diet::decodeExchangeByte(b) * scaleFactor;
    }
}

}  // namespace

FoodReader::FoodReader(const std::filesystem::path& dir, const diet::FoodIndex& index,
                       const diet::Diet& diet, const std::vector<std::string>& portionNames,
                       const ValueSlots& slots)
    : FoodReader(std::make_shared<diet::RecordFile>(dir, index), nullptr, index, diet, portionNames,
                 slots) {}

FoodReader::FoodReader(const diet::FoodDataBase& db, const diet::Diet& diet,
                       const std::vector<std::string>& portionNames, const ValueSlots& slots)
    : FoodReader(std::shared_ptr<diet::RecordFile>(db.foodFile, &diet::foodFileOf(db)),
                 db.foodBytes, db.index, diet, portionNames, slots) {}

FoodReader::FoodReader(std::shared_ptr<diet::RecordFile> file,
                       std::shared_ptr<const diet::RecordBytes> bytes, const diet::FoodIndex& index,
                       const diet::Diet& diet, const std::vector<std::string>& portionNames,
                       const ValueSlots& slots)
    : file_(std::move(file)),
      diet_(diet),
      portionNames_(portionNames),
      records_(diet::recordNumbers(index)),
      bytes_(bytes ? std::move(bytes)
                   : std::make_shared<const diet::RecordBytes>(file_->readAllRecords())),
      decode_(slotsToDecode(slots)),
      withCsi_(slots.test(diet::kSlotCsi)) {}

bool FoodReader::read(const ScopeFood& f, FoodValues& v) {
    const diet::DietFood* dietFood = f.dietPosition > 0 ? &diet_.foods[f.dietPosition] : nullptr;
    const int record = diet::recordOf(records_, f.itemNumber);
    if (record == 0 && dietFood == nullptr) return false;
    if (record > file_->recordCount()) file_->readRaw(record);  // the file is short: an error
    v.itemNumber = f.itemNumber;
    v.reference = f.dietPosition > 0 ? f.dietPosition : f.itemNumber;
    v.mealLetter = ' ';
    v.serving = 1;
    float scale = 1;
    if (dietFood != nullptr) {
        scale = dietFood->scaleFactor;
        v.mealLetter = static_cast<char>(dietFood->mealCode == 0 ? ' ' : dietFood->mealCode);
        v.serving = dietFood->serving;
        v.portionText = fitted(dietFood->portionText, diet::kPortionTextLength);
    }
    if (record != 0) {
        const std::string_view raw = bytes_->view().substr(
            static_cast<size_t>(record - 1) * diet::kRecordSize, diet::kRecordSize);
        v.name.assign(raw.substr(diet::kNameOffset, diet::kNameLength));
        if (dietFood == nullptr) {
            const float code = diet::decodeWord(wordAt(raw, diet::kSlotPortionCode));
            v.portionText =
                portionTextOfCode(diet::codeFromValue(code, diet::kPortionCodes), portionNames_);
        }
        recordValues(v, raw, decode_, withCsi_, scale);
    } else {
        v.name = fitted(dietFood->name, diet::kNameLength);
        scaleValues(v, dietFood->recordValues, dietFood->recordExchange, scale);
    }
    return true;
}

bool FoodReader::readKeyValues(const ScopeFood& f, FoodValues& v, int exchangeGroup) {
    if (f.dietPosition > 0) return read(f, v);
    const int record = diet::recordOf(records_, f.itemNumber);
    if (record == 0) return false;
    if (record > file_->recordCount()) file_->readRaw(record);  // the file is short: an error
    v.itemNumber = f.itemNumber;
    v.reference = f.itemNumber;
    const std::string_view raw = bytes_->view().substr(
        static_cast<size_t>(record - 1) * diet::kRecordSize, diet::kRecordSize);
    // Outside the diet the scale factor is 1.
    for (int s : decode_) v.values[s] = diet::decodeWord(wordAt(raw, s));
    if (withCsi_) v.values[diet::kSlotCsi] = diet::foodCsi(v.values);
    if (exchangeGroup >= 1 && exchangeGroup <= diet::kExchangeGroups) {
        const int k = exchangeGroup - 1;
        const auto b = static_cast<std::uint8_t>(raw[diet::kExchangeByteOffsets[k]]);
        v.exchange[k] = diet::decodeExchangeByte(b);
    }
    return true;
}

bool FoodReader::lists(const ScopeFood& f, bool& movesCursor) {
    const diet::DietFood* dietFood = f.dietPosition > 0 ? &diet_.foods[f.dietPosition] : nullptr;
    const int record = diet::recordOf(records_, f.itemNumber);
    if (record == 0 && dietFood == nullptr) return false;
    if (record > file_->recordCount()) file_->readRaw(record);  // the file is short: an error
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    std::string_view name;
    if (record != 0) {
        name = bytes_->view().substr(
            static_cast<size_t>(record - 1) * diet::kRecordSize + diet::kNameOffset,
            diet::kNameLength);
    } else {
        name = std::string_view(dietFood->name)
                   .substr(0, std::min<size_t>(dietFood->name.size(), diet::kNameLength));
    }
    if (std::any_of(name.begin(), name.end(), lineEnd) ||
        (dietFood != nullptr && lineEnd(static_cast<char>(dietFood->mealCode)))) {
        movesCursor = true;
    }
    return true;
}

std::vector<FoodValues> readFoodValues(const std::filesystem::path& dir,
                                       const diet::FoodIndex& index, const diet::Diet& diet,
                                       const std::vector<ScopeFood>& foods,
                                       const std::vector<std::string>& portionNames,
                                       const ValueSlots& slots) {
    FoodReader reader(dir, index, diet, portionNames, slots);
    std::vector<FoodValues> out;
    out.reserve(foods.size());
    for (const ScopeFood& f : foods) {
        if (!reader.read(f, out.emplace_back())) out.pop_back();
    }
    return out;
}

}  // namespace dietrix::sort
