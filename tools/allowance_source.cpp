/*
 * Turns the text table of allowance sets into records and writes records out as the same table.
 * Parsing settles the header first, then takes each row through its number, name, hexadecimal
 * fields, value words and a plausibility check, and appends the record only when all of them pass.
 * The first fault ends the parse with an error, so a caller never gets a partial list. Writing
 * puts the columns in the same order and numbers the rows by position, as the parser demands.
 */
#include "tools/allowance_source.h"

#include <stdexcept>

#include "common/errors.h"
#include "tools/record_checks.h"
#include "tools/table_text.h"
#include "tools/value_text.h"

namespace dietrix::tools {

namespace {

constexpr int kFixedColumns = 4;  // record, name, head, spare
constexpr int kColumns = kFixedColumns + diet::kValueSlots;

template <size_t N>
std::string arrayHex(const std::array<std::uint8_t, N>& bytes) {
    return hexText(std::string(bytes.begin(), bytes.end()));
}

// Whether `text` is exactly the N bytes of `out` in hexadecimal; `out` is filled when it is.
template <size_t N>
bool arrayFromHex(const std::string& text, std::array<std::uint8_t, N>& out) {
    std::optional<std::string> bytes = bytesFromHex(text);
    // The length is settled before the first byte is stored, so a wrong text leaves `out`
    // untouched and the loop cannot read past the decoded bytes.
    if (!bytes || bytes->size() != N) return false;
    for (size_t k = 0; k < N; ++k) out[k] = static_cast<std::uint8_t>((*bytes)[k]);
    return true;
}

}  // namespace

std::vector<diet::AllowanceRecord> parseAllowanceSource(std::string_view content,
                                                        const std::string& fileName) {
    Table table = parseTable(content, fileName, {"record", "name", "head", "spare"});
    if (table.header.size() != static_cast<size_t>(kColumns)) {
        throw DataFileError(fileName, "the header line has " + std::to_string(table.header.size()) +
                                          " columns, " + std::to_string(kColumns) +
                                          " expected (record, name, head, spare, 64 values)");
    }
    std::vector<diet::AllowanceRecord> sets;
    for (const TableLine& line : table.rows) {
        const auto& f = line.fields;
        // After two accepted sets only "3" will do. The comparison is by text, so "03" is refused
        // as well as a gap or a repeated number.
        std::string expected = std::to_string(sets.size() + 1);
        if (f[0] != expected) {
            failAtLine(fileName, line.lineNumber,
                       "record number \"" + f[0] + "\" where " + expected +
                           " comes next (records are numbered in order)");
        }
        diet::AllowanceRecord rec;
        rec.name =
            nameColumn(f[1], static_cast<size_t>(diet::kNameLength), fileName, line.lineNumber);
        if (!arrayFromHex(f[2], rec.head)) {
            failAtLine(fileName, line.lineNumber,
                       "head \"" + f[2] + "\" is not 8 hexadecimal digits");
        }
        if (!arrayFromHex(f[3], rec.spare)) {
            failAtLine(fileName, line.lineNumber,
                       "spare \"" + f[3] + "\" is not 4 hexadecimal digits");
        }
        for (int s = 0; s < diet::kValueSlots; ++s) {
            // wordFromText knows neither file nor line, so its message is passed on with both and
            // the slot, counted from 0: slot 0 is the fifth column.
            try {
                rec.words[s] = wordFromText(f[kFixedColumns + s]);
            } catch (const std::invalid_argument& e) {
                failAtLine(fileName, line.lineNumber,
                           "value slot " + std::to_string(s) + ": " + e.what());
            }
        }
        // This needs the whole record, so it follows the value loop. checkAllowanceFile applies
        // the same test to the built file.
        for (const std::string& problem : allowanceProblems(rec))
            failAtLine(fileName, line.lineNumber, problem);
        sets.push_back(rec);
    }
    if (sets.empty())
        throw DataFileError(fileName, "no allowance set (record 1 is the default set)");
    return sets;
}

std::string writeAllowanceSource(const std::vector<diet::AllowanceRecord>& sets,
                                 const ColumnLabels& labels,
                                 const std::vector<std::string>& comment) {
    std::string out;
    for (const std::string& line : comment) out += line.empty() ? "#\n" : "# " + line + "\n";
    std::vector<std::string> header = {"record", "name", "head", "spare"};
    // The labels must number kValueSlots, or parseAllowanceSource will refuse the header for its
    // column count.
    header.insert(header.end(), labels.slots.begin(), labels.slots.end());
    out += joinFields(header);
    int number = 0;
    for (const diet::AllowanceRecord& rec : sets) {
        std::vector<std::string> fields;
        fields.push_back(std::to_string(++number));
        // A copy is trimmed, as the record is const. A name of blanks only ends up empty, where
        // back() must not be called.
        std::string name = rec.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        fields.push_back(escapeText(name));
        fields.push_back(arrayHex(rec.head));
        fields.push_back(arrayHex(rec.spare));
        for (std::int16_t w : rec.words) fields.push_back(wordText(w));
        out += joinFields(fields);
    }
    return out;
}

}  // namespace dietrix::tools
