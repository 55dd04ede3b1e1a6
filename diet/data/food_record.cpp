/*
 * Converts 160-byte records to and from structs, and the packed numbers in them to and from
 * floating-point values. Parsing checks the size, then copies fixed byte ranges; serialising
 * overwrites ranges of a zero-filled record with pieces of equal length, so the offsets hold. Both
 * record kinds share the name and value-word helpers and differ in how they hold bytes 0-3 and
 * 30-31. The structs keep the packed numbers raw: decoding and encoding are separate calls, and
 * encoding measures each candidate with the formula that decoding uses.
 */
#include "diet/data/food_record.h"

#include <cmath>
#include <stdexcept>

namespace dietrix::diet {

namespace {

// The parsers index fixed offsets without further checks, so this has to run first.
void requireRecordSize(std::string_view bytes) {
    if (bytes.size() != static_cast<size_t>(kRecordSize)) {
        throw std::invalid_argument("a record has " + std::to_string(kRecordSize) + " bytes, not " +
                                    std::to_string(bytes.size()));
    }
}

std::uint8_t byteAt(std::string_view bytes, int offset) {
    return static_cast<std::uint8_t>(bytes[static_cast<size_t>(offset)]);
}

// Exactly 26 bytes whatever the input: a name of another length would shift the value words behind
// it.
std::string paddedName(const std::string& name) {
    std::string out = name.substr(0, kNameLength);
    out.resize(kNameLength, ' ');
    return out;
}

constexpr double kPowersOfTen[] = {1, 10, 100, 1000};

// m x 10^e; a negative exponent divides by an exact power of ten, so that equal values such as
// 5 x 10^-1 and 50 x 10^-2 come out as the same double.
double scaled(int m, int e) {
    return e < 0 ? m / kPowersOfTen[-e] : m * kPowersOfTen[e];
}

// Largest mantissa a word can carry with exponent e: the 16-bit range cuts e = 3 to 2767 and
// e = -3 to 2768.
int maxMantissa(int e) {
    if (e == 3) return 2767;
    if (e == -3) return 2768;
    return 9999;
}

// A negative exponent subtracts m, moving the word away from zero: e = -2, m = 50 gives -20050,
// which decodeWord splits back into -2 and 50.
std::int16_t wordFor(int e, int m) {
    return static_cast<std::int16_t>(e < 0 ? 10000 * e - m : 10000 * e + m);
}

}  // namespace

std::array<std::int16_t, kValueSlots> wordsFromValueString(std::string_view vs) {
    if (vs.size() != static_cast<size_t>(kValueStringSize)) {
        throw std::invalid_argument("a value string has 128 bytes, not " +
                                    std::to_string(vs.size()));
    }
    std::array<std::int16_t, kValueSlots> words{};
    for (int s = 0; s < kValueSlots; ++s) {
        // Assembled by shifts, so the byte order of the host does not matter: bytes 00 7D give
        // 0x7D00, which is 32000.
        unsigned lo = byteAt(vs, 2 * s), hi = byteAt(vs, 2 * s + 1);
        words[s] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return words;
}

std::string valueStringFromWords(const std::array<std::int16_t, kValueSlots>& words) {
    std::string vs(kValueStringSize, '\0');
    for (int s = 0; s < kValueSlots; ++s) {
        auto u = static_cast<std::uint16_t>(words[s]);
        vs[2 * s] = static_cast<char>(u & 0xFF);
        vs[2 * s + 1] = static_cast<char>(u >> 8);
    }
    return vs;
}

FoodRecord parseFoodRecord(std::string_view bytes) {
    requireRecordSize(bytes);
    FoodRecord r;
    for (int k = 0; k < kExchangeGroups; ++k)
        r.exchangeBytes[k] = byteAt(bytes, kExchangeByteOffsets[k]);
    r.name = std::string(bytes.substr(kNameOffset, kNameLength));
    r.words = wordsFromValueString(bytes.substr(kValuesOffset, kValueStringSize));
    return r;
}

std::string serialiseFoodRecord(const FoodRecord& r) {
    std::string out(kRecordSize, '\0');
    for (int k = 0; k < kExchangeGroups; ++k) {
        out[kExchangeByteOffsets[k]] = static_cast<char>(r.exchangeBytes[k]);
    }
    out.replace(kNameOffset, kNameLength, paddedName(r.name));
    out.replace(kValuesOffset, kValueStringSize, valueStringFromWords(r.words));
    return out;
}

AllowanceRecord parseAllowanceRecord(std::string_view bytes) {
    requireRecordSize(bytes);
    AllowanceRecord r;
    for (int k = 0; k < 4; ++k) r.head[k] = byteAt(bytes, k);
    r.name = std::string(bytes.substr(kNameOffset, kNameLength));
    r.spare = {byteAt(bytes, 30), byteAt(bytes, 31)};
    r.words = wordsFromValueString(bytes.substr(kValuesOffset, kValueStringSize));
    return r;
}

std::string serialiseAllowanceRecord(const AllowanceRecord& r) {
    std::string out(kRecordSize, '\0');
    for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(r.head[k]);
    out.replace(kNameOffset, kNameLength, paddedName(r.name));
    out[30] = static_cast<char>(r.spare[0]);
    out[31] = static_cast<char>(r.spare[1]);
    out.replace(kValuesOffset, kValueStringSize, valueStringFromWords(r.words));
    return out;
}

bool isNoDataWord(std::int16_t w) {
    return w == kNoDataWord || w == kBlankWord;
}

float decodeWord(std::int16_t w) {
    if (isNoDataWord(w)) return -1.0f;
    // A 16-bit word keeps e within -3 to 3, the range of the power table.
    int e = w / 10000;  // C++ division truncates toward zero
    int m = std::abs(w - 10000 * e);
    return static_cast<float>(scaled(m, e));
}

std::int16_t encodeWord(double v) {
    // Written as a negation so that NaN, which fails the comparison, ends here too.
    if (!(v >= 0)) return kNoDataWord;
    // Try the rounded mantissa and its neighbours at every exponent and keep the nearest value.
    // On a tie the exponent nearest 0 wins, so that 50 is stored as 50 and not as 5000 x 10^-2.
    // The neighbours matter when the rounded word is 32000, which has no other form.
    std::int16_t best = 32767;
    // The starting word 32767 is 2767 x 10^3; no candidate comes nearer to a larger v, so it stays
    // the answer there.
    double bestError = std::fabs(2767000.0 - v);
    for (int e : {0, -1, 1, -2, 2, -3, 3}) {
        double base = std::round(e < 0 ? v * kPowersOfTen[-e] : v / kPowersOfTen[e]);
        for (double candidate : {base, base - 1, base + 1}) {
            // Has to precede the cast, as a large v gives candidates that no int can hold.
            if (candidate < 0 || candidate > maxMantissa(e)) continue;
            int m = static_cast<int>(candidate);
            std::int16_t w = wordFor(e, m);
            if (w == kBlankWord) w = -kBlankWord;  // -8224 also stands for 8224 (e = 0)
            // For v = 2000000 the rounded word is 32000; 1999 x 10^3 and 2001 x 10^3 are equally
            // far, and the one tried first gives 31999.
            if (isNoDataWord(w)) continue;
            double error = std::fabs(scaled(m, e) - v);
            if (error < bestError) {
                best = w;
                bestError = error;
            }
        }
    }
    return best;
}

float decodeExchangeByte(std::uint8_t b) {
    // The quotient is 0-63, so the largest byte, 255, stands for 63 x 1000 / 64 = 984.375.
    return static_cast<float>((b / 4) * kPowersOfTen[b % 4] / 64.0);
}

std::uint8_t encodeExchangeByte(double v) {
    if (!(v >= 0)) return 0;
    int best = 0;
    double bestError = std::fabs(v);
    for (int b = 1; b < 256; ++b) {
        double error = std::fabs((b / 4) * kPowersOfTen[b % 4] / 64.0 - v);
        // Strictly nearer, so the lowest byte keeps a tie: 10/64 is both byte 5 (1 x 10) and byte
        // 40 (10 x 1), and 5 is returned.
        if (error < bestError) {
            best = b;
            bestError = error;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace dietrix::diet
