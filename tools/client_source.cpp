#include "tools/client_source.h"

#include <algorithm>
#include <stdexcept>

#include "common/errors.h"
#include "common/file_layer.h"
#include "fitness/data/client_files.h"
#include "fitness/data/dates.h"
#include "fitness/data/mbf.h"
#include "fitness/data/record_file.h"
#include "tools/table_text.h"

namespace dietrix::tools {

namespace {

namespace fs = std::filesystem;
using namespace fitness;

constexpr int kRawBytes = kClientRecordBytes + kWeightsRecordBytes + kDatesRecordBytes;

std::vector<std::string> header() {
    std::vector<std::string> h = {"client"};
    for (int k = 1; k <= kFieldCount; ++k) {
        h.push_back("field " + std::to_string(k) + " (" + std::to_string(fieldWidth(k)) + ")");
    }
    h.push_back("visits");
    h.push_back("raw");
    return h;
}

struct Records {
    std::string client, weights, dates;
};

// The records of a client given by its fields and visits, as the fitness program writes them.
Records recordsOf(const Client& c) {
    Records r;
    r.client = clientRecordBytes(c);
    r.weights = c.weightsBytes;
    r.weights.resize(kWeightsRecordBytes, ' ');
    r.dates = c.datesBytes;
    r.dates.resize(kDatesRecordBytes, ' ');
    return r;
}

std::string visitsText(const Client& c) {
    std::string out;
    for (const Visit& v : c.visits) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v.weight) + "@" + visitDateText(v.dateNumber);
    }
    return out;
}

void parseVisits(Client& c, const std::string& text, const std::string& file, int line) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string visit = text.substr(pos, end - pos);
        pos = end + 1;
        if (visit.empty()) continue;
        size_t at = visit.find('@');
        int weight = 0;
        try {
            size_t used = 0;
            weight = std::stoi(visit.substr(0, at), &used);
            if (at == std::string::npos || used != at) throw std::invalid_argument("");
        } catch (const std::exception&) {
            failAtLine(file, line, "visit \"" + visit + "\" is not weight@MM-DD-YY");
        }
        std::string date = visit.substr(at + 1);
        if (!dateTextValid(date))
            failAtLine(file, line, "visit \"" + visit + "\" has no valid date");
        if (weight < 1 || weight > 32767 || weight == kEmptySlotValue) {
            failAtLine(file, line, "visit \"" + visit + "\" has a weight that cannot be stored");
        }
        if (c.visitCount() >= kMaxVisits) failAtLine(file, line, "more than 50 visits");
        appendVisit(c, weight, date);
    }
}

// The records given by the readable columns: escaped field texts and the visits.
Records readableRecords(const std::vector<std::string>& texts, const std::string& visits,
                        const std::string& fileName, int line) {
    Client c = newClient();
    for (int k = 1; k <= kFieldCount; ++k) {
        std::string text;
        try {
            text = unescapeText(texts[static_cast<size_t>(k - 1)]);
        } catch (const std::invalid_argument& e) {
            failAtLine(fileName, line, "field " + std::to_string(k) + ": " + e.what());
        }
        if (text.size() > static_cast<size_t>(fieldWidth(k))) {
            failAtLine(fileName, line,
                       "field " + std::to_string(k) + " is longer than " +
                           std::to_string(fieldWidth(k)) + " characters");
        }
        c.field(k) = text;
    }
    parseVisits(c, visits, fileName, line);
    return recordsOf(c);
}

}  // namespace

ClientFiles clientFilesFromSource(std::string_view content, const std::string& fileName) {
    Table table = parseTable(content, fileName, {"client"});
    if (table.header.size() != header().size()) {
        throw DataFileError(fileName, "the header line has " + std::to_string(table.header.size()) +
                                          " columns, " + std::to_string(header().size()) +
                                          " expected (client, 13 fields, visits, raw)");
    }
    ClientFiles files;
    for (const TableLine& line : table.rows) {
        const auto& f = line.fields;
        std::string expected = std::to_string(files.count + 1);
        if (f[0] != expected) {
            failAtLine(fileName, line.lineNumber,
                       "client number \"" + f[0] + "\" where " + expected +
                           " comes next (client numbers are record numbers)");
        }
        Records r;
        const std::string& raw = f[kFieldCount + 2];
        if (!raw.empty()) {
            std::optional<std::string> bytes = bytesFromHex(raw);
            if (!bytes || bytes->size() != static_cast<size_t>(kRawBytes)) {
                failAtLine(fileName, line.lineNumber,
                           "raw is not " + std::to_string(2 * kRawBytes) + " hexadecimal digits");
            }
            r.client = bytes->substr(0, kClientRecordBytes);
            r.weights = bytes->substr(kClientRecordBytes, kWeightsRecordBytes);
            r.dates = bytes->substr(kClientRecordBytes + kWeightsRecordBytes);
        } else {
            std::vector<std::string> texts;
            for (int k = 1; k <= kFieldCount; ++k) texts.push_back(f[static_cast<size_t>(k)]);
            r = readableRecords(texts, f[kFieldCount + 1], fileName, line.lineNumber);
        }
        files.clientRecords += r.client;
        files.weightRecords += r.weights;
        files.dateRecords += r.dates;
        ++files.count;
    }
    return files;
}

std::string clientSourceFromFiles(const fs::path& dir) {
    std::string contents[3];
    const char* names[3] = {kClientFile, kWeightsFile, kDatesFile};
    const int sizes[3] = {kClientRecordBytes, kWeightsRecordBytes, kDatesRecordBytes};
    int count = 0;
    // The three files of one state: a save that was cut short is finished or undone first.
    auto set =
        readFileSet(dir, kClientFileSet, {names[0], names[1], names[2]}, file_limit::kRecordFile);
    for (int k = 0; k < 3; ++k) {
        contents[k] = set[k].value_or(std::string());
        if (contents[k].size() % static_cast<size_t>(sizes[k]) != 0) {
            throw DataFileError(names[k], std::to_string(contents[k].size()) +
                                              " bytes is not a whole number of " +
                                              std::to_string(sizes[k]) +
                                              "-byte records (the file looks truncated)");
        }
        count = std::max(count, recordCount(contents[k], sizes[k]));
    }
    std::string out =
        "# Client files trim1, trim2 and trim3, one client number per line.\n"
        "# visits: weight in pounds @ date; raw: the whole records in hexadecimal\n"
        "# where the readable columns cannot give them back byte for byte.\n";
    out += joinFields(header());
    for (int n = 1; n <= count; ++n) {
        std::string records[3];
        for (int k = 0; k < 3; ++k) {
            records[k] = recordAt(contents[k], n, sizes[k]).value_or(std::string(sizes[k], ' '));
        }
        Client c = clientFromRecords(n, records[0], records[1], records[2]);
        std::vector<std::string> fields = {std::to_string(n)};
        for (int k = 1; k <= kFieldCount; ++k) fields.push_back(escapeText(c.field(k)));
        fields.push_back(visitsText(c));
        bool exact = false;
        try {
            std::vector<std::string> texts(fields.begin() + 1, fields.begin() + 1 + kFieldCount);
            Records back = readableRecords(texts, fields.back(), "", 0);
            exact =
                back.client == records[0] && back.weights == records[1] && back.dates == records[2];
        } catch (const DataFileError&) {
        }
        fields.push_back(exact ? "" : hexText(records[0] + records[1] + records[2]));
        out += joinFields(fields);
    }
    return out;
}

}  // namespace dietrix::tools
