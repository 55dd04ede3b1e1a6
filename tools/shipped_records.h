#pragma once
// The file "shipped" of a data directory: every food and allowance set that this release and the
// earlier ones shipped, each by the hash of its record. An upgrade takes a record of the
// directory that matches one of them for the shipped one, to be replaced by the new release's;
// any other record was made or changed by the counsellor and is kept.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "diet/data/food_index.h"

namespace dietrix::tools {

inline constexpr const char* kShippedFileName = "shipped";
// The readable source of the earlier releases' records in the source folder.
inline constexpr const char* kShippedEarlierName = "shipped-earlier";

struct ShippedRecords {
    std::set<std::pair<int, std::string>> foods;  // item number, hash of the 160-byte record
    std::set<std::string> sets;                   // hash of the allowance record
};

// 16 hexadecimal digits (64-bit FNV-1a) of the bytes.
std::string recordHash(std::string_view bytes);

// The records of a food file (records in index order) and an allowance file.
ShippedRecords shippedRecordsOf(const diet::FoodIndex& index, std::string_view foodBytes,
                                std::string_view allowanceBytes);

// The text of the file: a first line naming the format and its version, comments, then
// "food<TAB>item<TAB>hash" and "set<TAB>hash" lines in order. A line that is neither, or a file
// of another version, is a DataFileError naming `fileName` and the line.
ShippedRecords parseShippedRecords(std::string_view text, const std::string& fileName);
std::string writeShippedRecords(const ShippedRecords& records);

void mergeShippedRecords(ShippedRecords& into, const ShippedRecords& from);

}  // namespace dietrix::tools
