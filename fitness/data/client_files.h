#pragma once
// The three client files, which share one record number, the client number:
//   "trim1"  68-byte client records: 13 text fields, each left-justified and filled with blanks
//   "trim2"  100-byte visit weights: 50 slots of a 16-bit integer (pounds), low byte first
//   "trim3"  200-byte visit dates: 50 slots of the date number in the four-byte format of mbf.h
// Slots behind the last visit hold blanks; a weight slot of two blanks reads 8224.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix::fitness {

constexpr int kFieldCount = 13;
constexpr int kMaxVisits = 50;
constexpr int kClientRecordBytes = 68;
constexpr int kWeightsRecordBytes = 100;
constexpr int kDatesRecordBytes = 200;
constexpr int kEmptySlotValue = 8224;
// Record numbers are 16-bit in the file formats' home; no client number goes above this.
constexpr int kMaxClientNumber = 32767;

extern const char* const kClientFile;   // "trim1"
extern const char* const kWeightsFile;  // "trim2"
extern const char* const kDatesFile;    // "trim3"
// The three files are committed together under this file set name (common/file_layer.h): after
// an interruption at any moment every reader sees the old client files or the new ones.
extern const char* const kClientFileSet;  // "trim"

// Width and offset of client field k (1-13) in the client record.
int fieldWidth(int field);
int fieldOffset(int field);

// Which screen is saving: create writes all three files, add only the two visit files.
enum class ClientMode { None, Create, Change, Add };

struct Visit {
    int weight = 0;           // pounds, as stored
    float dateNumber = 0.0f;  // month x 10000 + day x 100 + two-digit year
};

struct Client {
    int number = 0;                               // 0: no client in memory
    std::array<std::string, kFieldCount> fields;  // field k at index k - 1
    std::vector<Visit> visits;                    // slots 1 .. visit count
    std::string weightsBytes;                     // the used part of the visit weights record
    std::string datesBytes;                       // the used part of the visit dates record
    ClientMode mode = ClientMode::None;
    bool isNew = false;  // set while a new client is being created

    const std::string& field(int k) const { return fields[k - 1]; }
    std::string& field(int k) { return fields[k - 1]; }
    int visitCount() const { return static_cast<int>(visits.size()); }
};

// A cleared client: every field as many blanks as its width, no visits, client number 0.
Client newClient();

// Adds one visit: the weight rounded to whole pounds and the date number of `dateText`.
// The caller refuses a 51st visit; here it is a logic error.
void appendVisit(Client& client, double weightPounds, std::string_view dateText);

// Gives visit v (1 .. visit count) a new weight (rounded to whole pounds) and the date number of
// `dateText`; the bytes of every other visit stay as they are.
void changeVisit(Client& client, int v, double weightPounds, std::string_view dateText);

// Removes visit v; the later visits move up one slot.
void removeVisit(Client& client, int v);

// The client record bytes (each field filled with blanks or cut to its width).
std::string clientRecordBytes(const Client& client);

// Fills a client from its three records. Records beyond the end of a file read as blanks, so a
// client whose visit records are missing has no visits.
Client clientFromRecords(int number, std::string_view clientRecord, std::string_view weightsRecord,
                         std::string_view datesRecord);

// Reads client `number` from the three files in `dir`. A missing file reads as empty.
Client loadClient(const std::filesystem::path& dir, int number);

// Writes the visit records and, unless the mode is Add, the client record.
void saveClient(const std::filesystem::path& dir, const Client& client, ClientMode mode);
void saveClientRecord(const std::filesystem::path& dir, const Client& client);
void saveVisitRecords(const std::filesystem::path& dir, const Client& client);

// A record number holds a client when its client record is not all blanks, or when its visit
// weights record holds a first visit.
bool recordsHoldClient(std::string_view clientRecord, std::string_view weightsRecord);

// The lowest client number whose record holds no client (0 when every number is taken).
int lowestFreeClientNumber(const std::filesystem::path& dir);

struct ClientListing {
    int number = 0;
    std::string name;
    std::string startingDate;
    int visitCount = 0;
    int latestWeight = 0;  // 0 without visits
};

// Every stored client in client number order.
std::vector<ClientListing> listClients(const std::filesystem::path& dir);

// Blanks the three records of client `number` and drops its saved selections, in one commit; the
// other clients keep their numbers.
void deleteClient(const std::filesystem::path& dir, int number);

// Removes every client: the three client files and the saved selections become empty in one
// commit, so that the next client created is number 1.
void deleteAllClients(const std::filesystem::path& dir);

// The names of the activities saved as selected for client `number` (none when nothing was
// saved), and saving them (an empty list drops the client's line). Committed in the client set.
std::vector<std::string> loadSelectedActivities(const std::filesystem::path& dir, int number);
void saveSelectedActivities(const std::filesystem::path& dir, int number,
                            const std::vector<std::string>& names);

// An activity renamed (or, with an empty new name, removed) in the activity file: every saved
// selection of it follows. Nothing is written when none holds it.
void renameSavedActivity(const std::filesystem::path& dir, const std::string& from,
                         const std::string& to);

}  // namespace dietrix::fitness
