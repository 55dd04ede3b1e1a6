#include "diet/data/food_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/errors.h"
#include "common/text_items.h"
#include "diet/data/food_index.h"

namespace dietrix::diet {

namespace {

// The tabs and line ends of a text, in order, found sixteen bytes at a time where the processor
// allows: the descriptions and measures of a full base are about 1 MB, read at every start of the
// diet program, and most of their fields are a few characters long.
class Separators {
  public:
    explicit Separators(std::string_view text) : p_(text.data()), n_(text.size()) { load(); }

    // The place of the next tab or line end, or the end of the text when none is left.
    size_t next() {
        while (bits_ == 0) {
            if (block_ + kBlock >= n_) return n_;
            block_ += kBlock;
            load();
        }
        const size_t at = block_ + static_cast<size_t>(__builtin_ctz(bits_));
        bits_ &= bits_ - 1;
        return at;
    }

  private:
    static constexpr size_t kBlock = 16;

    // The separators of the block at block_, none past the end of the text.
    void load() {
        if (block_ + kBlock <= n_) {
            bits_ = separatorsOf(p_ + block_);
        } else {
            char tail[kBlock] = {};
            std::memcpy(tail, p_ + block_, n_ - block_);
            bits_ = separatorsOf(tail) & ((1u << (n_ - block_)) - 1);
        }
    }

    static unsigned separatorsOf(const char* p) {
#if defined(__SSE2__)
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')))));
#else
        unsigned bits = 0;
        for (size_t b = 0; b < kBlock; ++b)
            bits |= static_cast<unsigned>(p[b] == '\t' || p[b] == '\n') << b;
        return bits;
#endif
    }

    const char* p_;
    size_t n_;
    size_t block_ = 0;
    unsigned bits_ = 0;
};

// Calls `each(number, fields, count)` for every line of the text after its header line, with its
// line number and its tab-separated fields (`count` of them; only the first kMaxFields are
// kept); comments and empty lines are left out. The fields point into `content`.
constexpr size_t kMaxFields = 5;
using Fields = std::array<std::string_view, kMaxFields>;

template <typename Each>
void forEachDataLine(std::string_view content, const std::string& fileName, std::string_view header,
                     Each&& each) {
    const char* const p = content.data();
    const size_t n = content.size();
    Separators separators(content);
    size_t pos = 0;
    int number = 0;
    Fields fields;
    while (pos < n) {
        // The line's fields up to its last, which ends at the line end.
        size_t count = 0;
        size_t field = pos;
        size_t end = separators.next();
        while (end < n && p[end] == '\t') {
            if (count < kMaxFields) fields[count] = std::string_view(p + field, end - field);
            ++count;
            field = end + 1;
            end = separators.next();
        }
        std::string_view line(p + pos, end - pos);
        std::string_view last(p + field, end - field);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            last.remove_suffix(1);  // the last field holds the line's last character
        }
        ++number;
        if (number == 1) {
            if (line != header) {
                throw DataFileError(fileName, "line 1 is not \"" + std::string(header) +
                                                  "\" (not this kind of file, or another version)");
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (count < kMaxFields) fields[count] = last;
        ++count;
        each(number, fields, count);
    }
    if (number == 0) throw DataFileError(fileName, "is empty; its first line names its kind");
}

// The number of lines, for reserving room: memchr goes through a long text many bytes at a time
// (the descriptions of a full base are over 600 KB, read at every start of the diet program).
size_t lineCount(std::string_view content) {
    size_t lines = 0;
    const char* p = content.data();
    const char* const end = p + content.size();
    while (p != end) {
        const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
        if (nl == nullptr) break;
        ++lines;
        p = static_cast<const char*>(nl) + 1;
    }
    return lines;
}

[[noreturn]] [[gnu::noinline]] void fail(const std::string& fileName, int line,
                                         const std::string& what) {
    throw DataFileError(fileName, "line " + std::to_string(line) + ": " + what);
}

int itemOf(std::string_view text, const std::string& fileName, int line) {
    int item = 0;
    bool digits = !text.empty() && text.size() <= 4;
    for (size_t k = 0; digits && k < text.size(); ++k) {
        const unsigned digit = static_cast<unsigned char>(text[k]) - unsigned{'0'};
        digits = digit <= 9;
        item = item * 10 + static_cast<int>(digit);
    }
    if (!digits) fail(fileName, line, "no item number 0-9999");
    return item;
}

// A number written as digits with a decimal point and digits or not ("118", "28.35"), as
// from_chars reads it: the digits as a whole number, divided by the power of ten of the places
// after the point. Both are exact in a double when there are at most 15 digits, so the one
// division rounds as from_chars does. Nothing for any other form.
std::optional<double> plainDecimal(std::string_view text) {
    const char* const p = text.data();
    const size_t n = text.size();
    if (n > 16) return std::nullopt;  // more than 15 digits and the point
    std::uint64_t digits = 0;
    size_t k = 0;
    for (; k < n; ++k) {  // the digits before the point
        const unsigned digit = static_cast<unsigned char>(p[k]) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    if (k == 0) return std::nullopt;
    size_t places = 0;  // after the point
    if (k < n) {
        if (p[k] != '.' || k + 1 == n) return std::nullopt;
        places = n - k - 1;
        for (++k; k < n; ++k) {
            const unsigned digit = static_cast<unsigned char>(p[k]) - unsigned{'0'};
            if (digit > 9) return std::nullopt;
            digits = digits * 10 + digit;
        }
    }
    if ((places > 0 ? n - 1 : n) > 15) return std::nullopt;
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return static_cast<double>(digits) / kTens[places];
}

// Apart from the readers, so that the message is not made up in the loop that reads each line.
[[noreturn]] [[gnu::noinline]] void notANumber(std::string_view text, const std::string& fileName,
                                               int line, const char* what) {
    fail(fileName, line,
         std::string(what) + " \"" + std::string(text) + "\" is not a number above 0");
}

// A number in any form from_chars reads, the whole text of it; nothing otherwise.
[[gnu::noinline]] std::optional<double> anyDecimal(std::string_view text) {
    double v = 0;
    const char* const end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, v);
    if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return v;
}

double positiveNumber(std::string_view text, const std::string& fileName, int line,
                      const char* what) {
    // from_chars, unlike strtod, reads a decimal point whatever the locale says. The measures
    // of a full base hold some 27000 numbers, read at every start of the diet program: the
    // common form is read directly.
    std::optional<double> v = plainDecimal(text);
    if (!v) v = anyDecimal(text);
    if (!v || !(*v > 0) || *v > 1e6) notANumber(text, fileName, line, what);
    return *v;
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string optionalFile(const std::filesystem::path& dir, const char* name, bool& present) {
    std::error_code ec;
    present = std::filesystem::exists(dir / name, ec);
    return present ? readWholeFile(dir, name) : std::string();
}

}  // namespace

std::vector<FoodDescription> parseDescriptions(std::string_view content,
                                               const std::string& fileName) {
    std::vector<FoodDescription> out;
    out.reserve(lineCount(content));
    forEachDataLine(content, fileName, kDescriptionsHeader,
                    [&](int number, const Fields& fields, size_t count) {
                        if (count != 3)
                            fail(fileName, number, "3 fields expected, separated by tabs");
                        out.push_back({itemOf(fields[0], fileName, number), std::string(fields[1]),
                                       std::string(fields[2])});
                    });
    return out;
}

std::vector<DescriptionLine> scanDescriptions(std::string_view content,
                                              const std::string& fileName) {
    std::vector<DescriptionLine> out;
    out.reserve(lineCount(content));
    forEachDataLine(content, fileName, kDescriptionsHeader,
                    [&](int number, const Fields& fields, size_t count) {
                        if (count != 3)
                            fail(fileName, number, "3 fields expected, separated by tabs");
                        out.push_back({itemOf(fields[0], fileName, number), fields[2]});
                    });
    return out;
}

std::vector<FoodMeasure> parseMeasures(std::string_view content, const std::string& fileName) {
    std::vector<FoodMeasure> out;
    out.reserve(lineCount(content));
    forEachDataLine(content, fileName, kMeasuresHeader,
                    [&](int number, const Fields& fields, size_t count) {
                        if (count != 4)
                            fail(fileName, number, "4 fields expected, separated by tabs");
                        const int item = itemOf(fields[0], fileName, number);
                        const double amount = positiveNumber(fields[1], fileName, number, "amount");
                        const double grams = positiveNumber(fields[2], fileName, number, "weight");
                        if (fields[3].empty()) fail(fileName, number, "the measure has no name");
                        out.push_back({item, amount, grams, std::string(fields[3])});
                    });
    return out;
}

std::string writeDescriptions(const std::vector<FoodDescription>& descriptions) {
    std::string out = std::string(kDescriptionsHeader) +
                      "\n# item\tfood table number\twhole description (code page 437)\n";
    for (const FoodDescription& d : descriptions) {
        out += std::to_string(d.item) + "\t" + d.tableNumber + "\t" + d.text + "\n";
    }
    return out;
}

std::string writeMeasures(const std::vector<FoodMeasure>& measures) {
    std::string out = std::string(kMeasuresHeader) +
                      "\n# item\tamount\tgrams of that amount\thousehold measure\n";
    for (const FoodMeasure& m : measures) {
        out += std::to_string(m.item) + "\t" + numberText(m.amount) + "\t" + numberText(m.grams) +
               "\t" + m.name + "\n";
    }
    return out;
}

std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir) {
    bool present = false;
    std::string content = optionalFile(dir, kDescriptionsFileName, present);
    return present ? parseDescriptions(content, kDescriptionsFileName)
                   : std::vector<FoodDescription>();
}

std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir) {
    bool present = false;
    std::string content = optionalFile(dir, kMeasuresFileName, present);
    return present ? parseMeasures(content, kMeasuresFileName) : std::vector<FoodMeasure>();
}

std::vector<FoodDescription> loadDescriptions(const std::filesystem::path& dir,
                                              const FoodIndex& index) {
    std::vector<FoodDescription> lines = loadDescriptions(dir);
    dropVoidLines(lines, index);
    return lines;
}

std::vector<FoodMeasure> loadMeasures(const std::filesystem::path& dir, const FoodIndex& index) {
    std::vector<FoodMeasure> lines = loadMeasures(dir);
    dropVoidLines(lines, index);
    return lines;
}

std::string keptItemLines(std::string_view text, const std::function<bool(int)>& keep) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        at = end;
        bool kept = first || line.starts_with("#");
        first = false;
        if (!kept) {
            size_t k = 0;
            int item = 0;
            while (k < line.size() && k < 5 && line[k] >= '0' && line[k] <= '9')
                item = item * 10 + (line[k++] - '0');
            kept = k == 0 || k >= line.size() || line[k] != '\t' || item >= kIndexCapacity ||
                   keep(item);
        }
        if (kept) out.append(line);
    }
    return out;
}

std::string withoutVoidLines(std::string_view text, const FoodIndex& index) {
    if (index.voidTexts.empty()) return std::string(text);
    return keptItemLines(text, [&](int item) { return !textLinesVoid(index, item); });
}

}  // namespace dietrix::diet

namespace dietrix::diet {

std::optional<std::string> descriptionsText(const std::filesystem::path& dir) {
    bool present = false;
    std::string content = optionalFile(dir, kDescriptionsFileName, present);
    if (!present) return std::nullopt;
    return content;
}

}  // namespace dietrix::diet
