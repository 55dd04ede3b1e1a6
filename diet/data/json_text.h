#pragma once
// JSON text without a document tree of the JSON library, for the stored diet files, which are
// written and read on every save, load and list of the stored diets.
//
// JsonWriter writes the layout the library's dump(1, '\t') gives (one member or element a line,
// tab indents, its number forms), member by member in the order the caller gives: a caller that
// must match that layout gives the members of an object in byte order of their names, as the
// library's objects keep them.
//
// readJsonQuick reads a text into a flat tree. It takes only what the library reads as the same
// values, and gives up (false) on anything it leaves to the library: a byte order mark, a
// surrogate escape, a whole number of 19 digits or more, a number that overflows or underflows,
// nesting deeper than 64, and every malformed text. So a caller that falls back on the library
// when it gives up sees the same values as the library and the library's own reasons for a
// garbled text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::diet {

class JsonWriter {
  public:
    // Each value is a member of the open object (after key) or an element of the open array.
    void beginObject();
    void beginArray();
    void end();
    void key(std::string_view name);
    // Text that is valid UTF-8 (the library throws on any other; callers convert first).
    void string(std::string_view utf8);
    void integer(long long n);
    void number(double d);  // "null" when not finite, as the library writes it

    std::string take();

  private:
    void startValue();
    void quoted(std::string_view utf8);
    std::string out_;
    std::vector<bool> empty_;  // per open container: nothing in it yet
    std::string closers_;      // per open container: "}" or "]"
    bool afterKey_ = false;
};

// A value of a text read by readJsonQuick, by its place in the flat tree.
struct JsonDoc;
struct JsonRef {
    const JsonDoc* doc = nullptr;
    std::uint32_t node = 0;
};

struct JsonDoc {
    enum class Kind : std::uint8_t { Null, False, True, Integer, Float, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        std::uint32_t first = 0;  // Array: into items; Object: into members; String: into text
        std::uint32_t count = 0;  // elements, members or bytes
        long long integer = 0;
        double number = 0;
    };
    struct Member {
        std::uint32_t keyFirst = 0, keyCount = 0;  // into text
        std::uint32_t value = 0;
    };
    std::vector<Node> nodes;
    std::vector<std::uint32_t> items;
    std::vector<Member> members;
    std::string text;  // the strings and names, unescaped
    std::uint32_t root = 0;
};

// False when the text is not read (see above); `doc` is then unspecified.
bool readJsonQuick(std::string_view text, JsonDoc& doc);

// The same questions of a value as the validation of a stored diet asks the library's values.
bool isObject(JsonRef v);
bool isArray(JsonRef v);
bool isString(JsonRef v);
bool isInteger(JsonRef v);
bool isNumber(JsonRef v);
std::string_view stringOf(JsonRef v);
long long integerOf(JsonRef v);
double numberOf(JsonRef v);  // a whole number as the library converts it
std::size_t sizeOf(JsonRef v);
JsonRef elementOf(JsonRef v, std::size_t k);
// The member of that name; of several of one name the last, as the library keeps it.
std::optional<JsonRef> memberOf(JsonRef v, std::string_view name);

}  // namespace dietrix::diet
