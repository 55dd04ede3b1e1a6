#include "diet/data/food_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diet/data/food_decode.h"
#include "diet/data/record_file.h"

namespace dietrix::diet {

namespace {

constexpr int kFastFoods = 21;
constexpr int kRestaurantFoods = 25;

// Letters and digits of ASCII and the letters of code page 437 above 127 make words, the same in
// every locale (the marks of a table and the words of an entry must agree byte for byte).
constexpr bool isWordCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}
bool isWordCharacter(char c) {
    return isWordCharacter(static_cast<unsigned char>(c));
}

constexpr std::array<bool, 256> kWordCharacters = [] {
    std::array<bool, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = isWordCharacter(static_cast<unsigned char>(c));
    return t;
}();

// Sixteen bytes at a time: every name and description is scanned when a table is built, and that
// is in the key that starts the diet program (about 800 KB on a full base).
constexpr size_t kBlock = 16;

#if defined(__SSE2__)
__m128i bytesInRange(__m128i x, char from, char to) {  // 0xff where from <= x <= to (signed)
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(from - 1))),
                         _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(to + 1))));
}
#endif

// Bit b set when byte b of the sixteen at p is a word character.
unsigned wordMask(const char* p) {
#if defined(__SSE2__)
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_cmplt_epi8(x, _mm_setzero_si128());  // 128-255
    const __m128i folded = _mm_or_si128(x, _mm_set1_epi8(0x20));  // 'A'-'Z' to 'a'-'z'
    const __m128i word =
        _mm_or_si128(high, _mm_or_si128(bytesInRange(x, '0', '9'), bytesInRange(folded, 'a', 'z')));
    return static_cast<unsigned>(_mm_movemask_epi8(word));
#else
    unsigned m = 0;
    for (size_t b = 0; b < kBlock; ++b)
        m |= unsigned{kWordCharacters[static_cast<unsigned char>(p[b])]} << b;
    return m;
#endif
}

// The `n` bytes at `from` in capitals (ASCII letters only) at `to`, which may be `from`.
void upperCaseInto(char* to, const char* from, size_t n) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + kBlock <= n; k += kBlock) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
        const __m128i lower = _mm_and_si128(bytesInRange(x, 'a', 'z'), _mm_set1_epi8(0x20));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_sub_epi8(x, lower));
    }
#endif
    for (; k < n; ++k) {
        const char c = from[k];
        to[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

// `text` in capitals (ASCII letters only), in place.
void upperCaseInPlace(char* p, size_t n) {
    upperCaseInto(p, p, n);
}

// `text` in capitals appended to `to`, a part at a time through a small buffer: one pass over the
// text (the descriptions of a full base are over 600 KB) instead of a copy and a pass over it.
void appendUpperCased(std::string& to, std::string_view text) {
    char part[4096];
    for (size_t at = 0; at < text.size(); at += sizeof part) {
        const size_t n = std::min(sizeof part, text.size() - at);
        upperCaseInto(part, text.data() + at, n);
        to.append(part, n);
    }
}

std::vector<std::string> wordsOf(const std::string& upper) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : upper) {
        if (isWordCharacter(c)) {
            cur += c;
        } else if (!cur.empty()) {
            words.push_back(std::move(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(std::move(cur));
    return words;
}

bool atAWordStart(std::string_view text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !isWordCharacter(text[at - 1])) return true;
    }
    return false;
}

bool everyWordAtAStart(std::string_view text, const std::vector<std::string>& words) {
    if (text.empty()) return false;
    for (const std::string& w : words) {
        if (!atAWordStart(text, w)) return false;
    }
    return true;
}

// The marks every text that matches all of `words` holds.
WordMarks wantedMarks(const std::vector<std::string>& words) {
    WordMarks m;
    for (const std::string& w : words) {
        m.addWord(static_cast<unsigned char>(w[0]),
                  w.size() > 1 ? static_cast<unsigned char>(w[1]) : 0, w.size() > 1);
    }
    return m;
}

// The bit of a word's first two characters (0-127).
constexpr unsigned pairBit(unsigned c0, unsigned c1) {
    return (c0 * 37 + c1 * 11) & 127;
}

// The marks of the words of the `n` bytes at `p`. With `padded`, sixteen bytes may be read from
// every byte of them (the table's own buffers end in blanks for it).
WordMarks marksOf(const char* p, size_t n, bool padded) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    std::uint64_t first = 0;
    std::uint64_t pairs[2] = {0, 0};
    unsigned before = 0;  // 1 when the byte before the sixteen is a word character
    for (size_t k = 0; k < n; k += kBlock) {
        unsigned word = 0;
        if (k + kBlock <= n || padded) {
            word = wordMask(p + k);
        } else {
            char tail[kBlock] = {};
            std::memcpy(tail, p + k, n - k);
            word = wordMask(tail);
        }
        // Bit b of `next`: byte b + 1 is a word character of the text.
        unsigned next = 0;
        if (n - k > kBlock) {
            next = word >> 1 | unsigned{kWordCharacters[bytes[k + kBlock]]} << (kBlock - 1);
        } else {
            word &= (1u << (n - k)) - 1;
            next = word >> 1;
        }
        unsigned starts = word & ~(word << 1 | before);
        before = word >> (kBlock - 1);
        while (starts != 0) {
            const unsigned b = static_cast<unsigned>(std::countr_zero(starts));
            starts &= starts - 1;
            const size_t at = k + b;
            const unsigned c0 = bytes[at];
            first |= std::uint64_t{1} << (c0 & 63);
            if ((next >> b) & 1) {
                const unsigned pair = pairBit(c0, bytes[at + 1]);
                pairs[pair >> 6] |= std::uint64_t{1} << (pair & 63);
            }
        }
    }
    WordMarks m;
    m.first = first;
    m.pairs[0] = pairs[0];
    m.pairs[1] = pairs[1];
    return m;
}

}  // namespace

void WordMarks::addWord(unsigned char c0, unsigned char c1, bool twoLong) {
    first |= std::uint64_t{1} << (c0 & 63);
    if (!twoLong) return;
    const unsigned pair = pairBit(c0, c1);
    pairs[pair >> 6] |= std::uint64_t{1} << (pair & 63);
}

WordMarks wordMarksOf(std::string_view text) {
    return marksOf(text.data(), text.size(), false);
}

std::string upperCased(std::string_view text) {
    std::string out(text);
    upperCaseInPlace(out.data(), out.size());
    return out;
}

bool isBrandFood(std::string_view description, int category) {
    if (category == kFastFoods || category == kRestaurantFoods) return true;
    // Letters of the ASCII alphabet only: a brand is written in them, and the test must not
    // change with the locale.
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (std::none_of(description.begin(), description.end(), isLower))
        return false;  // all in capitals: says nothing of a brand
    // A word of three or more letters, all capitals (digits, apostrophes and "&" belong to the
    // word).
    int letters = 0;
    bool lower = false;
    for (size_t k = 0; k <= description.size(); ++k) {
        const char c = k < description.size() ? description[k] : ' ';
        if (isLower(c) || isUpper(c)) {
            ++letters;
            lower = lower || isLower(c);
        } else if (!(c >= '0' && c <= '9') && c != '\'' && c != '&') {
            if (letters >= 3 && !lower) return true;
            letters = 0;
            lower = false;
        }
    }
    return false;
}

SearchTable::SearchTable(std::initializer_list<SearchableFood> foods) {
    reserve(foods.size());
    for (const SearchableFood& f : foods) push_back(f);
}

void SearchTable::reserve(size_t foods, size_t textBytes) {
    texts_.reserve(textBytes);
    upperTexts_.reserve(textBytes);
    items_.reserve(foods);
    brand_.reserve(foods);
    nameAt_.reserve(foods);
    textAt_.reserve(foods);
    upperAt_.reserve(foods);
    lineAt_.reserve(foods);
    nameMarks_.reserve(foods);
    textMarks_.reserve(foods);
    names_.reserve(foods * kNameLength);
    lineSources_.reserve(foods * kLineSourceLength);
}

SearchTable::Span SearchTable::append(std::string& to, std::string_view text) {
    const Span s{to.size(), text.size()};
    to.append(text);
    return s;
}

void SearchTable::push_back(const SearchableFood& f) {
    items_.push_back(f.item);
    brand_.push_back(f.brand ? 1 : 0);
    nameAt_.push_back(append(names_, f.name));
    textAt_.push_back(append(texts_, f.wholeText));
    upperAt_.push_back(append(upperTexts_, f.description));
    lineAt_.push_back(append(lineSources_, f.lineSource));
    nameMarks_.push_back(wordMarksOf(f.name));
    textMarks_.push_back(wordMarksOf(f.description));
}

SearchTable SearchTable::withoutMarks(const FoodIndex& index, std::string_view bytes,
                                      std::string texts, const std::vector<TextLine>& lines) {
    std::vector<Span> textOf(kIndexCapacity);
    for (const TextLine& line : lines) {
        // A void line is of a food that is gone; the food of its number now has no description.
        if (!textLinesVoid(index, line.item)) textOf[static_cast<size_t>(line.item)] = line.at;
    }
    SearchTable table;
    const size_t foods = std::min(static_cast<size_t>(index.count()), bytes.size() / kRecordSize);
    table.reserve(foods);
    table.names_.reserve(foods * kNameLength + kBlock);
    table.texts_ = std::move(texts);
    table.upperTexts_.reserve(table.texts_.size() + kBlock);
    appendUpperCased(table.upperTexts_, table.texts_);
    std::vector<char> seen(kIndexCapacity, 0);
    for (size_t k = 0; k < foods; ++k) {
        const int item = index.items[k];
        if (seen[static_cast<size_t>(item)]) continue;  // find record never reaches a duplicate
        seen[static_cast<size_t>(item)] = 1;
        // Straight from the record's bytes: the name, and the words of slots 61 and 62.
        const char* record = bytes.data() + k * kRecordSize;
        size_t nameLength = kNameLength;
        while (nameLength > 0 && (record[kNameOffset + nameLength - 1] == ' ' ||
                                  record[kNameOffset + nameLength - 1] == '\0'))
            --nameLength;
        const size_t category = kValuesOffset + 2 * kSlotCategory;
        const auto categoryWord = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<unsigned char>(record[category]) |
                                       (static_cast<unsigned char>(record[category + 1]) << 8)));
        table.items_.push_back(item);
        table.brand_.push_back(-1 - codeOfWord(categoryWord, kCategories));
        table.nameAt_.push_back(
            append(table.names_, std::string_view(record + kNameOffset, nameLength)));
        const Span text = textOf[static_cast<size_t>(item)];
        table.textAt_.push_back(text);
        table.upperAt_.push_back(text);
        // The list line's source: the name as stored and the portion code's word.
        char line[kLineSourceLength];
        std::memcpy(line, record + kNameOffset, kNameLength);
        std::memcpy(line + kNameLength, record + kValuesOffset + 2 * kSlotPortionCode, 2);
        table.lineAt_.push_back(append(table.lineSources_, std::string_view(line, sizeof line)));
    }
    upperCaseInPlace(table.names_.data(), table.names_.size());
    // Blanks after the last text, so that a scan may read sixteen bytes from any of its bytes.
    table.names_.append(kBlock, ' ');
    table.upperTexts_.append(kBlock, ' ');
    return table;
}

void SearchTable::markFoods(size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
        const Span name = nameAt_[k], text = upperAt_[k];
        nameMarks_.push_back(marksOf(names_.data() + name.at, name.length, true));
        textMarks_.push_back(marksOf(upperTexts_.data() + text.at, text.length, true));
    }
}

SearchTable SearchTable::fromRecords(const FoodIndex& index, std::string_view bytes,
                                     std::string texts, const std::vector<TextLine>& lines) {
    SearchTable table = withoutMarks(index, bytes, std::move(texts), lines);
    table.markFoods(0, table.size());
    return table;
}

std::vector<SearchTable::TextLine> SearchTable::linesOf(std::string_view text) {
    const std::vector<DescriptionLine> scanned = scanDescriptions(text, kDescriptionsFileName);
    std::vector<TextLine> lines;
    lines.reserve(scanned.size());
    for (const DescriptionLine& d : scanned) {
        lines.push_back(
            {d.item, {static_cast<size_t>(d.text.data() - text.data()), d.text.size()}});
    }
    return lines;
}

SearchTableBuild::SearchTableBuild(FoodIndex index, std::string foodFileBytes,
                                   std::optional<std::string> descriptionsText)
    : index_(std::move(index)),
      bytes_(std::move(foodFileBytes)),
      descriptions_(std::move(descriptionsText)) {}

void SearchTableBuild::step() {
    switch (stage_) {
        case Stage::Lines:
            if (descriptions_) lines_ = SearchTable::linesOf(*descriptions_);
            stage_ = Stage::Table;
            break;
        case Stage::Table:
            table_ = SearchTable::withoutMarks(
                index_, bytes_, descriptions_ ? std::move(*descriptions_) : "", lines_);
            table_.described_ = descriptions_.has_value();
            bytes_ = std::string();
            lines_ = {};
            stage_ = Stage::Marks;
            break;
        case Stage::Marks: {
            // The marks are most of the work: two steps of them.
            const size_t to = std::min(table_.size(), marked_ + (table_.size() + 1) / 2);
            table_.markFoods(marked_, to);
            marked_ = to;
            if (marked_ == table_.size()) stage_ = Stage::Done;
            break;
        }
        case Stage::Done:
            break;
    }
}

SearchTable SearchTableBuild::finish() {
    while (!done()) step();
    return std::move(table_);
}

SearchTable buildSearchTable(const FoodIndex& index, std::string_view bytes,
                             const std::vector<FoodDescription>& descriptions) {
    std::string texts;
    std::vector<SearchTable::TextLine> lines;
    lines.reserve(descriptions.size());
    for (const FoodDescription& d : descriptions) {
        lines.push_back({d.item, {texts.size(), d.text.size()}});
        texts += d.text;
    }
    SearchTable table = SearchTable::fromRecords(index, bytes, std::move(texts), lines);
    table.described_ = true;
    return table;
}

SearchTable buildSearchTable(const FoodIndex& index, std::string_view bytes,
                             std::optional<std::string> descriptionsText) {
    if (!descriptionsText) return SearchTable::fromRecords(index, bytes, std::string(), {});
    std::vector<SearchTable::TextLine> lines;
    {
        const std::string_view text = *descriptionsText;
        const std::vector<DescriptionLine> scanned = scanDescriptions(text, kDescriptionsFileName);
        lines.reserve(scanned.size());
        for (const DescriptionLine& d : scanned) {
            lines.push_back(
                {d.item, {static_cast<size_t>(d.text.data() - text.data()), d.text.size()}});
        }
    }
    SearchTable table = SearchTable::fromRecords(index, bytes, std::move(*descriptionsText), lines);
    table.described_ = true;
    return table;
}

bool SearchTable::brand(size_t k) const {
    return brand_[k] >= 0 ? brand_[k] != 0 : isBrandFood(wholeText(k), -1 - brand_[k]);
}

std::string descriptionOf(const SearchTable& table, int item) {
    for (size_t k = 0; k < table.size(); ++k) {
        if (table.item(k) == item) return std::string(table.wholeText(k));
    }
    return std::string();
}

SearchTable loadSearchTable(const std::filesystem::path& dir, const FoodIndex& index) {
    RecordFile file(dir, index);
    return buildSearchTable(index, file.readAllRaw(), descriptionsText(dir));
}

namespace {

// Appends to `out` the first of `list` (positions in record order) up to `out` holding
// kMaxSearchResults: generic foods before brand foods, then shorter names, then record order.
// Whether a food is a brand food is found for the foods this reaches only.
void appendRanked(std::vector<int>& out, const std::vector<int>& list, const SearchTable& foods) {
    const size_t limit = kMaxSearchResults;
    if (out.size() >= limit || list.empty()) return;
    // By length of name, record order kept within a length.
    size_t longest = 0;
    for (int k : list) longest = std::max(longest, foods.name(static_cast<size_t>(k)).size());
    std::vector<size_t> next(longest + 2, 0);
    for (int k : list) ++next[foods.name(static_cast<size_t>(k)).size() + 1];
    for (size_t n = 1; n < next.size(); ++n) next[n] += next[n - 1];
    std::vector<int> byLength(list.size());
    for (int k : list) byLength[next[foods.name(static_cast<size_t>(k)).size()]++] = k;

    std::vector<int> brands;  // in the same order
    size_t r = 0;
    for (; r < byLength.size() && out.size() < limit; ++r) {
        const int k = byLength[r];
        if (foods.brand(static_cast<size_t>(k))) {
            brands.push_back(k);
        } else {
            out.push_back(k);
        }
    }
    // The generic foods filled the list, or every one of them is in it: the brand foods follow.
    for (size_t b = 0; b < brands.size() && out.size() < limit; ++b) out.push_back(brands[b]);
}

}  // namespace

std::vector<int> rankFoods(const SearchTable& foods, std::string_view entry, int& total) {
    total = 0;
    const std::string key = upperCased(entry);
    std::vector<int> out;
    if (key.size() < 3) return out;
    const std::vector<std::string> words = wordsOf(key);
    const WordMarks wanted = wantedMarks(words);
    std::vector<int> byName, byDescription;
    size_t beginnings = 0;
    for (size_t k = 0; k < foods.size(); ++k) {
        const std::string_view name = foods.name(k);
        if (name.size() >= key.size() && name[0] == key[0] &&
            std::memcmp(name.data(), key.data(), key.size()) == 0) {
            ++beginnings;
            if (out.size() < static_cast<size_t>(kMaxSearchResults))
                out.push_back(static_cast<int>(k));
        } else if (words.empty()) {
            continue;
        } else if (foods.nameMarks(k).holds(wanted) && everyWordAtAStart(name, words)) {
            byName.push_back(static_cast<int>(k));
        } else if (foods.descriptionMarks(k).holds(wanted) &&
                   everyWordAtAStart(foods.description(k), words)) {
            byDescription.push_back(static_cast<int>(k));
        }
    }
    total = static_cast<int>(beginnings + byName.size() + byDescription.size());
    appendRanked(out, byName, foods);
    appendRanked(out, byDescription, foods);
    return out;
}

SearchResults searchFoods(const SearchTable& foods, std::string_view entry) {
    int total = 0;
    SearchResults results;
    for (int k : rankFoods(foods, entry, total)) {
        results.items.push_back(foods.item(static_cast<size_t>(k)));
        results.lineSources.emplace_back(foods.lineSource(static_cast<size_t>(k)));
    }
    results.title = resultListTitle(upperCased(entry), total);
    return results;
}

SearchResults searchFoodsByName(const std::filesystem::path& dir, const FoodIndex& index,
                                std::string_view entry) {
    return searchFoods(loadSearchTable(dir, index), entry);
}

std::vector<int> matchFoodNames(const std::vector<std::string>& names, std::string_view entry) {
    SearchTable table;
    for (const std::string& n : names) table.push_back({0, upperCased(n), "", "", false, ""});
    int total = 0;
    return rankFoods(table, entry, total);
}

}  // namespace dietrix::diet
