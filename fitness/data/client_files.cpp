#include "fitness/data/client_files.h"

#include <cstdint>
#include <stdexcept>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/numbers.h"
#include "fitness/data/dates.h"
#include "fitness/data/mbf.h"
#include "fitness/data/record_file.h"
#include "fitness/data/saved_selections.h"

namespace dietrix::fitness {

namespace fs = std::filesystem;

const char* const kClientFile = "trim1";
const char* const kWeightsFile = "trim2";
const char* const kDatesFile = "trim3";
const char* const kClientFileSet = "trim";

namespace {

constexpr int kWidths[kFieldCount] = {10, 25, 1, 2, 2, 3, 3, 4, 4, 3, 4, 3, 4};

std::string trimRightBlanks(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string fitted(std::string_view s, size_t width) {
    std::string out(s.substr(0, std::min(width, s.size())));
    out.resize(width, ' ');
    return out;
}

int slotWeight(std::string_view record, int k) {
    auto lo = static_cast<uint8_t>(record[2 * (k - 1)]);
    auto hi = static_cast<uint8_t>(record[2 * (k - 1) + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

float slotDate(std::string_view record, int k) {
    MbfBytes b;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(record[4 * (k - 1) + i]);
    return mbfToFloat(b);
}

std::string recordOrBlanks(const std::string& content, int number, int length) {
    return recordAt(content, number, length).value_or(std::string(length, ' '));
}

}  // namespace

namespace {

std::string weightBytes(int weight) {
    auto w = static_cast<uint16_t>(static_cast<int16_t>(weight));
    return {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

std::string dateBytes(float number) {
    std::string out;
    for (uint8_t b : floatToMbf(number)) out += static_cast<char>(b);
    return out;
}

int storableWeight(double pounds) {
    double rounded = roundHalfAway(pounds);
    if (rounded > 32767) rounded = 32767;
    if (rounded < -32768) rounded = -32768;
    return static_cast<int>(rounded);
}

void requireVisit(const Client& client, int v) {
    if (v < 1 || v > client.visitCount()) throw std::logic_error("no such visit");
}

}  // namespace

int fieldWidth(int field) {
    return kWidths[field - 1];
}

int fieldOffset(int field) {
    int offset = 0;
    for (int k = 1; k < field; ++k) offset += kWidths[k - 1];
    return offset;
}

Client newClient() {
    Client c;
    for (int k = 1; k <= kFieldCount; ++k) c.field(k) = std::string(fieldWidth(k), ' ');
    return c;
}

void appendVisit(Client& client, double weightPounds, std::string_view dateText) {
    if (client.visitCount() >= kMaxVisits)
        throw std::logic_error("a client holds at most 50 visits");
    Visit v;
    v.weight = storableWeight(weightPounds);
    v.dateNumber = dateNumber(dateText);
    client.weightsBytes += weightBytes(v.weight);
    client.datesBytes += dateBytes(v.dateNumber);
    client.visits.push_back(v);
}

void changeVisit(Client& client, int v, double weightPounds, std::string_view dateText) {
    requireVisit(client, v);
    Visit& visit = client.visits[v - 1];
    visit.weight = storableWeight(weightPounds);
    visit.dateNumber = dateNumber(dateText);
    client.weightsBytes.replace(2 * (v - 1), 2, weightBytes(visit.weight));
    client.datesBytes.replace(4 * (v - 1), 4, dateBytes(visit.dateNumber));
}

void removeVisit(Client& client, int v) {
    requireVisit(client, v);
    client.visits.erase(client.visits.begin() + (v - 1));
    client.weightsBytes.erase(2 * (v - 1), 2);
    client.datesBytes.erase(4 * (v - 1), 4);
}

std::string clientRecordBytes(const Client& client) {
    std::string out;
    for (int k = 1; k <= kFieldCount; ++k) out += fitted(client.field(k), fieldWidth(k));
    return out;
}

Client clientFromRecords(int number, std::string_view clientRecord, std::string_view weightsRecord,
                         std::string_view datesRecord) {
    Client c;
    c.number = number;
    std::string weights = fitted(weightsRecord, kWeightsRecordBytes);
    std::string dates = fitted(datesRecord, kDatesRecordBytes);
    int count = 0;
    while (count < kMaxVisits && slotWeight(weights, count + 1) != kEmptySlotValue) ++count;
    for (int k = 1; k <= count; ++k)
        c.visits.push_back(Visit{slotWeight(weights, k), slotDate(dates, k)});
    c.weightsBytes = weights.substr(0, 2 * count);
    c.datesBytes = dates.substr(0, 4 * count);
    std::string record = fitted(clientRecord, kClientRecordBytes);
    for (int k = 1; k <= kFieldCount; ++k) {
        c.field(k) =
            trimRightBlanks(std::string_view(record).substr(fieldOffset(k), fieldWidth(k)));
    }
    return c;
}

namespace {

struct StoredFiles {
    std::string clients, weights, dates;
    int records() const {
        return std::min(kMaxClientNumber, std::max(recordCount(clients, kClientRecordBytes),
                                                   recordCount(weights, kWeightsRecordBytes)));
    }
    bool holds(int n) const {
        return recordsHoldClient(recordOrBlanks(clients, n, kClientRecordBytes),
                                 recordOrBlanks(weights, n, kWeightsRecordBytes));
    }
};

// The three files of one state: a save that was interrupted is finished or undone first.
StoredFiles readStoredFiles(const fs::path& dir) {
    auto files = readFileSet(dir, kClientFileSet, {kClientFile, kWeightsFile, kDatesFile},
                             file_limit::kRecordFile);
    return StoredFiles{files[0].value_or(std::string()), files[1].value_or(std::string()),
                       files[2].value_or(std::string())};
}

// The three files while the set's lock is held.
StoredFiles readStoredFilesHeld(const fs::path& dir) {
    auto read = [&](const char* name) {
        return readFileBoundedIfPresent(dir / name, file_limit::kRecordFile, name)
            .value_or(std::string());
    };
    return StoredFiles{read(kClientFile), read(kWeightsFile), read(kDatesFile)};
}

// Writes the records of client `number` that are given, and the saved selections' new text when
// given; every file changed goes in one commit, made under the lock the files were read under.
// A file whose bytes stay the same is left alone: a commit costs the disk work of each file in it.
void commitRecords(const FileSetReadLock& lock, const fs::path& dir, int number,
                   const std::string* clientRecord, const std::string* weightsRecord,
                   const std::string* datesRecord, const std::string* selections = nullptr) {
    StoredFiles files = readStoredFilesHeld(dir);
    FileSet set(dir, kClientFileSet, SetWrites::InPlace);
    const mode_t mode = privateFileMode(dir);
    auto addChanged = [&](const char* name, const std::string& stored, std::string bytes) {
        if (bytes != stored) set.add(name, std::move(bytes), mode);
    };
    if (weightsRecord) {
        addChanged(kWeightsFile, files.weights,
                   withRecord(files.weights, number, kWeightsRecordBytes, *weightsRecord));
    }
    if (datesRecord) {
        addChanged(kDatesFile, files.dates,
                   withRecord(files.dates, number, kDatesRecordBytes, *datesRecord));
    }
    if (clientRecord) {
        addChanged(kClientFile, files.clients,
                   withRecord(files.clients, number, kClientRecordBytes, *clientRecord));
    }
    if (selections) set.add(kSelectionsFile, *selections, mode);
    set.commit(lock);
}

void commitRecords(const fs::path& dir, int number, const std::string* clientRecord,
                   const std::string* weightsRecord, const std::string* datesRecord) {
    const FileSetReadLock lock(dir, kClientFileSet);
    commitRecords(lock, dir, number, clientRecord, weightsRecord, datesRecord);
}

}  // namespace

Client loadClient(const fs::path& dir, int number) {
    StoredFiles files = readStoredFiles(dir);
    return clientFromRecords(number, recordOrBlanks(files.clients, number, kClientRecordBytes),
                             recordOrBlanks(files.weights, number, kWeightsRecordBytes),
                             recordOrBlanks(files.dates, number, kDatesRecordBytes));
}

void saveVisitRecords(const fs::path& dir, const Client& client) {
    commitRecords(dir, client.number, nullptr, &client.weightsBytes, &client.datesBytes);
}

void saveClientRecord(const fs::path& dir, const Client& client) {
    const std::string record = clientRecordBytes(client);
    commitRecords(dir, client.number, &record, nullptr, nullptr);
}

void saveClient(const fs::path& dir, const Client& client, ClientMode mode) {
    if (mode == ClientMode::Add) {
        saveVisitRecords(dir, client);
        return;
    }
    const std::string record = clientRecordBytes(client);
    commitRecords(dir, client.number, &record, &client.weightsBytes, &client.datesBytes);
}

bool recordsHoldClient(std::string_view clientRecord, std::string_view weightsRecord) {
    for (char ch : clientRecord) {
        if (ch != ' ' && ch != '\0') return true;
    }
    // A client whose fields were all typed over with blanks still has its first visit.
    return weightsRecord.size() >= 2 && slotWeight(weightsRecord, 1) != kEmptySlotValue &&
           slotWeight(weightsRecord, 1) != 0;
}

int lowestFreeClientNumber(const fs::path& dir) {
    StoredFiles files = readStoredFiles(dir);
    for (int n = 1; n <= kMaxClientNumber; ++n) {
        if (n > files.records() || !files.holds(n)) return n;
    }
    return 0;
}

std::vector<ClientListing> listClients(const fs::path& dir) {
    StoredFiles files = readStoredFiles(dir);
    std::vector<ClientListing> out;
    for (int n = 1; n <= files.records(); ++n) {
        if (!files.holds(n)) continue;
        Client c = clientFromRecords(n, recordOrBlanks(files.clients, n, kClientRecordBytes),
                                     recordOrBlanks(files.weights, n, kWeightsRecordBytes),
                                     recordOrBlanks(files.dates, n, kDatesRecordBytes));
        ClientListing l;
        l.number = n;
        l.name = c.field(2);
        l.startingDate = c.field(1);
        l.visitCount = c.visitCount();
        l.latestWeight = c.visits.empty() ? 0 : c.visits.back().weight;
        out.push_back(l);
    }
    return out;
}

namespace {

// The saved selections, read in the client set so that they belong to the same state as the
// client files; the file's text too, or nothing when there is none.
std::optional<std::string> selectionsFile(const fs::path& dir) {
    return readFileSet(dir, kClientFileSet, {kSelectionsFile}, file_limit::kTextFile)[0];
}

}  // namespace

void deleteClient(const fs::path& dir, int number) {
    const std::string blank;
    const FileSetReadLock lock(dir, kClientFileSet);
    std::optional<std::string> selections;
    if (std::optional<std::string> text = readFileBoundedIfPresent(
            dir / kSelectionsFile, file_limit::kTextFile, kSelectionsFile)) {
        // A damaged selections file does not keep a client from being deleted; it stays as it
        // is, and its lines of a number no client holds select nothing that exists.
        try {
            SavedSelections saved = parseSelections(*text);
            if (saved.erase(number) > 0) selections = selectionsText(saved);
        } catch (const DataFileError&) {
        }
    }
    commitRecords(lock, dir, number, &blank, &blank, &blank, selections ? &*selections : nullptr);
}

void deleteAllClients(const fs::path& dir) {
    // The files are looked at under the set's lock; one that is empty already stays as it is.
    const FileSetReadLock lock(dir, kClientFileSet);
    FileSet set(dir, kClientFileSet, SetWrites::InPlace);
    const mode_t mode = privateFileMode(dir);
    for (const char* name : {kClientFile, kWeightsFile, kDatesFile}) {
        std::optional<std::string> bytes =
            readFileBoundedIfPresent(dir / name, file_limit::kRecordFile, name);
        if (bytes && !bytes->empty()) set.add(name, "", mode);
    }
    const std::string noSelections = selectionsText({});
    std::optional<std::string> selections =
        readFileBoundedIfPresent(dir / kSelectionsFile, file_limit::kTextFile, kSelectionsFile);
    if (selections && *selections != noSelections) set.add(kSelectionsFile, noSelections, mode);
    set.commit(lock);
}

std::vector<std::string> loadSelectedActivities(const fs::path& dir, int number) {
    std::optional<std::string> text = selectionsFile(dir);
    if (!text) return {};
    SavedSelections saved = parseSelections(*text);
    auto it = saved.find(number);
    return it == saved.end() ? std::vector<std::string>{} : it->second;
}

void renameSavedActivity(const fs::path& dir, const std::string& from, const std::string& to) {
    std::optional<std::string> text = selectionsFile(dir);
    if (!text) return;
    SavedSelections saved = parseSelections(*text);
    bool changed = false;
    for (auto& [number, names] : saved) {
        for (auto it = names.begin(); it != names.end();) {
            if (*it != from) {
                ++it;
                continue;
            }
            changed = true;
            if (to.empty()) {
                it = names.erase(it);
            } else {
                *it++ = to;
            }
        }
    }
    if (!changed) return;
    FileSet set(dir, kClientFileSet, SetWrites::InPlace);
    set.add(kSelectionsFile, selectionsText(saved), privateFileMode(dir));
    set.commit();
}

void saveSelectedActivities(const fs::path& dir, int number,
                            const std::vector<std::string>& names) {
    SavedSelections saved;
    if (std::optional<std::string> text = selectionsFile(dir)) saved = parseSelections(*text);
    if (names.empty()) {
        saved.erase(number);
    } else {
        saved[number] = names;
    }
    FileSet set(dir, kClientFileSet, SetWrites::InPlace);
    set.add(kSelectionsFile, selectionsText(saved), privateFileMode(dir));
    set.commit();
}

}  // namespace dietrix::fitness
