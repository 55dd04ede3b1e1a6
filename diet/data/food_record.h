#pragma once
// The 160-byte records of the food file and the allowance file, and the encoding of their value
// words and exchange bytes. Both files share the layout of the 64 value words at offset 32.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dietrix::diet {

constexpr int kRecordSize = 160;
constexpr int kValueSlots = 64;  // value slots 0-63
constexpr int kNameLength = 26;
constexpr int kExchangeGroups = 6;
constexpr int kNameOffset = 4;
constexpr int kValuesOffset = 32;
constexpr int kValueStringSize = 2 * kValueSlots;  // 128 bytes of words, low byte first

// Words meaning "no data": 32000, and 8224 (two blank characters, a field never filled in).
constexpr std::int16_t kNoDataWord = 32000;
constexpr std::int16_t kBlankWord = 8224;

// Value slots with a fixed meaning in the records.
constexpr int kSlotWeight = 0;
constexpr int kSlotPortionCode = 61;
constexpr int kSlotCategory = 62;
constexpr int kSlotSource = 63;

// File offsets of exchange bytes b1-b6, one byte per exchange group 1-6.
constexpr std::array<int, kExchangeGroups> kExchangeByteOffsets = {0, 1, 2, 3, 30, 31};

struct FoodRecord {
    std::array<std::uint8_t, kExchangeGroups> exchangeBytes{};  // b1-b6, groups 1-6
    std::string name = std::string(kNameLength, ' ');           // 26 bytes as stored, blank padded
    std::array<std::int16_t, kValueSlots> words{};              // by value slot
};

// An allowance record: bytes 0-3 and 30-31 carry nothing the programs use; they are kept so that a
// record written back is byte-identical.
struct AllowanceRecord {
    std::array<std::uint8_t, 4> head{};
    std::string name = std::string(kNameLength, ' ');
    std::array<std::uint8_t, 2> spare{' ', ' '};
    std::array<std::int16_t, kValueSlots> words{};
};

// `bytes` must hold exactly kRecordSize bytes (std::invalid_argument otherwise).
FoodRecord parseFoodRecord(std::string_view bytes);
std::string serialiseFoodRecord(const FoodRecord& record);  // 160 bytes; name cut/padded to 26
AllowanceRecord parseAllowanceRecord(std::string_view bytes);
std::string serialiseAllowanceRecord(const AllowanceRecord& record);

// The 64 words of a 128-byte value string (signed 16-bit, low byte first) and back.
std::array<std::int16_t, kValueSlots> wordsFromValueString(std::string_view valueString);
std::string valueStringFromWords(const std::array<std::int16_t, kValueSlots>& words);

// A word stands for m x 10^e with e = w / 10000 (truncated toward zero) and m = |w - 10000 e|;
// 32000 and 8224 mean no data and decode to -1.
float decodeWord(std::int16_t w);
bool isNoDataWord(std::int16_t w);

// The word whose value is nearest to v, keeping the most significant digits: values 0-9999 with
// at most four digits are stored exactly (8224 as -8224). Negative or NaN values (no data) give
// 32000; values above the largest word (2767000) give 32767. Never returns 32000 or 8224 for a
// value of 0 or more.
std::int16_t encodeWord(double v);

// An exchange byte b stands for (b / 4, truncated) x 10^(b mod 4) / 64.
float decodeExchangeByte(std::uint8_t b);
// The byte whose value is nearest to v (the smallest such byte); negative or NaN values give 0.
std::uint8_t encodeExchangeByte(double v);

}  // namespace dietrix::diet
