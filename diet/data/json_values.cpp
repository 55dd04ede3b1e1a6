/*
 * Lets the JSON library parse a text and turns its events into flat tables of nodes, items,
 * members and text, which the query functions then read by index. Each value is tied to the
 * innermost open container when it starts; children wait on a stack of their kind until the
 * container ends and are then copied out as one run. A reference holds the tables' address, so the
 * JsonValues must stay alive and unchanged while it is used.
 */
#include "diet/data/json_values.h"

#include <nlohmann/json.hpp>

namespace dietrix::diet {

namespace {

using nlohmann::json;
using Kind = JsonValues::Kind;

// Takes the library's reading event by event: every value becomes a node, attached to the
// container it is read in as soon as it starts, so that the order of elements is the text's.
class ValueKeeper {
  public:
    explicit ValueKeeper(JsonValues& v) : v_(v) {}

    bool null() { return add(Kind::Null); }
    bool boolean(bool b) { return add(b ? Kind::True : Kind::False); }
    bool number_integer(json::number_integer_t n) {
        if (!add(Kind::Integer)) return false;
        last().integer = n;
        return true;
    }
    bool number_unsigned(json::number_unsigned_t n) {
        if (!add(Kind::Unsigned)) return false;
        last().whole = n;
        return true;
    }
    bool number_float(json::number_float_t d, const json::string_t&) {
        if (!add(Kind::Float)) return false;
        last().number = d;
        return true;
    }
    bool string(json::string_t& s) {
        if (!add(Kind::String)) return false;
        last().first = static_cast<std::uint32_t>(v_.text.size());
        last().count = static_cast<std::uint32_t>(s.size());
        v_.text += s;
        return true;
    }
    bool binary(json::binary_t&) { return false; }  // not in a JSON text
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool start_array(std::size_t) { return open(Kind::Array); }
    // Only remembers where the name lies. The value's event comes next, and add() uses the place
    // before a nested object's names can overwrite it: in {"a": {"b": 1}} the inner object is
    // attached as "a" before "b" is read.
    bool key(json::string_t& s) {
        keyFirst_ = static_cast<std::uint32_t>(v_.text.size());
        keyCount_ = static_cast<std::uint32_t>(s.size());
        v_.text += s;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // False from an event ends the parsing; the reason is not kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    struct Open {
        std::uint32_t node = 0;
        size_t mark = 0;  // where its children start in the stack of its kind
    };

    JsonValues::Node& last() { return v_.nodes.back(); }

    // A container's start is reported before its contents, so a parent's node has a lower index
    // than its children and the root is node 0. The limit keeps the index within 32 bits.
    bool add(Kind kind) {
        if (v_.nodes.size() >= UINT32_MAX) return false;
        const auto node = static_cast<std::uint32_t>(v_.nodes.size());
        v_.nodes.push_back({});
        v_.nodes.back().kind = kind;
        if (open_.empty()) {
            v_.root = node;
        } else if (v_.nodes[open_.back().node].kind == Kind::Object) {
            memberStack_.push_back({keyFirst_, keyCount_, node});
        } else {
            itemStack_.push_back(node);
        }
        return true;
    }

    bool open(Kind kind) {
        if (!add(kind)) return false;
        // Taken after add(), which put the new container itself on its parent's stack; otherwise
        // an array within an array would count itself among its own elements.
        const size_t mark = kind == Kind::Object ? memberStack_.size() : itemStack_.size();
        open_.push_back({static_cast<std::uint32_t>(v_.nodes.size() - 1), mark});
        return true;
    }

    // A container's own children go to the tree together, when it closes.
    bool close() {
        const Open o = open_.back();
        open_.pop_back();
        JsonValues::Node& n = v_.nodes[o.node];
        if (n.kind == Kind::Object) {
            n.first = static_cast<std::uint32_t>(v_.members.size());
            n.count = static_cast<std::uint32_t>(memberStack_.size() - o.mark);
            v_.members.insert(v_.members.end(), memberStack_.begin() + o.mark, memberStack_.end());
            memberStack_.resize(o.mark);
        } else {
            // For [1,[2,3]] the nodes are 0 to 4 in order of their start. The inner array closes
            // first with items 3, 4, then the outer with 1, 2, so the table holds 3, 4, 1, 2 and
            // the outer run starts at 2.
            n.first = static_cast<std::uint32_t>(v_.items.size());
            n.count = static_cast<std::uint32_t>(itemStack_.size() - o.mark);
            v_.items.insert(v_.items.end(), itemStack_.begin() + o.mark, itemStack_.end());
            itemStack_.resize(o.mark);
        }
        return true;
    }

    JsonValues& v_;
    std::vector<Open> open_;
    std::vector<std::uint32_t> itemStack_;
    std::vector<JsonValues::Member> memberStack_;
    std::uint32_t keyFirst_ = 0, keyCount_ = 0;
};

const JsonValues::Node& nodeOf(JsonRef v) {
    return v.values->nodes[v.node];
}

}  // namespace

bool readJsonValues(std::string_view text, JsonValues& values) {
    values = JsonValues{};
    values.nodes.reserve(text.size() / 8 + 4);
    values.text.reserve(text.size() / 2);
    ValueKeeper keeper(values);
    // The library also refuses text left over after the value. After false the tables may hold
    // part of a tree.
    return json::sax_parse(text.begin(), text.end(), &keeper);
}

bool isObject(JsonRef v) {
    return nodeOf(v).kind == Kind::Object;
}
bool isArray(JsonRef v) {
    return nodeOf(v).kind == Kind::Array;
}
bool isString(JsonRef v) {
    return nodeOf(v).kind == Kind::String;
}
bool isInteger(JsonRef v) {
    return nodeOf(v).kind == Kind::Integer || nodeOf(v).kind == Kind::Unsigned;
}
bool isNumber(JsonRef v) {
    return isInteger(v) || nodeOf(v).kind == Kind::Float;
}

std::string_view stringOf(JsonRef v) {
    const JsonValues::Node& n = nodeOf(v);
    return std::string_view(v.values->text).substr(n.first, n.count);
}

// An unsigned value above 9223372036854775807 does not fit and comes out negative, while
// numberOf() keeps its magnitude.
long long integerOf(JsonRef v) {
    const JsonValues::Node& n = nodeOf(v);
    return n.kind == Kind::Unsigned ? static_cast<long long>(n.whole) : n.integer;
}

double numberOf(JsonRef v) {
    const JsonValues::Node& n = nodeOf(v);
    switch (n.kind) {
        case Kind::Integer:
            return static_cast<double>(n.integer);
        case Kind::Unsigned:
            return static_cast<double>(n.whole);
        default:
            return n.number;
    }
}

std::size_t sizeOf(JsonRef v) {
    const JsonValues::Node& n = nodeOf(v);
    return n.kind == Kind::Array || n.kind == Kind::Object ? n.count : 0;
}

// Needs an array and k below sizeOf(v); neither is checked.
JsonRef elementOf(JsonRef v, std::size_t k) {
    return {v.values, v.values->items[nodeOf(v).first + k]};
}

std::optional<JsonRef> memberOf(JsonRef v, std::string_view name) {
    const JsonValues::Node& n = nodeOf(v);
    if (n.kind != Kind::Object) return std::nullopt;
    const std::string_view text = v.values->text;
    // Backwards, so the last of equal names is found first.
    for (std::uint32_t k = n.count; k-- > 0;) {
        const JsonValues::Member& m = v.values->members[n.first + k];
        if (text.substr(m.keyFirst, m.keyCount) == name) return JsonRef{v.values, m.value};
    }
    return std::nullopt;
}

}  // namespace dietrix::diet
