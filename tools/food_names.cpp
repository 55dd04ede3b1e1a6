#include "tools/food_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace dietrix::tools {

namespace {

constexpr std::pair<std::string_view, std::string_view> kAbbreviations[] = {
    {"WITHOUT", "W/O"},
    {"WITH", "W/"},
    {"AND", "&"},
    {"COOKED", "CKD"},
    {"BOILED", "BLD"},
    {"DRAINED", "DRND"},
    {"CANNED", "CND"},
    {"FROZEN", "FRZ"},
    {"PREPARED", "PREP"},
    {"UNPREPARED", "UNPREP"},
    {"REGULAR", "REG"},
    {"ENRICHED", "ENR"},
    {"UNENRICHED", "UNENR"},
    {"ROASTED", "RSTD"},
    {"BROILED", "BRLD"},
    {"BRAISED", "BRSD"},
    {"GRILLED", "GRLD"},
    {"BAKED", "BKD"},
    {"SIMMERED", "SIMMRD"},
    {"STEWED", "STWD"},
    {"MICROWAVED", "MICROWVD"},
    {"DEHYDRATED", "DEHYD"},
    {"CONCENTRATE", "CONC"},
    {"CONCENTRATED", "CONC"},
    {"CONDENSED", "COND"},
    {"SEASONING", "SEASNG"},
    {"SEASONED", "SEASND"},
    {"ROTISSERIE", "ROTISS"},
    {"BREADED", "BRDD"},
    {"JUNIOR", "JR"},
    {"STRAINED", "STR"},
    {"TODDLER", "TODD"},
    {"FLAVORED", "FLAV"},
    {"COMPOSITE", "COMPOS"},
    {"CULTURED", "CULT"},
    {"SPROUTED", "SPRTD"},
    {"MINERALS", "MINRLS"},
    {"PARTIALLY", "PART"},
    {"DEFATTED", "DEFAT"},
    {"SPECIES", "SPP"},
    {"CHOPPED", "CHOPD"},
    {"SWEETENED", "SWTND"},
    {"UNSWEETENED", "UNSWTND"},
    {"VEGETABLE", "VEG"},
    {"VEGETABLES", "VEG"},
    {"CHOCOLATE", "CHOC"},
    {"FLAVOR", "FLAV"},
    {"INCLUDES", "INCL"},
    {"COMMERCIAL", "COMM"},
    {"COMMERCIALLY", "COMMLY"},
    {"MEDIUM", "MED"},
    {"LARGE", "LRG"},
    {"SMALL", "SML"},
    {"WHOLE", "WHL"},
    {"WHITE", "WHT"},
    {"YELLOW", "YEL"},
    {"BROWN", "BRN"},
    {"GREEN", "GRN"},
    {"READY-TO-EAT", "RTE"},
    {"READY-TO-SERVE", "RTS"},
    {"READY-TO-DRINK", "RTD"},
    {"READY-TO-BAKE", "RTB"},
    {"SEPARABLE", "SEP"},
    {"LEAN", "LN"},
    {"TRIMMED", "TRMD"},
    {"BONELESS", "BNLESS"},
    {"SKIN", "SKN"},
    {"GRADES", "GRDS"},
    {"CHOICE", "CHOIC"},
    {"SELECT", "SEL"},
    {"POWDER", "PDR"},
    {"INSTANT", "INST"},
    {"PRODUCT", "PROD"},
    {"PRODUCTS", "PRODS"},
    {"BEVERAGE", "BEV"},
    {"REDUCED", "RED"},
    {"CALORIE", "CAL"},
    {"SODIUM", "NA"},
    {"VITAMIN", "VIT"},
    {"ADDED", "ADD"},
    {"FORTIFIED", "FORT"},
    {"HOMEMADE", "HOME"},
    {"SOLIDS", "SOL"},
    {"LIQUIDS", "LIQ"},
    {"HEAVY", "HVY"},
    {"LIGHT", "LT"},
    {"PACK", "PK"},
    {"UNCOOKED", "UNCKD"},
    {"MIXED", "MXD"},
    {"ORIGINAL", "ORIG"},
    {"RESTAURANT", "REST"},
    {"PASTEURIZED", "PAST"},
    {"PROCESS", "PROC"},
    {"PROCESSED", "PROC"},
    {"IMITATION", "IMITN"},
    {"SANDWICH", "SNDWCH"},
    {"SPREAD", "SPRD"},
    {"DRESSING", "DRSNG"},
    {"SWEET", "SWT"},
    {"SHREDDED", "SHRD"},
    {"PIECES", "PCS"},
    {"VARIETIES", "VAR"},
    {"VARIETY", "VAR"},
    {"SAUCE", "SAU"},
    {"PORTION", "PORTN"},
    {"FRESH", "FRSH"},
    {"CEREAL", "CRL"},
    {"CEREALS", "CRLS"},
    {"PROTEIN", "PROT"},
    {"CREAM", "CRM"},
    {"TOPPING", "TOPPNG"},
    {"FILLING", "FILLNG"},
};

// Phrases of food tables shortened as a whole, before the words.
constexpr std::pair<std::string_view, std::string_view> kPhrases[] = {
    {"CAMPBELL SOUP COMPANY, CAMPBELL'S", "CAMPBELL'S"},
    {"CAMPBELL SOUP COMPANY", "CAMPBELL'S"},
    {"KENTUCKY FRIED CHICKEN", "KFC"},
    {"MARS SNACKFOOD US", "MARS"},
    {"GENERAL MILLS", "GEN MILLS"},
    {"KELLOGG, KELLOGG'S", "KELLOGG'S"},
    {"QUAKER OATS", "QUAKER"},
    {"RED AND WHITE", "R&W"},
    {", COOKED, ROASTED", ", ROASTED"},
    {", COOKED, BRAISED", ", BRAISED"},
    {", COOKED, FRIED", ", FRIED"},
    {", COOKED, STEWED", ", STEWED"},
    {", COOKED, BOILED", ", BOILED"},
    {", COOKED, BROILED", ", BROILED"},
    {", COOKED, GRILLED", ", GRILLED"},
    {", COOKED, SIMMERED", ", SIMMERED"},
    {", COOKED, BAKED", ", BAKED"},
    {", COOKED, PAN-BROILED", ", PAN-BROILED"},
    {", COOKED, PAN-FRIED", ", PAN-FRIED"},
    {", COOKED, MICROWAVED", ", MICROWAVED"},
    {"BROILERS OR FRYERS", "BRLR"},
    {"MEAT ONLY", "MEAT"},
    {"MEAT AND SKIN", "MEAT&SKIN"},
    {"SEPARABLE LEAN AND FAT", "LN&FAT"},
    {"SEPARABLE LEAN ONLY", "LN"},
    {"SEPARABLE FAT", "FAT"},
    {", ALL GRADES", ""},
    {", ALL CLASSES", ""},
    {", MIXED SPECIES", ""},
    {", MATURE SEEDS", ""},
    {"TRIMMED TO 1/8\" FAT", "1/8\"TRIM"},
    {"TRIMMED TO 1/4\" FAT", "1/4\"TRIM"},
    {"TRIMMED TO 0\" FAT", "0\"TRIM"},
    {"VARIETY MEATS AND BY-PRODUCTS", "VAR MEATS"},
    {"REGULAR AND QUICK", "REG&QUICK"},
    {"DRY HEAT", "DRY HT"},
    {"MOIST HEAT", "MOIST HT"},
    {"WITHOUT SALT ADDED", "NO SALT"},
    {"WITH SALT ADDED", "W/SALT"},
    {"WITHOUT SALT", "NO SALT"},
    {"WITH SALT", "W/SALT"},
    {" GRAMS PROTEIN PER 8 OUNCE", " G PROT"},
    {"FROM CONCENTRATE", "FROM CONC"},
    {"PREPARED-FROM-RECIPE", "RECIPE"},
    {"% LEAN MEAT / ", "/"},
    {"% FAT", ""},
};

// Last parts that say how the food is as eaten; they are kept when the middle is cut.
constexpr std::string_view kStates[] = {
    "RAW",  "CKD",    "BLD",  "DRND",   "RSTD", "BRLD",  "BRSD", "GRLD", "BKD",     "FRIED",
    "STWD", "SIMMRD", "PREP", "UNPREP", "DRY",  "DRIED", "CND",  "FRZ",  "MICROWVD"};

std::vector<std::string> splitParts(const std::string& s) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    for (std::string& p : parts) {
        size_t a = p.find_first_not_of(' ');
        size_t b = p.find_last_not_of(' ');
        p = a == std::string::npos ? std::string() : p.substr(a, b - a + 1);
    }
    std::vector<std::string> kept;
    for (std::string& p : parts) {
        if (!p.empty()) kept.push_back(p);
    }
    return kept;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t k = 0; k < parts.size(); ++k) out += (k ? "," : "") + parts[k];
    return out;
}

// Abbreviates the words of a part; `keepFirstWord` keeps the word that names the food.
std::string abbreviated(const std::string& part, bool keepFirstWord) {
    std::string out, word;
    bool first = true;
    auto flush = [&]() {
        if (word.empty()) return;
        std::string w = word;
        if (!(first && keepFirstWord)) {
            for (auto [full, shortForm] : kAbbreviations) {
                if (w == full) {
                    w = std::string(shortForm);
                    break;
                }
            }
        }
        if (!out.empty() && out.back() != ' ' && out.back() != '/') out += ' ';
        out += w;
        word.clear();
        first = false;
    };
    for (char c : part) {
        if (c == ' ') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

std::string withoutRemarks(const std::string& s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    // Blanks left behind by the remark, and " / " written tight.
    std::string tight;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ' ' && (tight.empty() || tight.back() == ' ' || tight.back() == '/'))
            continue;
        if (out[i] == '/' && !tight.empty() && tight.back() == ' ') tight.pop_back();
        tight += out[i];
    }
    while (!tight.empty() && tight.back() == ' ') tight.pop_back();
    return tight;
}

bool isState(const std::string& part) {
    for (std::string_view s : kStates) {
        if (part == s) return true;
    }
    return false;
}

}  // namespace

namespace {

std::string upperCasedDescription(std::string_view description) {
    std::string upper;
    for (char c : description) {
        auto u = static_cast<unsigned char>(c);
        upper += u < 128 ? static_cast<char>(std::toupper(u)) : c;
    }
    return upper;
}

// The words of a text, split at blanks.
std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : s + " ") {
        if (c == ' ') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return words;
}

std::string joinedWords(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The first words of a part that fit in `room` characters, without a joining word left dangling
// at the end ("APPLESAUCE &").
std::string leadingWords(const std::string& part, size_t room) {
    static const std::set<std::string> joining = {"&",  "AND", "OR", "W/",  "W/O", "WITH",
                                                  "IN", "CON", "OF", "FOR", "-",   "--"};
    std::vector<std::string> words = wordsOf(part);
    while (!words.empty() && (joinedWords(words).size() > room || joining.count(words.back())))
        words.pop_back();
    return joinedWords(words);
}

// The parts of the description as a name is made of them, shortened as far as `level` says:
// 0 as written, 1 phrases, remarks and the words of the later parts shortened, 2 also the words
// of the first part after its first word.
std::vector<std::string> shapedParts(const std::string& upper, int level) {
    if (level == 0) return splitParts(upper);
    std::string phrased = upper;
    for (auto [phrase, shortForm] : kPhrases) {
        for (size_t at; (at = phrased.find(phrase)) != std::string::npos;) {
            phrased.replace(at, phrase.size(), shortForm);
        }
    }
    std::vector<std::string> parts;
    for (std::string& p : splitParts(withoutRemarks(phrased))) {
        std::string shaped =
            parts.empty() ? (level >= 2 ? abbreviated(p, true) : p) : abbreviated(p, false);
        if (!shaped.empty()) parts.push_back(shaped);
    }
    return parts;
}

}  // namespace

std::string shortFoodName(std::string_view description) {
    return shortFoodName(description, {});
}

std::vector<std::string> nameShortForms() {
    std::vector<std::string> forms;
    for (auto [full, shortForm] : kAbbreviations) forms.emplace_back(shortForm);
    for (auto [phrase, shortForm] : kPhrases) forms.emplace_back(shortForm);
    return forms;
}

std::string shortFoodName(std::string_view description, const std::set<std::string>& prefer) {
    const std::string upper = upperCasedDescription(description);
    std::vector<std::string> parts;
    for (int level = 0; level <= 2; ++level) {
        parts = shapedParts(upper, level);
        if (parts.empty()) return std::string();
        if (joined(parts).size() <= kFoodNameLength) return joined(parts);
    }
    // The first part names the food; when it alone is too long its last words go, whole.
    std::vector<std::string> first = wordsOf(parts[0]);
    while (first.size() > 1 && joinedWords(first).size() > kFoodNameLength) first.pop_back();
    std::string food = joinedWords(first);
    if (food.size() > kFoodNameLength) return food.substr(0, kFoodNameLength);  // one huge word

    // Keep the food and its state (raw, cooked ...), wherever that stands; then the parts while
    // they fit, in this order: the first after the food (its kind: "BREAST", "PINTO"), those in
    // `prefer` (the parts that tell this food from others of its name), the others. A part that
    // does not fit is left out, except the kind, of which the first whole words are kept.
    size_t stateAt = parts.size();
    for (size_t k = parts.size(); k-- > 1;) {
        if (isState(parts[k])) {
            stateAt = k;
            break;
        }
    }
    std::vector<std::string> taken(parts.size());
    size_t length = food.size();
    auto take = [&](size_t k, const std::string& text) {
        taken[k] = text;
        length += 1 + text.size();
    };
    if (stateAt < parts.size() && length + 1 + parts[stateAt].size() <= kFoodNameLength) {
        take(stateAt, parts[stateAt]);
    }
    std::vector<size_t> order;
    if (parts.size() > 1 && stateAt != 1) order.push_back(1);
    for (size_t k = 2; k < parts.size(); ++k) {
        if (k != stateAt && prefer.count(parts[k])) order.push_back(k);
    }
    for (size_t k = 2; k < parts.size(); ++k) {
        if (k != stateAt && !prefer.count(parts[k])) order.push_back(k);
    }
    for (size_t k : order) {
        if (length + 1 + parts[k].size() <= kFoodNameLength) {
            take(k, parts[k]);
        } else if (k == 1 && length + 1 < kFoodNameLength) {
            std::string words = leadingWords(parts[k], kFoodNameLength - length - 1);
            if (!words.empty()) take(k, words);
        }
    }
    std::string out = food;
    for (size_t k = 1; k < parts.size(); ++k) {
        if (!taken[k].empty() && k != stateAt) out += "," + taken[k];
    }
    if (stateAt < parts.size() && !taken[stateAt].empty()) out += "," + taken[stateAt];
    return out;
}

std::vector<std::string> nameParts(std::string_view description) {
    return shapedParts(upperCasedDescription(description), 2);
}

namespace {

// The name of a food among others that would share its name: the parts that fewest of them have
// come first, so that what tells the foods apart is in the name; a first part that all of them
// share keeps only its first word when that makes room for the rarest part.
std::string distinctName(const std::vector<std::string>& parts,
                         const std::map<std::string, size_t>& count, size_t groupSize) {
    auto build = [&](const std::string& food) {
        std::vector<size_t> order;
        for (size_t k = 1; k < parts.size(); ++k) order.push_back(k);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return count.at(parts[a]) < count.at(parts[b]);
        });
        std::vector<bool> taken(parts.size(), false);
        size_t length = food.size();
        std::vector<std::string> text(parts.size());
        for (size_t k : order) {
            if (count.at(parts[k]) == groupSize) continue;  // says nothing among these foods
            if (length + 1 + parts[k].size() <= kFoodNameLength) {
                taken[k] = true;
                text[k] = parts[k];
                length += 1 + parts[k].size();
            } else if (k == order.front() && length + 1 < kFoodNameLength) {
                // The rarest part gives its first whole words when it cannot come whole.
                std::string words = leadingWords(parts[k], kFoodNameLength - length - 1);
                if (!words.empty()) {
                    taken[k] = true;
                    text[k] = words;
                    length += 1 + text[k].size();
                }
            }
        }
        for (size_t k : order) {  // what room is left: the shared parts, in order
            if (!taken[k] && count.at(parts[k]) == groupSize &&
                length + 1 + parts[k].size() <= kFoodNameLength) {
                taken[k] = true;
                text[k] = parts[k];
                length += 1 + parts[k].size();
            }
        }
        std::string out = food;
        bool rarestIn = order.empty() || text[order.front()] == parts[order.front()];
        for (size_t k = 1; k < parts.size(); ++k) {
            if (taken[k]) out += "," + text[k];
        }
        return std::make_pair(out, rarestIn);
    };
    std::vector<std::string> first = wordsOf(parts[0]);
    while (first.size() > 1 && joinedWords(first).size() > kFoodNameLength) first.pop_back();
    auto [name, rarestIn] = build(joinedWords(first));
    if (!rarestIn && first.size() > 1) {
        auto [shorter, in] = build(first[0]);
        if (in) return shorter;
    }
    return name;
}

}  // namespace

std::vector<std::string> uniqueFoodNames(const std::vector<std::string>& descriptions) {
    std::vector<std::string> names;
    names.reserve(descriptions.size());
    for (const std::string& d : descriptions) names.push_back(shortFoodName(d));
    // Foods that share a name try again with the parts that tell them apart first; a few times,
    // since the new names may meet others.
    // A new name is taken only where no food outside the group has it already.
    std::map<std::string, int> used;
    for (const std::string& n : names) ++used[n];
    for (int round = 0; round < 4; ++round) {
        std::map<std::string, std::vector<size_t>> byName;
        for (size_t k = 0; k < names.size(); ++k) byName[names[k]].push_back(k);
        for (const auto& [name, group] : byName) {
            if (group.size() < 2) continue;
            std::map<std::string, size_t> count;
            std::vector<std::vector<std::string>> groupParts;
            for (size_t k : group) {
                groupParts.push_back(nameParts(descriptions[k]));
                std::set<std::string> distinct(groupParts.back().begin(), groupParts.back().end());
                for (const std::string& p : distinct) ++count[p];
            }
            used.erase(name);
            for (size_t g = 0; g < group.size(); ++g) {
                if (groupParts[g].empty()) continue;
                std::string candidate = distinctName(groupParts[g], count, group.size());
                if (!used.count(candidate)) names[group[g]] = candidate;
            }
            for (size_t k : group) ++used[names[k]];
        }
    }
    // What is still the same gets a number: the first food keeps the name, the others take
    // " 2", " 3" ... in place of their last words.
    std::map<std::string, int> seen;
    for (std::string& name : names) {
        int n = ++seen[name];
        if (n == 1) continue;
        std::string base = name;
        std::string candidate;
        for (;;) {
            std::string suffix = " " + std::to_string(n);
            std::string cut = base;
            while (cut.size() + suffix.size() > kFoodNameLength) {
                size_t at = cut.find_last_of(" ,");
                if (at == std::string::npos || at == 0) {
                    cut = cut.substr(0, kFoodNameLength - suffix.size());
                    break;
                }
                cut.resize(at);
            }
            candidate = cut + suffix;
            if (!seen.count(candidate)) break;
            n = ++seen[name];
        }
        seen[candidate] = 1;
        name = candidate;
    }
    return names;
}

}  // namespace dietrix::tools
