#pragma once
// The values of a JSON text as the JSON library's reader reports them (its SAX interface), kept
// in a flat tree instead of the library's document, whose objects cost a map node and a string
// per member: the stored diet files are read on every list, load and save of the stored diets.
// The library reads the text: what it refuses is refused here, and a value here is what its
// document would hold (the last of several members of one name, as its document keeps it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::diet {

struct JsonValues {
    enum class Kind : std::uint8_t {
        Null,
        False,
        True,
        Integer,   // a whole number written with a minus sign
        Unsigned,  // one written without
        Float,
        String,
        Array,
        Object
    };
    struct Node {
        Kind kind = Kind::Null;
        std::uint32_t first = 0;  // Array: into items; Object: into members; String: into text
        std::uint32_t count = 0;  // elements, members or bytes
        std::int64_t integer = 0;
        std::uint64_t whole = 0;
        double number = 0;
    };
    struct Member {
        std::uint32_t keyFirst = 0, keyCount = 0;  // into text
        std::uint32_t value = 0;
    };
    std::vector<Node> nodes;
    std::vector<std::uint32_t> items;
    std::vector<Member> members;
    std::string text;  // the strings and names
    std::uint32_t root = 0;
};

// False when the library refuses the text (its reason is left to its own reading).
bool readJsonValues(std::string_view text, JsonValues& values);

// A value of a JsonValues, by its place in the tree.
struct JsonRef {
    const JsonValues* values = nullptr;
    std::uint32_t node = 0;
};

// The questions the stored diet's checks ask of a value, answered as the library's document
// answers them (a whole number is converted to long long or double as the library converts it).
bool isObject(JsonRef v);
bool isArray(JsonRef v);
bool isString(JsonRef v);
bool isInteger(JsonRef v);
bool isNumber(JsonRef v);
std::string_view stringOf(JsonRef v);
long long integerOf(JsonRef v);
double numberOf(JsonRef v);
std::size_t sizeOf(JsonRef v);
JsonRef elementOf(JsonRef v, std::size_t k);
std::optional<JsonRef> memberOf(JsonRef v, std::string_view name);

}  // namespace dietrix::diet
