// Food and allowance records: parse, decode every word and exchange byte, write back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "diet/data/food_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix::diet;
    if (size != static_cast<size_t>(kRecordSize)) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FoodRecord food = parseFoodRecord(bytes);
    for (auto w : food.words) (void)decodeWord(w);
    for (auto b : food.exchangeBytes) (void)decodeExchangeByte(b);
    if (serialiseFoodRecord(food) != bytes) std::abort();  // a record reads and writes back whole
    AllowanceRecord rda = parseAllowanceRecord(bytes);
    if (serialiseAllowanceRecord(rda) != bytes) std::abort();
    return 0;
}
