/*
 * Writes JSON text straight into a string and reads JSON text into flat tables, without building a
 * library document. When writing, each value first passes through one step that puts its separator
 * and indent, steered by a stack with one entry per open container; containers must be closed
 * before the text is taken. When reading, a recursive descent parser appends to the nodes, items,
 * members and text of a JsonDoc, children before their container, and gives up at the first thing
 * it does not take. The query functions then look values up by index in those tables.
 */
#include "diet/data/json_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace dietrix::diet {

// --- writing -----------------------------------------------------------------------------------

void JsonWriter::startValue() {
    // A value right after its key stays on the key's line, since the key has already put the
    // separator and indent. For {"a": [1]} the key writes a newline and one tab, the array adds
    // only its bracket, and the 1 gets a newline and two tabs.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;  // the top value
    out_ += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    out_.append(empty_.size(), '\t');
}

void JsonWriter::beginObject() {
    startValue();
    out_ += '{';
    empty_.push_back(true);
    closers_ += '}';
}

void JsonWriter::beginArray() {
    startValue();
    out_ += '[';
    empty_.push_back(true);
    closers_ += ']';
}

// Closes the innermost open container, so one must be open. The indent is taken after the pop,
// which puts the bracket at the depth of the line that opened it.
void JsonWriter::end() {
    const bool wasEmpty = empty_.back();
    empty_.pop_back();
    // The closing bracket's own line is left out for an empty one: "{}", "[]".
    if (!wasEmpty) {
        out_ += '\n';
        out_.append(empty_.size(), '\t');
    }
    out_ += closers_.back();
    closers_.pop_back();
}

// Must be followed by exactly one value, whose startValue() clears the flag set here; a second key
// before that would be run on without a separator.
void JsonWriter::key(std::string_view name) {
    startValue();
    quoted(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::string(std::string_view utf8) {
    startValue();
    quoted(utf8);
}

// Copies stretches that need no escape in one append and breaks them only at a quote, a backslash
// or a byte below 0x20.
void JsonWriter::quoted(std::string_view utf8) {
    out_ += '"';
    static constexpr char kHex[] = "0123456789abcdef";
    size_t plain = 0;  // start of the run not yet copied
    for (size_t k = 0; k < utf8.size(); ++k) {
        // Unsigned, since a plain char may be negative for the bytes of a multi-byte character and
        // would then be taken for a control character.
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out_.append(utf8.substr(plain, k - plain));
        plain = k + 1;
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\r':
                out_ += "\\r";
                break;
            default:
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 15];
        }
    }
    out_.append(utf8.substr(plain));
    out_ += '"';
}

void JsonWriter::integer(long long n) {
    startValue();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

void JsonWriter::number(double d) {
    startValue();
    // Tested after startValue() so that the null still gets its separator and indent.
    if (!std::isfinite(d)) {
        out_ += "null";
        return;
    }
    // The library's own shortest form that reads back the same ("0.5", "3.0", "1e+20").
    char buf[64];
    out_.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, d));
}

// Moves the text out, so call it last, once each container has been closed.
std::string JsonWriter::take() {
    return std::move(out_);
}

// --- reading -----------------------------------------------------------------------------------

namespace {

using Kind = JsonDoc::Kind;

// The root is at depth 0, so 64 nested containers are read and a 65th is refused, which bounds the
// recursion.
constexpr int kDeepest = 64;

// Recursive descent over the text with p_ as the only position. Each parsing method starts at the
// first character of its construct and on success leaves p_ just past it. A failure undoes
// nothing: p_, the stacks and the document stay half done, so a false must be passed straight up.
class QuickReader {
  public:
    QuickReader(std::string_view text, JsonDoc& doc) : s_(text), doc_(doc) {}

    bool read() {
        doc_.nodes.clear();
        doc_.items.clear();
        doc_.members.clear();
        doc_.text.clear();
        doc_.nodes.reserve(s_.size() / 8 + 4);
        doc_.text.reserve(s_.size() / 2);
        skipBlanks();
        std::uint32_t root = 0;
        if (!value(0, root)) return false;
        skipBlanks();
        doc_.root = root;
        return p_ == s_.size();
    }

  private:
    void skipBlanks() {
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++p_;
        }
    }

    // Returns an index, not a reference, because a later push may move the nodes.
    std::uint32_t newNode(Kind kind) {
        doc_.nodes.push_back({});
        doc_.nodes.back().kind = kind;
        return static_cast<std::uint32_t>(doc_.nodes.size() - 1);
    }

    // substr cuts at the end of the text, so a truncated word compares unequal instead of being
    // read past the end.
    bool literal(std::string_view word) {
        if (s_.substr(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // Chooses by the first character alone; `out` is meaningful only after true.
    bool value(int depth, std::uint32_t& out) {
        if (p_ >= s_.size()) return false;
        switch (s_[p_]) {
            case '{':
                return object(depth, out);
            case '[':
                return array(depth, out);
            case '"': {
                std::uint32_t first = 0, count = 0;
                if (!string(first, count)) return false;
                out = newNode(Kind::String);
                doc_.nodes[out].first = first;
                doc_.nodes[out].count = count;
                return true;
            }
            case 't':
                out = newNode(Kind::True);
                return literal("true");
            case 'f':
                out = newNode(Kind::False);
                return literal("false");
            case 'n':
                out = newNode(Kind::Null);
                return literal("null");
            default:
                return number(out);
        }
    }

    // Nested containers push and pop on the same stack above `mark`, so when the closing brace
    // comes only this object's own members are left there and can be copied as one consecutive
    // run. The object's node is made last and follows those of its values.
    bool object(int depth, std::uint32_t& out) {
        if (depth >= kDeepest) return false;
        ++p_;  // {
        const size_t mark = memberStack_.size();
        skipBlanks();
        if (p_ < s_.size() && s_[p_] == '}') {
            ++p_;
        } else {
            while (true) {
                JsonDoc::Member m;
                if (p_ >= s_.size() || s_[p_] != '"' || !string(m.keyFirst, m.keyCount)) {
                    return false;
                }
                skipBlanks();
                if (p_ >= s_.size() || s_[p_] != ':') return false;
                ++p_;
                skipBlanks();
                if (!value(depth + 1, m.value)) return false;
                memberStack_.push_back(m);
                skipBlanks();
                if (p_ >= s_.size()) return false;
                if (s_[p_] == '}') {
                    ++p_;
                    break;
                }
                if (s_[p_] != ',') return false;
                ++p_;
                // After a comma another name is required, so a trailing comma fails at the quote
                // test above.
                skipBlanks();
            }
        }
        out = newNode(Kind::Object);
        doc_.nodes[out].first = static_cast<std::uint32_t>(doc_.members.size());
        doc_.nodes[out].count = static_cast<std::uint32_t>(memberStack_.size() - mark);
        doc_.members.insert(doc_.members.end(), memberStack_.begin() + mark, memberStack_.end());
        memberStack_.resize(mark);
        return true;
    }

    // Works as object() does, with node indexes alone. For [1,[2,3]] the numbers become nodes 0, 1
    // and 2, the inner array node 3 and the outer one node 4. The items table then holds 1, 2, 0,
    // 3: the inner run starts at 0, the outer at 2.
    bool array(int depth, std::uint32_t& out) {
        if (depth >= kDeepest) return false;
        ++p_;  // [
        const size_t mark = itemStack_.size();
        skipBlanks();
        if (p_ < s_.size() && s_[p_] == ']') {
            ++p_;
        } else {
            while (true) {
                std::uint32_t item = 0;
                if (!value(depth + 1, item)) return false;
                itemStack_.push_back(item);
                skipBlanks();
                if (p_ >= s_.size()) return false;
                if (s_[p_] == ']') {
                    ++p_;
                    break;
                }
                if (s_[p_] != ',') return false;
                ++p_;
                skipBlanks();
            }
        }
        out = newNode(Kind::Array);
        doc_.nodes[out].first = static_cast<std::uint32_t>(doc_.items.size());
        doc_.nodes[out].count = static_cast<std::uint32_t>(itemStack_.size() - mark);
        doc_.items.insert(doc_.items.end(), itemStack_.begin() + mark, itemStack_.end());
        itemStack_.resize(mark);
        return true;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The byte at `k` is a continuation byte within [least, most].
    bool follows(size_t k, unsigned least, unsigned most) const {
        if (k >= s_.size()) return false;
        const auto c = static_cast<unsigned char>(s_[k]);
        return c >= least && c <= most;
    }

    // The length of the well-formed UTF-8 sequence at p_ (lead byte 0x80 or above), 0 for none:
    // the ranges of the Unicode standard's table of well-formed sequences, as the library checks.
    size_t utf8Sequence() const {
        // C0 and C1 could only begin overlong forms of ASCII. The second byte is narrowed after
        // four leads: E0 and F0 to exclude overlong forms, ED to exclude surrogates, F4 to exclude
        // code points above U+10FFFF.
        const auto lead = static_cast<unsigned char>(s_[p_]);
        if (lead >= 0xC2 && lead <= 0xDF) return follows(p_ + 1, 0x80, 0xBF) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned least = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned most = lead == 0xED ? 0x9F : 0xBF;
            return follows(p_ + 1, least, most) && follows(p_ + 2, 0x80, 0xBF) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned least = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned most = lead == 0xF4 ? 0x8F : 0xBF;
            return follows(p_ + 1, least, most) && follows(p_ + 2, 0x80, 0xBF) &&
                           follows(p_ + 3, 0x80, 0xBF)
                       ? 4
                       : 0;
        }
        return 0;
    }

    // Takes code points up to U+FFFF, which is all that one four-digit escape can give. U+00E9
    // becomes C3 A9 and U+20AC becomes E2 82 AC.
    void appendUtf8(unsigned cp) {
        std::string& t = doc_.text;
        if (cp < 0x80) {
            t += static_cast<char>(cp);
        } else if (cp < 0x800) {
            t += static_cast<char>(0xC0 | (cp >> 6));
            t += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            t += static_cast<char>(0xE0 | (cp >> 12));
            t += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            t += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool string(std::uint32_t& first, std::uint32_t& count) {
        ++p_;  // "
        std::string& t = doc_.text;
        first = static_cast<std::uint32_t>(t.size());
        while (true) {
            // A run of plain bytes at once.
            size_t run = p_;
            while (run < s_.size()) {
                const auto c = static_cast<unsigned char>(s_[run]);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++run;
            }
            t.append(s_.substr(p_, run - p_));
            p_ = run;
            if (p_ >= s_.size()) return false;
            const auto c = static_cast<unsigned char>(s_[p_]);
            if (c == '"') {
                ++p_;
                break;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c >= 0x80) {
                const size_t n = utf8Sequence();
                if (n == 0) return false;
                t.append(s_.substr(p_, n));
                p_ += n;
                continue;
            }
            // An escape.
            if (p_ + 1 >= s_.size()) return false;
            const char e = s_[p_ + 1];
            p_ += 2;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    t += e;
                    break;
                case 'b':
                    t += '\b';
                    break;
                case 'f':
                    t += '\f';
                    break;
                case 'n':
                    t += '\n';
                    break;
                case 'r':
                    t += '\r';
                    break;
                case 't':
                    t += '\t';
                    break;
                case 'u': {
                    if (p_ + 4 > s_.size()) return false;
                    unsigned cp = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int h = hexDigit(s_[p_ + k]);
                        if (h < 0) return false;
                        cp = cp * 16 + static_cast<unsigned>(h);
                    }
                    p_ += 4;
                    if (cp >= 0xD800 && cp <= 0xDFFF) return false;  // pairs: left to the library
                    appendUtf8(cp);
                    break;
                }
                default:
                    return false;
            }
        }
        count = static_cast<std::uint32_t>(t.size() - first);
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar by hand first, because from_chars also accepts forms such as "inf",
    // "1." or ".5". A leading zero ends the whole part, so "012" stops after the 0 and the caller
    // fails on the 1.
    bool number(std::uint32_t& out) {
        const size_t start = p_;
        size_t k = p_;
        if (k < s_.size() && s_[k] == '-') ++k;
        if (k >= s_.size() || !digit(s_[k])) return false;
        if (s_[k] == '0') {
            ++k;
        } else {
            while (k < s_.size() && digit(s_[k])) ++k;
        }
        bool whole = true;
        if (k < s_.size() && s_[k] == '.') {
            whole = false;
            ++k;
            if (k >= s_.size() || !digit(s_[k])) return false;
            while (k < s_.size() && digit(s_[k])) ++k;
        }
        if (k < s_.size() && (s_[k] == 'e' || s_[k] == 'E')) {
            whole = false;
            ++k;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            if (k >= s_.size() || !digit(s_[k])) return false;
            while (k < s_.size() && digit(s_[k])) ++k;
        }
        const char* b = s_.data() + start;
        const char* e = s_.data() + k;
        p_ = k;
        if (whole) {
            // 18 digits always fit; longer ones may turn into floats in the library.
            const size_t digits = k - start - (s_[start] == '-' ? 1 : 0);
            if (digits > 18) return false;
            long long n = 0;
            if (std::from_chars(b, e, n).ec != std::errc()) return false;
            out = newNode(Kind::Integer);
            doc_.nodes[out].integer = n;
            return true;
        }
        double d = 0;
        const auto r = std::from_chars(b, e, d);
        // The error code covers overflow such as 1e999 and underflow such as 1e-999.
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(d)) return false;
        out = newNode(Kind::Float);
        doc_.nodes[out].number = d;
        return true;
    }

    std::string_view s_;
    JsonDoc& doc_;
    size_t p_ = 0;
    // The elements and members of the containers still open, innermost last: a container's
    // own are moved to the document, all together, when it closes.
    std::vector<std::uint32_t> itemStack_;
    std::vector<JsonDoc::Member> memberStack_;
};

// The document must still be alive and unchanged; a default JsonRef has none.
const JsonDoc::Node& nodeOf(JsonRef v) {
    return v.doc->nodes[v.node];
}

}  // namespace

bool readJsonQuick(std::string_view text, JsonDoc& doc) {
    // Offsets and indexes are 32-bit. Each node takes at least one character and strings do not
    // grow, so this limit keeps the reader's casts exact.
    if (text.size() >= UINT32_MAX / 2) return false;
    return QuickReader(text, doc).read();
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
    return nodeOf(v).kind == Kind::Integer;
}
bool isNumber(JsonRef v) {
    return nodeOf(v).kind == Kind::Integer || nodeOf(v).kind == Kind::Float;
}

// Only for a string: the offsets of an array or object point into other tables. The view is valid
// only while the document's text stays unchanged.
std::string_view stringOf(JsonRef v) {
    const JsonDoc::Node& n = nodeOf(v);
    return std::string_view(v.doc->text).substr(n.first, n.count);
}

// Zero for a value of another kind, whose integer field keeps its default; a Float such as 3.0 is
// not converted.
long long integerOf(JsonRef v) {
    return nodeOf(v).integer;
}

double numberOf(JsonRef v) {
    const JsonDoc::Node& n = nodeOf(v);
    return n.kind == Kind::Integer ? static_cast<double>(n.integer) : n.number;
}

// The kind test matters for a string, whose count holds its bytes.
std::size_t sizeOf(JsonRef v) {
    const JsonDoc::Node& n = nodeOf(v);
    return n.kind == Kind::Array || n.kind == Kind::Object ? n.count : 0;
}

// Needs an array and k below sizeOf(v); neither is checked.
JsonRef elementOf(JsonRef v, std::size_t k) {
    return {v.doc, v.doc->items[nodeOf(v).first + k]};
}

std::optional<JsonRef> memberOf(JsonRef v, std::string_view name) {
    const JsonDoc::Node& n = nodeOf(v);
    if (n.kind != Kind::Object) return std::nullopt;
    const std::string_view text = v.doc->text;
    // Backwards, so that the first hit is the last of equal names. The decrement within the test
    // lets the unsigned index end at 0 and skips the loop for an empty object.
    for (std::uint32_t k = n.count; k-- > 0;) {
        const JsonDoc::Member& m = v.doc->members[n.first + k];
        if (text.substr(m.keyFirst, m.keyCount) == name) return JsonRef{v.doc, m.value};
    }
    return std::nullopt;
}

}  // namespace dietrix::diet
