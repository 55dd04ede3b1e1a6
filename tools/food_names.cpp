#include "tools/food_names.h"

#include <cctype>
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
    {"SWEETENED", "SWTND"},
    {"UNSWEETENED", "UNSWTND"},
    {"VEGETABLE", "VEG"},
    {"VEGETABLES", "VEG"},
    {"CHOCOLATE", "CHOC"},
    {"FLAVORED", "FLAV"},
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
    {"CHOPPED", "CHOPD"},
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
    {"WITHOUT SALT", "NO SALT"},
    {"WITH SALT", "W/SALT"},
    {" GRAMS PROTEIN PER 8 OUNCE", "G PROT"},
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
        if (!out.empty() && out.back() != ' ') out += ' ';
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

std::string shortFoodName(std::string_view description) {
    std::string upper;
    for (char c : description) {
        auto u = static_cast<unsigned char>(c);
        upper += u < 128 ? static_cast<char>(std::toupper(u)) : c;
    }
    std::vector<std::string> parts = splitParts(upper);
    if (parts.empty()) return std::string();
    if (joined(parts).size() <= kFoodNameLength) return joined(parts);

    // The first part names the food as a counsellor searches for it ("ORANGE JUICE"): it is
    // abbreviated only when the rest alone cannot make the name fit.
    std::string phrased = upper;
    for (auto [phrase, shortForm] : kPhrases) {
        for (size_t at; (at = phrased.find(phrase)) != std::string::npos;) {
            phrased.replace(at, phrase.size(), shortForm);
        }
    }
    parts = splitParts(phrased);
    if (parts.empty()) return std::string();
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k] = withoutRemarks(k == 0 ? parts[k] : abbreviated(parts[k], false));
    }
    std::vector<std::string> kept;
    for (auto& p : parts) {
        if (!p.empty()) kept.push_back(p);
    }
    parts = kept;
    if (parts.empty()) return std::string();
    if (joined(parts).size() <= kFoodNameLength) return joined(parts);

    parts[0] = abbreviated(parts[0], true);
    if (parts[0].size() >= kFoodNameLength) return parts[0].substr(0, kFoodNameLength);
    // Keep the food and its state (raw, cooked ...), wherever that stands; fill the other parts
    // in order while they fit.
    size_t stateAt = parts.size();
    for (size_t k = parts.size(); k-- > 1;) {
        if (isState(parts[k])) {
            stateAt = k;
            break;
        }
    }
    std::string last = stateAt < parts.size() ? parts[stateAt] : std::string();
    size_t room = kFoodNameLength - parts[0].size() - (last.empty() ? 0 : last.size() + 1);
    std::string middle;
    for (size_t k = 1; k < parts.size(); ++k) {
        if (k == stateAt) continue;
        size_t need = parts[k].size() + 1;
        if (need <= room) {
            middle += "," + parts[k];
            room -= need;
        } else {
            if (room >= 5) {
                std::string cut = parts[k].substr(0, room - 1);
                while (!cut.empty() && cut.back() == ' ') cut.pop_back();
                middle += "," + cut;
            }
            break;
        }
    }
    std::string out = parts[0] + middle + (last.empty() ? "" : "," + last);
    return out.substr(0, kFoodNameLength);
}

}  // namespace dietrix::tools
