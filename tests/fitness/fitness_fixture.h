#pragma once
// A private data directory for the fitness program's end-to-end tests: the demo directory
// without client files, with 3000 kcal per pound lost and 3500 gained so that a loss of
// 20 pounds is 60000 kcal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/screen.h"
#include "fitness/data/client_files.h"
#include "tests/support/headless_run.h"

namespace dietrix::fitness::test {

constexpr uint8_t kNormal = 0x17;  // the demo colours: white on blue
constexpr uint8_t kBright = 0x1F;
constexpr uint8_t kReverse = 0x70;

// The column of a title centred in the screen frame.
inline int titleColumn(const std::string& title) {
    return 40 - static_cast<int>((title.size() + 1) / 2);
}

// "Press <Enter> now." as it shows on the screen.
inline const std::string kPressNowText = "Press \x11\xC4\xC4\xD9 now.";

class FitnessScreenTest : public ::testing::Test {
  protected:
    FitnessScreenTest() {
        for (const char* name : {"trim1", "trim2", "trim3"}) {
            std::filesystem::remove(dir_.file(name));
        }
        writeFile("trimsets", "3000,3500,0,0,0\n");
        writeFile("activity", twentyActivities());
    }

    // Activity i is "Activity i" with a MET value of i, but the first has 6 and the second 3.5.
    static std::string twentyActivities() {
        std::string s = "20\n\"Running, 6 mph\",6\n\"Walking, brisk\",3.5\n";
        for (int i = 3; i <= 20; ++i)
            s += "\"Activity " + std::to_string(i) + "\"," + std::to_string(i) + "\n";
        return s;
    }

    // Runs the fitness program on its own with the launcher's configuration.
    HeadlessResult run(const std::string& keys, const std::string& today = "10-01-1990") {
        dietrix::test::RunSpec setup(dir_.path());
        setup.today = today;
        setup.first = "dqtrim";
        setup.prepare = [](Session& s) { dietrix::test::loadConfig(s); };
        last_ = dietrix::test::runKeys(keys, setup);
        return last_;
    }

    std::string text(int row, int col, int len) const { return last_.screen.text(row, col, len); }
    std::string row(int r) const { return last_.screen.text(r, 1, 80); }
    uint8_t attr(int row, int col) const { return last_.screen.attrAt(row, col); }
    std::string down(int row, int col, int len) const {
        std::string s;
        for (int i = 0; i < len; ++i) s += static_cast<char>(last_.screen.charAt(row + i, col));
        return s;
    }
    int cursorRow() const { return last_.screen.cursorRow; }
    int cursorCol() const { return last_.screen.cursorCol; }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(dir_.file(name), std::ios::binary | std::ios::trunc) << content;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir_.file(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    using Visits = std::vector<std::pair<int, std::string>>;  // weight, date text

    // Stores a client directly: the 13 fields and its visits.
    void storeClient(int number, const std::vector<std::string>& fields,
                     const Visits& visits) const {
        Client c = newClient();
        c.number = number;
        for (int k = 1; k <= kFieldCount; ++k) c.field(k) = fields[k - 1];
        for (const auto& [w, d] : visits) appendVisit(c, w, d);
        saveClient(dir_.path(), c, ClientMode::Create);
    }

    // A woman losing 20 pounds from 180 in 120 days from 10-01-90, REE 1880, maintenance 2914,
    // with the diet change of field 13.
    void storeLosingClient(const Visits& visits = {{180, "10-01-90"}},
                           const std::string& dietChange = "400") const {
        storeClient(1,
                    {"10-01-90", "Jane Doe", "F", "35", "64", "180", "160", "1880", "1750", "55",
                     "2914", "120", dietChange},
                    visits);
    }

    // A man gaining 10 pounds from 160 in 90 days from 11-05-90, maintenance 2800, diet change 300.
    void storeGainingClient(int number = 1) const {
        storeClient(number,
                    {"11-05-90", "Bob Roe", "M", "45", "70", "160", "170", "1700", "1750", "65",
                     "2800", "90", "300"},
                    {{160, "11-05-90"}});
    }

    dietrix::test::TempDataDir dir_;
    HeadlessResult last_;
};

// Keys that create a client on the client data screen from the main menu, each field accepted.
inline std::string createKeys(const std::vector<std::string>& fields2to13) {
    std::string keys = "A";
    for (const std::string& f : fields2to13) keys += f + "<Enter>";
    return keys;
}

}  // namespace dietrix::fitness::test
