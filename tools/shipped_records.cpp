#include "tools/shipped_records.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/errors.h"
#include "diet/data/food_record.h"

namespace dietrix::tools {

namespace {

constexpr std::string_view kFirstLine = "# dietrix shipped 1";

bool isHash(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

}  // namespace

std::string recordHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

ShippedRecords shippedRecordsOf(const diet::FoodIndex& index, std::string_view foodBytes,
                                std::string_view allowanceBytes) {
    ShippedRecords r;
    const size_t size = diet::kRecordSize;
    for (size_t k = 0; k < index.items.size() && (k + 1) * size <= foodBytes.size(); ++k) {
        r.foods.insert({index.items[k], recordHash(foodBytes.substr(k * size, size))});
    }
    for (size_t at = 0; at + size <= allowanceBytes.size(); at += size) {
        r.sets.insert(recordHash(allowanceBytes.substr(at, size)));
    }
    return r;
}

ShippedRecords parseShippedRecords(std::string_view text, const std::string& fileName) {
    ShippedRecords r;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kFirstLine) {
                throw DataFileError(fileName, "line 1: not \"" + std::string(kFirstLine) +
                                                  "\" (another kind or version of file)");
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string_view> f = fields(line);
        auto bad = [&]() {
            return DataFileError(fileName, "line " + std::to_string(lineNumber) +
                                               ": not \"food, item, hash\" nor \"set, hash\"");
        };
        if (f[0] == "set" && f.size() == 2 && isHash(f[1])) {
            r.sets.insert(std::string(f[1]));
        } else if (f[0] == "food" && f.size() == 3 && isHash(f[2])) {
            int item = -1;
            if (f[1].empty() || f[1].size() > 4) throw bad();
            item = 0;
            for (char c : f[1]) {
                if (c < '0' || c > '9') throw bad();
                item = item * 10 + (c - '0');
            }
            r.foods.insert({item, std::string(f[2])});
        } else {
            throw bad();
        }
    }
    if (lineNumber == 0) throw DataFileError(fileName, "is empty");
    return r;
}

std::string writeShippedRecords(const ShippedRecords& records) {
    std::string out(kFirstLine);
    out +=
        "\n# Every food and allowance set this release and the earlier ones shipped, by the hash "
        "of its\n# record: dietrix-data upgrade replaces these and keeps every other record.\n";
    for (const auto& [item, hash] : records.foods) {
        out += "food\t" + std::to_string(item) + "\t" + hash + "\n";
    }
    for (const std::string& hash : records.sets) out += "set\t" + hash + "\n";
    return out;
}

void mergeShippedRecords(ShippedRecords& into, const ShippedRecords& from) {
    into.foods.insert(from.foods.begin(), from.foods.end());
    into.sets.insert(from.sets.begin(), from.sets.end());
}

}  // namespace dietrix::tools
