#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/errors.h"
#include "fitness/data/client_files.h"

namespace dietrix::fitness {
namespace {

namespace fs = std::filesystem;

class ClientFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dietrix-fitness-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    static Client sampleClient(int number, const std::string& name, int weight) {
        Client c = newClient();
        c.number = number;
        c.field(1) = "10-01-90";
        c.field(2) = name;
        c.field(3) = "F";
        c.field(4) = "35";
        c.field(6) = std::to_string(weight);
        appendVisit(c, weight, "10-01-90");
        return c;
    }

    fs::path dir_;
};

TEST_F(ClientFilesTest, FirstVisitOf150PoundsOn10_01_90) {
    Client c = sampleClient(1, "Jane Doe", 150);
    saveClient(dir_, c, ClientMode::Create);

    EXPECT_EQ(read("trim2"), std::string("\x96\x00", 2) + std::string(98, ' '));
    EXPECT_EQ(read("trim3"), std::string("\x00\xAF\x43\x91", 4) + std::string(196, ' '));
    std::string record = read("trim1");
    ASSERT_EQ(record.size(), 68u);
    EXPECT_EQ(record.substr(0, 10), "10-01-90  ");
    EXPECT_EQ(record.substr(10, 25), "Jane Doe" + std::string(17, ' '));
    EXPECT_EQ(record.substr(35, 1), "F");
    EXPECT_EQ(record.substr(36, 2), "35");
    EXPECT_EQ(record.substr(40, 3), "150");

    Client back = loadClient(dir_, 1);
    EXPECT_EQ(back.visitCount(), 1);
    EXPECT_EQ(back.visits[0].weight, 150);
    EXPECT_EQ(back.visits[0].dateNumber, 100190.0f);
    EXPECT_EQ(back.field(1), "10-01-90");
    EXPECT_EQ(back.field(2), "Jane Doe");
    EXPECT_EQ(back.field(5), "");  // blanks removed
    EXPECT_EQ(back.weightsBytes, std::string("\x96\x00", 2));
}

TEST_F(ClientFilesTest, FieldsAreCutToTheirWidths) {
    Client c = newClient();
    c.number = 1;
    c.field(2) = std::string(30, 'N');
    c.field(4) = "123";
    std::string record = clientRecordBytes(c);
    ASSERT_EQ(record.size(), 68u);
    EXPECT_EQ(record.substr(10, 25), std::string(25, 'N'));
    EXPECT_EQ(record.substr(36, 2), "12");
    EXPECT_EQ(record.substr(64, 4), "    ");
}

TEST(ClientFieldTable, WidthsAndOffsets) {
    int widths[] = {10, 25, 1, 2, 2, 3, 3, 4, 4, 3, 4, 3, 4};
    int offsets[] = {0, 10, 35, 36, 38, 40, 43, 46, 50, 54, 57, 61, 64};
    for (int k = 1; k <= kFieldCount; ++k) {
        EXPECT_EQ(fieldWidth(k), widths[k - 1]) << k;
        EXPECT_EQ(fieldOffset(k), offsets[k - 1]) << k;
    }
}

TEST_F(ClientFilesTest, FiftyVisitsFillTheRecords) {
    Client c = sampleClient(1, "Full", 200);
    for (int k = 2; k <= kMaxVisits; ++k) appendVisit(c, 200 - k, "10-01-90");
    EXPECT_THROW(appendVisit(c, 150, "10-01-90"), std::logic_error);
    saveClient(dir_, c, ClientMode::Create);
    EXPECT_EQ(read("trim2").size(), 100u);
    EXPECT_EQ(read("trim3").size(), 200u);
    Client back = loadClient(dir_, 1);
    EXPECT_EQ(back.visitCount(), 50);
    EXPECT_EQ(back.visits[49].weight, 150);
}

TEST_F(ClientFilesTest, VisitWeightsRoundAndKeepTheirSign) {
    Client c = newClient();
    c.number = 1;
    appendVisit(c, 150.5, "10-01-90");
    appendVisit(c, 149.4, "10-08-90");
    appendVisit(c, -3, "10-15-90");
    EXPECT_EQ(c.weightsBytes, std::string("\x97\x00\x95\x00\xFD\xFF", 6));
    saveVisitRecords(dir_, c);
    Client back = loadClient(dir_, 1);
    ASSERT_EQ(back.visitCount(), 3);
    EXPECT_EQ(back.visits[2].weight, -3);
}

TEST_F(ClientFilesTest, AddModeLeavesTheClientRecordAlone) {
    Client c = sampleClient(1, "Jane", 150);
    c.field(11) = "2000";
    saveClient(dir_, c, ClientMode::Create);
    c.field(11) = "2500";
    appendVisit(c, 148, "10-08-90");
    saveClient(dir_, c, ClientMode::Add);
    Client back = loadClient(dir_, 1);
    EXPECT_EQ(back.visitCount(), 2);
    EXPECT_EQ(back.field(11), "2000");
}

TEST_F(ClientFilesTest, UsedSlotsAreKeptByteForByte) {
    // A date slot with a zero exponent reads as 0 but its other bytes are kept as they were;
    // slots behind the last visit become blanks again.
    std::string weights =
        std::string("\x96\x00", 2) + std::string("\x20\x20", 2) + "XY" + std::string(94, ' ');
    std::string dates = std::string("\x12\x34\x56\x00", 4) + std::string(196, '\x01');
    std::string record = "10-01-90  Old Client" + std::string(48, ' ');
    write("trim1", record);
    write("trim2", weights);
    write("trim3", dates);
    Client c = loadClient(dir_, 1);
    EXPECT_EQ(c.visitCount(), 1);
    EXPECT_EQ(c.visits[0].dateNumber, 0.0f);
    saveClient(dir_, c, ClientMode::Create);
    EXPECT_EQ(read("trim2"), std::string("\x96\x00", 2) + std::string(98, ' '));
    EXPECT_EQ(read("trim3"), std::string("\x12\x34\x56\x00", 4) + std::string(196, ' '));
    EXPECT_EQ(read("trim1"), record);
}

TEST_F(ClientFilesTest, ClientNumbersShareOneRecordInEachFile) {
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    saveClient(dir_, sampleClient(3, "Three", 180), ClientMode::Create);
    EXPECT_EQ(read("trim1").size(), 3u * 68);
    EXPECT_EQ(read("trim2").size(), 3u * 100);
    EXPECT_EQ(read("trim3").size(), 3u * 200);
    EXPECT_EQ(read("trim1").substr(68, 68), std::string(68, ' '));  // record 2 is empty
    EXPECT_EQ(loadClient(dir_, 3).field(2), "Three");
    EXPECT_EQ(loadClient(dir_, 1).field(2), "One");
    EXPECT_EQ(loadClient(dir_, 2).visitCount(), 0);
}

TEST_F(ClientFilesTest, CreateTakesTheLowestFreeNumber) {
    EXPECT_EQ(lowestFreeClientNumber(dir_), 1);  // no files yet
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    EXPECT_EQ(lowestFreeClientNumber(dir_), 2);
    saveClient(dir_, sampleClient(2, "Two", 160), ClientMode::Create);
    saveClient(dir_, sampleClient(3, "Three", 170), ClientMode::Create);
    deleteClient(dir_, 2);
    EXPECT_EQ(lowestFreeClientNumber(dir_), 2);
    deleteClient(dir_, 1);
    EXPECT_EQ(lowestFreeClientNumber(dir_), 1);
}

TEST_F(ClientFilesTest, ListAndDelete) {
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    Client two = sampleClient(2, "Two", 160);
    appendVisit(two, 155, "10-15-90");
    saveClient(dir_, two, ClientMode::Create);
    saveClient(dir_, sampleClient(3, "Three", 170), ClientMode::Create);

    std::vector<ClientListing> list = listClients(dir_);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].number, 2);
    EXPECT_EQ(list[1].name, "Two");
    EXPECT_EQ(list[1].startingDate, "10-01-90");
    EXPECT_EQ(list[1].visitCount, 2);
    EXPECT_EQ(list[1].latestWeight, 155);

    deleteClient(dir_, 2);
    EXPECT_EQ(read("trim1").substr(68, 68), std::string(68, ' '));
    EXPECT_EQ(read("trim2").substr(100, 100), std::string(100, ' '));
    EXPECT_EQ(read("trim3").substr(200, 200), std::string(200, ' '));
    list = listClients(dir_);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "One");
    EXPECT_EQ(list[1].number, 3);
    EXPECT_EQ(loadClient(dir_, 3).field(2), "Three");
}

TEST_F(ClientFilesTest, AClientWithBlankFieldsIsStillListedByItsVisit) {
    Client c = newClient();
    c.number = 1;
    appendVisit(c, 150, "10-01-90");
    saveClient(dir_, c, ClientMode::Create);
    EXPECT_EQ(listClients(dir_).size(), 1u);
    EXPECT_EQ(lowestFreeClientNumber(dir_), 2);
}

TEST_F(ClientFilesTest, SavingLeavesNoTemporaryFiles) {
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    deleteClient(dir_, 1);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"trim1", "trim2", "trim3"}));
}

// A save commits only the files whose bytes it changes; the others are not written at all, and
// what was saved reads back.
TEST_F(ClientFilesTest, ASaveRewritesOnlyTheFilesItChanges) {
    const char* const files[] = {kClientFile, kWeightsFile, kDatesFile, "trimacts"};
    // Every file is dated back to 1990 before a save: a file written, in place or by a rename,
    // has a later time afterwards.
    const timespec old[2] = {{631152000, 0}, {631152000, 0}};
    auto dateBack = [&] {
        for (const char* f : files) ::utimensat(AT_FDCWD, (dir_ / f).c_str(), old, 0);
    };
    auto written = [&] {
        std::vector<bool> out;
        for (const char* f : files) {
            struct stat st {};
            out.push_back(::stat((dir_ / f).c_str(), &st) == 0 &&
                          st.st_mtim.tv_sec != old[1].tv_sec);
        }
        return out;
    };
    auto stored = [&] { return loadClient(dir_, 1); };
    struct Case {
        const char* what;
        std::function<void(Client&)> save;
        std::array<bool, 4> rewritten;  // client, weights, dates, saved selections
        std::function<bool()> savedWell;
    } cases[] = {
        {"a changed name",
         [&](Client& c) {
             c.field(2) = "Renamed";
             saveClientRecord(dir_, c);
         },
         {true, false, false, false},
         [&] { return stored().field(2) == "Renamed"; }},
        {"the same client again",
         [&](Client& c) { saveClient(dir_, c, ClientMode::Create); },
         {false, false, false, false},
         [&] { return stored().field(2) == "Renamed"; }},
        {"a visit's weight, its date the same",
         [&](Client& c) {
             changeVisit(c, 1, 149, "10-01-90");
             saveClient(dir_, c, ClientMode::Add);
         },
         {false, true, false, false},
         [&] { return stored().visits.at(0).weight == 149; }},
        {"a visit added",
         [&](Client& c) {
             appendVisit(c, 148, "10-08-90");
             saveClient(dir_, c, ClientMode::Add);
         },
         {false, true, true, false},
         [&] { return stored().visitCount() == 2; }},
        {"the client deleted",
         [&](Client& c) { deleteClient(dir_, c.number); },
         {true, true, true, true},
         [&] { return listClients(dir_).size() == 1; }},
        {"every client deleted",
         [&](Client&) { deleteAllClients(dir_); },
         {true, true, true, true},
         [&] { return listClients(dir_).empty(); }},
        {"every client deleted again",
         [&](Client&) { deleteAllClients(dir_); },
         {false, false, false, false},
         [&] { return listClients(dir_).empty(); }},
    };
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    saveClient(dir_, sampleClient(2, "Two", 160), ClientMode::Create);
    saveSelectedActivities(dir_, 2, {"Sleeping"});
    saveSelectedActivities(dir_, 1, {"Sleeping"});
    Client c = loadClient(dir_, 1);
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        dateBack();
        k.save(c);
        const std::vector<bool> after = written();
        for (size_t f = 0; f < k.rewritten.size(); ++f)
            EXPECT_EQ(after[f], k.rewritten[f]) << "file " << f;
        EXPECT_TRUE(k.savedWell());
    }
    EXPECT_EQ(read(kClientFile) + read(kWeightsFile) + read(kDatesFile), "");
}

TEST_F(ClientFilesTest, AFailedSaveKeepsThePreviousFileWhole) {
    saveClient(dir_, sampleClient(1, "One", 150), ClientMode::Create);
    std::string before = read("trim1");
    // A file size limit makes the write of the longer file fail half way, as a full disk would.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        saveClientRecord(dir_, sampleClient(100, "Far away", 150));
    } catch (const DataFileError& e) {
        threw = e.file() == "trim1";
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(read("trim1"), before);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 3);  // no temporary file left behind
}

}  // namespace
}  // namespace dietrix::fitness
