#include "tools/record_checks.h"

#include <cmath>

#include "tools/value_text.h"

namespace dietrix::tools {

namespace {

void checkCode(std::vector<std::string>& out, const diet::FoodRecord& record, int slot,
               const char* what, int limit) {
    std::int16_t w = record.words[slot];
    std::string range = " (0-" + std::to_string(limit - 1) + "; the programs would show " +
                        std::string(what) + " 0)";
    if (diet::isNoDataWord(w)) {
        out.push_back(std::string(what) + " has no value" + range);
        return;
    }
    double v = diet::decodeWord(w);
    if (v != std::floor(v) || v >= limit) {
        out.push_back(std::string(what) + " " + wordText(w) + " is outside the codes" + range);
    }
}

}  // namespace

bool readableName(const std::string& name) {
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return false;
    }
    return true;
}

std::vector<std::string> foodCodeProblems(const diet::FoodRecord& record) {
    std::vector<std::string> out;
    checkCode(out, record, diet::kSlotPortionCode, "portion code", 16);
    checkCode(out, record, diet::kSlotCategory, "category", 32);
    checkCode(out, record, diet::kSlotSource, "source", 10);
    std::int16_t w = record.words[diet::kSlotWeight];
    if (diet::isNoDataWord(w) || diet::decodeWord(w) <= 0) {
        out.push_back("portion weight is missing or 0 (the food could not be added to a diet)");
    }
    return out;
}

std::vector<std::string> allowanceProblems(const diet::AllowanceRecord& record) {
    std::vector<std::string> out;
    if (!readableName(record.name)) out.push_back("the name holds unreadable characters");
    std::int16_t w = record.words[3];
    if (!diet::isNoDataWord(w)) {
        double kcal = diet::decodeWord(w);
        if (kcal < 500 || kcal > 10000) {
            out.push_back("the energy allowance " + wordText(w) +
                          " kcal is not a daily allowance (500-10000 expected)");
        }
    }
    return out;
}

}  // namespace dietrix::tools
