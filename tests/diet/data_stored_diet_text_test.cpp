// The stored diet file's text as the saves write it and the loads read it: the same bytes as the
// document the saves built before gave, the same diets and reasons through the library's SAX
// interface as through its document, the file of a name found as before, and the saved mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "diet/data/json_values.h"
#include "diet/data/stored_diet.h"
#include "tests/diet/data_fixtures.h"
#include "tests/support/stored_diet_by_library.h"

namespace dietrix::diet {
namespace {

using testing::serialiseStoredDietByLibrary;
using testing::TempDataDir;

// The weights follow from the serving: 244 g for each one, and a scale factor of those grams over
// 100. A serving of 2 gives 488 g and 4.88, and one of 0.5 gives 122 g and 1.22. The amount
// entered equals the serving, so a test that needs the two to differ must set one itself.
StoredFood food(int item, const char* name, float serving) {
    StoredFood f;
    f.itemNumber = item;
    f.name = name;
    f.mealCode = 'B';
    f.serving = serving;
    f.portionText = "CUPS";
    f.unit = "CUP";
    f.amountEntered = serving;
    f.gramWeight = serving * 244;
    f.scaleFactor = serving * 2.44f;
    return f;
}

// A diet of three foods, one in a household measure, with factors, comments and a client.
StoredDiet sampleDiet() {
    StoredDiet d;
    d.name = "Mary B. 3-day";
    d.savedAt = "1990-10-01T12:00:00";
    d.basis = EntriesBasis::DietAnalysis;
    d.foods = {food(101, "APPLE,RAW", 2), food(1891, "MILK \"WHOLE\"", 0.5f), food(7, "RICE", 3)};
    // One food without a meal and one with a household measure, so that the sample takes both
    // forms of these members through the writing and the reading.
    d.foods[1].mealCode = kNoMealCode;
    d.foods[2].measureName = "cup, cooked";
    d.foods[2].measureGrams = 158;
    // A third has no exact binary form, so its written digits show any difference in how the two
    // writers turn a float into text.
    for (StoredFood& f : d.foods) f.multipliedBy = {static_cast<float>(1.0 / 3), 2};
    d.totalsMultipliedBy = {2};
    // The first line holds bytes above 0x7f that are not valid UTF-8 as they stand. The second
    // needs its length of 6 given, because a string built from the bare literal would end at the
    // NUL after "a".
    d.comments = {"Drink more water \x82t\xe9 \xff", std::string("a\0b\\c\"", 6), ""};
    d.allowances.title = "RDA: ADULT FEMALE";
    d.allowances.name = "ADULT FEMALE";
    // The values run 33.33, 34.33 and so on, again with no exact float form. Slot 7 is then set to
    // -1 so that a negative value is among them.
    for (int s = 0; s < kValueSlots; ++s) d.allowances.values[s] = 100.0f / 3 + s;
    d.allowances.values[7] = -1;
    d.client = {12, "Ann Lee", "03-01-1990"};
    return d;
}

// Every byte in `bits` taken as a float: NaNs, infinities, subnormals and every sign.
float floatOf(std::uint32_t bits) {
    float f = 0;
    // Copying the bytes is the defined way to reinterpret them; reading the integer through a
    // float pointer would break the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The length runs from 0 to `most` inclusive, so empty texts occur. About a quarter of the bytes
// may take any of the 256 values, NUL, quotes and control characters among them, and the rest are
// lower-case letters.
std::string randomText(std::mt19937& rng, size_t most) {
    std::string s(rng() % (most + 1), ' ');
    for (char& c : s) c = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : 'a' + rng() % 26);
    return s;
}

// The draws come in a fixed order, and the standard fixes the sequence of mt19937, so one seed
// gives the same diets on each run. Adding, removing or moving a draw changes each diet after it.
StoredDiet randomDiet(std::mt19937& rng) {
    // Picks evenly among arbitrary bit patterns, hundredths below 1000, reciprocals of 1 to 97,
    // and whole numbers from -3 to 3. Each branch has to yield a float, since a lambda without a
    // stated return type must deduce the same type from all its returns.
    const auto anyFloat = [&] {
        switch (rng() % 4) {
            case 0:
                return floatOf(static_cast<std::uint32_t>(rng()));
            case 1:
                return static_cast<float>(rng() % 100000) / 100;
            case 2:
                return static_cast<float>(1.0 / (1 + rng() % 97));
            default:
                // The cast comes before the subtraction because the draw is unsigned: 0 - 3 would
                // wrap to a huge number instead of giving -3.
                return static_cast<float>(rng() % 7) - 3;
        }
    };
    StoredDiet d;
    // Gives versions -1 to 3. The number is only written out here, never read back, so versions
    // that a load would refuse do no harm.
    d.version = static_cast<int>(rng() % 5) - 1;
    d.name = randomText(rng, 24);
    d.savedAt = "1990-10-01T12:00:00";
    d.kind = rng() % 2 ? StoredKind::Diet : StoredKind::Recipe;
    // Servings run from -50 to 149, so zero and negative counts are written too.
    d.servings = static_cast<int>(rng() % 200) - 50;
    d.basis = static_cast<EntriesBasis>(rng() % 3);
    for (int k = static_cast<int>(rng() % 6); k > 0; --k) {
        StoredFood f;
        // The draw fills 32 bits, so about half of the item numbers come out negative after the
        // conversion to int.
        f.itemNumber = static_cast<int>(rng());
        f.name = randomText(rng, 26);
        // Two foods in three take one of the six letters, and the others have no meal.
        f.mealCode = rng() % 3 ? static_cast<int>("BMLADE"[rng() % 6]) : kNoMealCode;
        f.serving = anyFloat();
        f.portionText = randomText(rng, 14);
        f.unit = randomText(rng, 14);
        f.amountEntered = anyFloat();
        f.gramWeight = anyFloat();
        f.scaleFactor = anyFloat();
        for (int j = static_cast<int>(rng() % 3); j > 0; --j) f.multipliedBy.push_back(anyFloat());
        // Two foods in three keep the default measure name and grams, so both forms appear among
        // the random diets.
        if (rng() % 3 == 0) {
            f.measureName = randomText(rng, 80);
            f.measureGrams = anyFloat();
        }
        d.foods.push_back(f);
    }
    for (int j = static_cast<int>(rng() % 3); j > 0; --j)
        d.totalsMultipliedBy.push_back(anyFloat());
    for (int k = static_cast<int>(rng() % 4); k > 0; --k) d.comments.push_back(randomText(rng, 78));
    d.allowances.title = randomText(rng, 30);
    d.allowances.name = randomText(rng, 26);
    d.allowances.recordNumber = static_cast<int>(rng() % 100) - 20;
    for (float& v : d.allowances.values) v = anyFloat();
    // Half of the diets keep the default client. In the others the number runs from -100 to 39899,
    // so zero and negative numbers are also put to both writers.
    if (rng() % 2) d.client = {static_cast<int>(rng() % 40000) - 100, randomText(rng, 25), "x"};
    return d;
}

// The document built member by member dumps to the same bytes as the one the saves built before:
// member order, escapes of every code page 437 byte, number forms, "null" for what is not a
// finite number, empty lists, a client only when linked.
TEST(StoredDietText, WrittenAsTheLibraryWroteIt) {
    std::vector<StoredDiet> diets;
    diets.push_back(sampleDiet());
    StoredDiet bare;  // no foods, comments or factors; no client
    bare.savedAt = "t";
    diets.push_back(bare);
    StoredDiet bytes = sampleDiet();
    bytes.comments.clear();
    // Four lines of 64 bytes, 0 to 63, 64 to 127 and so on, hold each byte value exactly once.
    for (int c = 0; c < 256; c += 64) {
        std::string line;
        for (int k = c; k < c + 64; ++k) line += static_cast<char>(k);
        bytes.comments.push_back(line);
    }
    bytes.savedAt =
        "a\"b\\c\n\t\x01\x1b\x1f\x7f \xc3\xa9";  // written as it is, escaped where needed
    diets.push_back(bytes);
    StoredDiet numbers = sampleDiet();
    // Signed zeros, non-finite values, the ends of the float range and magnitudes where number
    // forms tend to change. Some literals are not exact floats: 123456789 becomes 123456792 and
    // 1e15 becomes 999999986991104, and it is these values that get written.
    const float special[] = {0.0f,
                             -0.0f,
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             1e-7f,
                             1e15f,
                             1e16f,
                             1e17f,
                             123456789.0f,
                             0.1f,
                             -2.5f};
    numbers.totalsMultipliedBy.assign(std::begin(special), std::end(special));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    numbers.allowances.recordNumber = -2147483647 - 1;
    numbers.foods[0].itemNumber = 2147483647;
    diets.push_back(numbers);
    // With the fixed seed, the index in a failure message names the same diet on each run. Indexes
    // 0 to 3 are the diets made by hand, so index 4 is the first random one.
    std::mt19937 rng(23);
    for (int k = 0; k < 400; ++k) diets.push_back(randomDiet(rng));
    for (size_t k = 0; k < diets.size(); ++k) {
        ASSERT_EQ(serialiseStoredDiet(diets[k]), serialiseStoredDietByLibrary(diets[k]))
            << "diet " << k;
    }
}

// A saved time that is not UTF-8 is refused as the library refused it.
TEST(StoredDietText, ASavedTimeNotUtf8IsRefused) {
    StoredDiet d = sampleDiet();
    // The byte 0xff occurs nowhere in valid UTF-8. The sample's first comment holds the same byte
    // and is still written, so the refusal concerns the saved time and not such bytes in general.
    d.savedAt = "1990\xff";
    // The library's writer is put to the test first, so that the expectation on the next line
    // rests on what it really does.
    EXPECT_THROW(serialiseStoredDietByLibrary(d), nlohmann::json::exception);
    EXPECT_THROW(serialiseStoredDiet(d), nlohmann::json::exception);
}

// The verdict of the reading and the library's own: the same diet (to the bit, as written back)
// or the same reason.
void expectSameReading(const std::string& text, const std::string& label) {
    // Both readings start empty and each parser runs in its own try block, so a refusal by one
    // does not stop the other from giving its verdict. An exception of another type is not caught
    // here and fails the test that called.
    std::optional<StoredDiet> read, library;
    std::string why, libraryWhy;
    try {
        read = parseStoredDiet(text);
    } catch (const StoredDietError& e) {
        why = e.what();
    }
    try {
        library = parseStoredDietByLibrary(text);
    } catch (const StoredDietError& e) {
        libraryWhy = e.what();
    }
    // The reasons are compared before the diets, so when one side refuses, the failure shows its
    // message. An empty reason stands for a reading that went through.
    ASSERT_EQ(why, libraryWhy) << label;
    ASSERT_EQ(read.has_value(), library.has_value()) << label;
    if (read) {
        ASSERT_EQ(*read, *library) << label;
        // Comparison with == takes 0.0 and -0.0 as equal, while their written forms differ, so the
        // bytes written back are compared as well.
        ASSERT_EQ(serialiseStoredDiet(*read), serialiseStoredDiet(*library)) << label;
    }
}

// One food, compact, for small changes by text.
std::string compactText() {
    // The allowance values are 1, 2, 3 and so on up to kValueSlots, with a comma before each one
    // but the first. The tests find places in this text by exact pieces such as "NAME", 364.5 and
    // "servings":1, so a change to its wording must keep those pieces.
    std::string values;
    for (int s = 0; s < kValueSlots; ++s) values += (s ? "," : "") + std::to_string(s + 1);
    return R"({"format":"dietrix-stored-diet","version":2,"name":"NAME","saved":"1990-10-01T12:00:00",)"
           R"("kind":"diet","servings":1,"entries_basis":"diet analysis","foods":[{"item":101,)"
           R"("name":"APPLE","meal":"B","serving":2,"portion_text":"ITEMS","unit":"ITEM",)"
           R"("amount_entered":2,"gram_weight":364.5,"scale_factor":3.645,"multiplied_by":[]}],)"
           R"("totals_multiplied_by":[],"comments":["c"],"allowances":{"title":"T","name":"N",)"
           R"("record":1,"values":[)" +
           values + "]}}";
}

// Changes the first match and leaves later ones alone: replacing "," puts a line break after the
// first comma of the text and no other. A piece that is not found is recorded as a failure,
// because the test would otherwise go on to compare an unchanged text and pass for nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "no " << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Texts of every kind, garbled ones too: the same verdict as the library's document gives, case
// by case.
TEST(StoredDietText, ReadAsTheLibraryReadsIt) {
    const std::string base = compactText();
    const std::string pretty = serialiseStoredDiet(sampleDiet());
    // The argument is raw JSON with its own quotes, so a case can put a number or a broken string
    // where the name belongs.
    const auto name = [&](const std::string& json) { return replaced(base, "\"NAME\"", json); };
    const auto servings = [&](const std::string& json) {
        return replaced(base, "\"servings\":1", "\"servings\":" + json);
    };
    const auto grams = [&](const std::string& json) { return replaced(base, "364.5", json); };
    std::string deep = "1";
    // Wraps the 1 in 70 pairs of brackets, for a member that the stored diet does not know.
    for (int k = 0; k < 70; ++k) deep = "[" + deep + "]";
    // No verdict is listed, since the library's reading supplies it. The numbers sit at the edges
    // of their types: 18446744073709551615 is the largest unsigned 64-bit value, 4.9e-324 is about
    // the smallest positive double and turns to zero as a float, 3.4e38 lies just below the
    // largest float, and 1e999 is past any double. "Cut short" drops the last three characters,
    // the closing "]}}".
    const std::pair<std::string, std::string> cases[] = {
        {"written", pretty},
        {"compact", base},
        {"blank lines and CR LF", "\r\n " + replaced(base, ",", " ,\r\n\t") + " \n"},
        {"byte order mark", "\xef\xbb\xbf" + base},
        {"garbage after", base + "x"},
        {"a second value after", base + "{}"},
        {"empty", ""},
        {"blanks", "  \n"},
        {"empty object", "{}"},
        {"null", "null"},
        {"escapes", name(R"("A\"B\\C\/D\b\f\n\r\tE")")},
        {"unicode escapes", name(R"("\u0041\u00e9\u00E9\u03a9\u0000")")},
        {"surrogate pair", name(R"("\ud83d\ude00")")},
        {"lone surrogate", name(R"("\ud800x")")},
        {"low surrogate", name(R"("\udc00")")},
        {"bad escape", name(R"("\x41")")},
        {"short unicode escape", name(R"("\u00e")")},
        {"two-byte UTF-8", name("\"\xc3\xa9t\xc3\xa9\"")},
        {"three-byte UTF-8", name("\"\xe2\x82\xac\xe2\x94\x80\"")},
        {"four-byte UTF-8", name("\"\xf0\x9f\x98\x80\"")},
        {"overlong", name("\"\xc0\x80\"")},
        {"overlong three", name("\"\xe0\x80\x80\"")},
        {"encoded surrogate", name("\"\xed\xa0\x80\"")},
        {"past U+10FFFF", name("\"\xf4\x90\x80\x80\"")},
        {"byte F5", name("\"\xf5\x80\x80\x80\"")},
        {"lone continuation", name("\"\x80\"")},
        {"cut sequence", name("\"\xc3\"")},
        {"raw control character", name("\"a\x01\"")},
        {"raw tab", name("\"a\tb\"")},
        {"delete character", name("\"a\x7f\"")},
        {"name too long", name("\"" + std::string(25, 'x') + "\"")},
        {"name a number", name("12")},
        {"servings 2.0", servings("2.0")},
        {"servings 1e0", servings("1e0")},
        {"servings -0", servings("-0")},
        {"servings 01", servings("01")},
        {"servings +1", servings("+1")},
        {"servings 18 digits", servings("100000000000000001")},
        {"servings leading zeros", servings("000000000000000001")},
        {"servings 19 digits", servings("1000000000000000001")},
        {"servings 20 digits", servings("18446744073709551615")},
        {"servings 21 digits", servings("-100000000000000000000")},
        {"servings true", servings("true")},
        {"servings null", servings("null")},
        {"servings nul", servings("nul")},
        {"grams 1E2", grams("1E2")},
        {"grams 1e+2", grams("1e+2")},
        {"grams 5e-1", grams("5e-1")},
        {"grams 1.", grams("1.")},
        {"grams .5", grams(".5")},
        {"grams -", grams("-")},
        {"grams 1e", grams("1e")},
        {"grams 1e999", grams("1e999")},
        {"grams 1e-400", grams("1e-400")},
        {"grams subnormal", grams("4.9e-324")},
        {"grams -0.0", grams("-0.0")},
        {"grams 3.4e38", grams("3.4e38")},
        {"grams many digits", grams("364.50000000000000000000000000000001")},
        {"grams 0.1", grams("0.1")},
        {"a name given twice", replaced(base, "\"name\":\"NAME\"", R"("name":"A","name":"B")")},
        {"foods given twice", replaced(base, "\"foods\":", R"("foods":7,"foods":)")},
        {"a member of nested lists",
         replaced(base, "{\"format\"", "{\"x\":" + deep + ",\"format\"")},
        {"other members",
         replaced(base, "{\"format\"", R"({"x":{"y":[true,false,null,-1.5e3]},"format")")},
        {"missing comma", replaced(base, ",\"kind\"", "\"kind\"")},
        {"trailing comma", replaced(base, "\"c\"]", "\"c\",]")},
        {"cut short", base.substr(0, base.size() - 3)},
        {"cut in a string", base.substr(0, base.find("APPLE") + 2)},
        {"newer version", replaced(base, "\"version\":2", "\"version\":3")},
        {"version 1", replaced(base, "\"version\":2", "\"version\":1")},
        {"version 1.0", replaced(base, "\"version\":2", "\"version\":1.0")},
    };
    for (const auto& [label, text] : cases) expectSameReading(text, label);
}

// Small changes anywhere in a written file: the reading agrees with the library's every time.
TEST(StoredDietText, ChangedFilesReadAsTheLibraryReadsThem) {
    const std::string text = serialiseStoredDiet(sampleDiet());
    // The pieces are those that can change the structure, a number, an escape or a UTF-8 sequence.
    // The NUL needs a string built with a length, as the literal "\0" would convert to an empty
    // string.
    const std::string pieces[] = {
        "\"",   "\\",    ",",     ":",    "{",    "}",    "[",
        "]",    "0",     "9",     "-",    ".",    "e",    " ",
        "\n",   "u",     "\\u00", "\x80", "\xc3", "\xff", std::string(1, '\0'),
        "\x01", "1e999", "null",  "1.5",  "\"x\""};
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        std::string t = text;
        // One to three changes are laid one upon another, each at a place in the text as it then
        // stands.
        for (int change = 1 + static_cast<int>(rng() % 3); change > 0; --change) {
            // The remainder needs a text that is not empty. A round removes at most 12 bytes,
            // three changes of four, which is far less than the written sample holds.
            const size_t at = rng() % t.size();
            const std::string& piece = pieces[rng() % std::size(pieces)];
            switch (rng() % 3) {
                case 0:
                    t.replace(at, 1, piece);
                    break;
                case 1:
                    t.insert(at, piece);
                    break;
                default:
                    // Takes out one to four bytes; near the end std::string removes just what is
                    // left.
                    t.erase(at, 1 + rng() % 4);
            }
        }
        expectSameReading(t, "round " + std::to_string(round));
        // A failed ASSERT returns from the helper and not from this test, so without this check
        // the loop would go on and could report thousands of rounds.
        if (HasFatalFailure()) return;
    }
}

// The values read through the library's SAX interface are its document's values: kinds, numbers
// to the bit, texts, elements in order, and of several members of one name the last.
bool sameValue(JsonRef q, const nlohmann::json& j) {
    using Kind = JsonValues::Kind;
    // A JsonRef is a pointer to the values and an index into their nodes, so it is of use only as
    // long as those values live and stay unchanged.
    const JsonValues::Node& n = q.values->nodes[q.node];
    switch (n.kind) {
        case Kind::Null:
            return j.is_null();
        case Kind::True:
            return j.is_boolean() && j.get<bool>();
        case Kind::False:
            return j.is_boolean() && !j.get<bool>();
        case Kind::Integer:
            // The library answers yes to is_number_integer for unsigned numbers too, so they have
            // to be ruled out. It keeps numbers without a minus sign as unsigned, so this kind is
            // for those written with one, -0 included.
            return j.is_number_integer() && !j.is_number_unsigned() &&
                   j.get<std::int64_t>() == n.integer && integerOf(q) == j.get<long long>();
        case Kind::Unsigned:
            // The whole value is compared unsigned, and then integerOf must convert as the library
            // does: 18446744073709551615 is one of the cases and comes out as -1 in a long long.
            return j.is_number_unsigned() && j.get<std::uint64_t>() == n.whole &&
                   integerOf(q) == j.get<long long>() && numberOf(q) == j.get<double>();
        case Kind::Float: {
            if (!j.is_number_float()) return false;
            const double d = j.get<double>();
            // The bytes are compared because == would let -0.0 pass for 0.0.
            return std::memcmp(&d, &n.number, sizeof d) == 0;
        }
        case Kind::String:
            return j.is_string() && j.get<std::string>() == stringOf(q);
        case Kind::Array:
            // The sizes must agree before the loop, since indexing a constant library array past
            // its end is undefined.
            if (!j.is_array() || j.size() != sizeOf(q)) return false;
            for (size_t k = 0; k < j.size(); ++k) {
                if (!sameValue(elementOf(q, k), j[k])) return false;
            }
            return true;
        case Kind::Object:
            if (!j.is_object()) return false;
            // The document holds a repeated name once, with its last value, so memberOf has to
            // find that one: for {"a":1,"a":[2]} it must give the list and not the 1.
            for (auto it = j.begin(); it != j.end(); ++it) {
                std::optional<JsonRef> m = memberOf(q, it.key());
                if (!m || !sameValue(*m, it.value())) return false;
            }
            // Every member name read is one of the document's.
            for (std::uint32_t k = 0; k < n.count; ++k) {
                const JsonValues::Member& m = q.values->members[n.first + k];
                if (!j.contains(std::string_view(q.values->text).substr(m.keyFirst, m.keyCount)))
                    return false;
            }
            return true;
    }
    return false;
}

TEST(StoredDietText, ValuesReadAreTheDocumentsValues) {
    struct Case {
        std::string text;
        bool valid;
    };
    // 18446744073709551616 and -9223372036854775809 lie one step outside the 64-bit ranges, and
    // the library reads them as floating point. The string cases take the first and last code
    // points of the UTF-8 lengths and those on either side of the surrogates. The nested case is
    // 101 lists deep.
    const Case cases[] = {
        {serialiseStoredDiet(sampleDiet()), true},
        {compactText(), true},
        {R"({"a":1,"a":[2,{"a":"x"}],"b":{}})", true},
        {R"([-0,0,-0.0,1e2,123456789012345678,-123456789012345678,0.1,1e-300])", true},
        {"[18446744073709551615,18446744073709551616,-9223372036854775809]", true},
        {R"(["\u0000\ud7ff\ue000\uffff", "\"\\\/\b\f\n\r\t", "\ud83d\ude00"])", true},
        {"[\"\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"]", true},
        {" [ true , false , null ] ", true},
        {"\xef\xbb\xbf[]", true},
        {"[" + std::string(100, '[') + std::string(101, ']'), true},
        {"[1e400]", false},
        {R"(["\ud800"])", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"[\"\xed\xa0\x80\"]", false},
        {"[01]", false},
        {"[1] 2", false},
        {"[\"a\nb\"]", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        JsonValues values;
        const bool read = readJsonValues(c.text, values);
        EXPECT_EQ(read, c.valid);
        // The listed verdict is also held against the library's own, so a wrong entry in the table
        // shows up as well.
        EXPECT_EQ(read, nlohmann::json::accept(c.text));
        // A refused text has no values to compare, and what the reading left in `values` is not
        // looked at.
        if (!read) continue;
        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(c.text));
        EXPECT_TRUE(sameValue(JsonRef{&values, values.root}, j));
    }
}

// The file of a name: the first file of the name's stem that reads and holds that very name,
// whatever the file is called; a garbled or newer file is never taken, and never replaced; a new
// name gets the first free file of its stem.
TEST(StoredDietText, TheFileOfANameAmongManyFiles) {
    TempDataDir dir;
    const std::filesystem::path folder = dir.path() / "diets";
    const auto save = [&](const std::string& file, const std::string& name) {
        StoredDiet d = sampleDiet();
        d.name = name;
        writeStoredDiet(folder / file, d, 0600);
    };
    save("Week.json", "Week!");
    // Made as text and not saved, so that the next files can be broken or respelled while the rest
    // of each one stays as the writer gives it.
    const std::string week =
        replaced(serialiseStoredDiet(sampleDiet()), "\"Mary B. 3-day\"", "\"Week\"");
    dir.write("diets/Week-2.json", week.substr(0, week.size() - 4));  // cut short
    StoredDiet newer = sampleDiet();
    newer.name = "Week";
    // The name fits and the text is well formed, so the version alone keeps this file from being
    // taken for "Week".
    newer.version = 3;
    dir.write("diets/Week-3.json", serialiseStoredDiet(newer));
    dir.write("diets/Week-4.json", replaced(week, "\"Week\"", "\"W\\u0065ek?\""));
    save("Week-5.json", "Week");
    save("Month.json", "Week");   // another stem: not looked at for "Week"
    save("Week-6.json", "Week");  // after the first one holding the name

    // For "Week", the first file holds "Week!", the second is cut, the third is newer, the fourth
    // holds "Week?", and the fifth is the match. No file holds "Week.", and the stem is taken up
    // to Week-6, so it gets Week-7. Month.json exists but holds "Week", so "Month" gets Month-2.
    const std::pair<std::string, std::pair<std::string, bool>> cases[] = {
        {"Week", {"Week-5.json", true}},   {"Week!", {"Week.json", true}},
        {"Week?", {"Week-4.json", true}},  // its name written with an escape
        {"Week.", {"Week-7.json", false}}, {"Month", {"Month-2.json", false}},
        {"Other", {"Other.json", false}},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        StoredDietFile f = storedDietFile(dir.path(), name);
        EXPECT_EQ(f.path, folder / expected.first);
        EXPECT_EQ(f.exists, expected.second);
    }
}

// The saved mark clears on a change of anything the file holds, and only then: exactly when the
// file's text of the diet would change.
TEST(StoredDietText, TheSavedMarkFollowsTheFilesText) {
    DietState base;
    base.entriesBasis = EntriesBasis::DietAnalysis;
    base.diet.name = "Monday";
    base.diet.count = 2;
    // Foods are placed from position 1, as are the comment lines below, so a count of 2 means
    // positions 1 and 2.
    for (int p = 1; p <= 2; ++p) {
        DietFood& f = base.diet.foods[p];
        f.itemNumber = 100 + p;
        f.mealCode = 'B';
        // The trailing blanks give the name a padded form, which the case that adds two more
        // blanks builds upon.
        f.name = "FOOD " + std::to_string(p) + std::string(20, ' ');
        f.portionText = "CUPS          ";
        f.serving = 1.5f;
        f.gramWeight = 300;
        f.scaleFactor = 3;
        f.entryUnit = "CUP";
        f.entryAmount = 1.5f;
        f.multipliedBy = {0.5f};
    }
    base.diet.foods[2].entryMeasureName = "cup, diced";
    base.diet.foods[2].entryMeasureGrams = 150;
    base.diet.totalsMultipliedBy = {0.5f};
    base.comments.count = 2;
    base.comments.lines[1] = "one";
    base.comments.lines[2] = "two";
    base.allowances.title = "RDA";
    base.client = {3, "Ann", "01-01-1990"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The table names no expected outcome, because the comparison of texts decides it. Some
    // entries touch fields that a stored diet may not hold, such as a food's values, the totals or
    // a line past the count; for those the mark must stay exactly when the text does.
    const std::pair<const char*, std::function<void(DietState&)>> changes[] = {
        {"nothing", [](DietState&) {}},
        {"name", [](DietState& s) { s.diet.name = "Tuesday"; }},
        {"name past 24", [](DietState& s) { s.diet.name = std::string(24, 'x') + "1"; }},
        {"name past 24 again", [](DietState& s) { s.diet.name = std::string(24, 'x') + "2"; }},
        {"basis", [](DietState& s) { s.entriesBasis = EntriesBasis::FoodFrequency; }},
        {"item", [](DietState& s) { s.diet.foods[1].itemNumber = 7; }},
        {"meal", [](DietState& s) { s.diet.foods[1].mealCode = kNoMealCode; }},
        {"trailing blanks", [](DietState& s) { s.diet.foods[1].name += "  "; }},
        {"food name", [](DietState& s) { s.diet.foods[1].name[0] = 'G'; }},
        {"serving", [](DietState& s) { s.diet.foods[1].serving = 1.25f; }},
        {"serving -0", [](DietState& s) { s.diet.foods[1].serving = -0.0f; }},
        {"serving NaN", [=](DietState& s) { s.diet.foods[1].serving = nan; }},
        {"serving inf", [=](DietState& s) { s.diet.foods[1].serving = inf; }},
        {"portion text", [](DietState& s) { s.diet.foods[1].portionText = "CUP"; }},
        {"unit", [](DietState& s) { s.diet.foods[1].entryUnit = "TBSP"; }},
        {"amount", [](DietState& s) { s.diet.foods[1].entryAmount = 2; }},
        {"grams", [](DietState& s) { s.diet.foods[1].gramWeight = 301; }},
        {"scale", [](DietState& s) { s.diet.foods[1].scaleFactor = 3.01f; }},
        {"a factor", [](DietState& s) { s.diet.foods[1].multipliedBy.push_back(2); }},
        {"measure grams", [](DietState& s) { s.diet.foods[2].entryMeasureGrams = 151; }},
        {"measure name", [](DietState& s) { s.diet.foods[2].entryMeasureName = "cup"; }},
        {"values of a food", [](DietState& s) { s.diet.foods[1].values[3] = 9; }},
        {"a food more", [](DietState& s) { s.diet.count = 3; }},
        {"totals factor", [](DietState& s) { s.diet.totalsMultipliedBy.clear(); }},
        {"totals", [](DietState& s) { s.diet.totals[2] = 5; }},
        {"comment", [](DietState& s) { s.comments.lines[2] = "too"; }},
        {"a line past the count", [](DietState& s) { s.comments.lines[3] = "three"; }},
        {"comment count", [](DietState& s) { s.comments.count = 1; }},
        {"title", [](DietState& s) { s.allowances.title = "RDB"; }},
        {"set name blanks", [](DietState& s) { s.allowances.name = std::string(26, ' '); }},
        {"set name", [](DietState& s) { s.allowances.name = "A"; }},
        {"record", [](DietState& s) { s.allowances.recordNumber = 4; }},
        {"allowance", [](DietState& s) { s.allowances.values[63] = 2; }},
        {"client", [](DietState& s) { s.client.number = 4; }},
        {"no client", [](DietState& s) { s.client = ClientLink{}; }},
    };
    const auto text = [](const DietState& s) {
        // The kind, the number and the empty last argument are the same for both states, so a
        // difference between two texts can come from the states alone. A current time here would
        // make the texts differ by itself.
        return serialiseStoredDiet(storedDietFromState(s, StoredKind::Diet, 1, ""));
    };
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        // Each change starts from a fresh copy of the base, so changes do not add up from one case
        // to the next.
        DietState st = base;
        // The order matters: the mark is taken from the unchanged state, then the change is made,
        // and the refresh has to notice it. Marking after the change would record the changed
        // state as the saved one.
        markSaved(st);
        change(st);
        refreshSavedMark(st);
        // A mark of 0 means cleared. Comparing the two truth values checks both directions: a mark
        // kept although the text changed fails, and so does one cleared although the text stayed
        // the same.
        EXPECT_EQ(st.diet.savedMark == 0, text(st) != text(base));
    }
}

}  // namespace
}  // namespace dietrix::diet
