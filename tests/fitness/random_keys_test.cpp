// Random keys from fixed seeds through the whole fitness program: it must never crash, end with
// a data file error, or leave a client file that is not whole records.
#include <random>

#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

std::string randomKeys(std::mt19937& rng, int count) {
    static const char* const tokens[] = {
        "<Enter>", "<Enter>", "<Enter>", "<F10>",  "<Esc>",  "<Left>", "<Right>",
        "<Bksp>",  "<Up>",    "<Down>",  "<Home>", "<End>",  "<PgUp>", "<PgDn>",
        "<F1>",    "<Space>", "<#0>",    "<#9>",   "<#255>", "<#200>", "<<",
    };
    static const std::string letters = "ABCDEFGHIJKLMabcdg0123456789   -,;";
    std::string out;
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < count; ++i) {
        if (pick(rng) < 55) {
            out += letters[rng() % letters.size()];
        } else {
            out += tokens[rng() % (sizeof tokens / sizeof tokens[0])];
        }
    }
    return out;
}

class RandomKeysTest : public FitnessScreenTest {};

TEST_F(RandomKeysTest, NeverBreakTheProgramOrItsFiles) {
    storeLosingClient({{180, "10-01-90"}, {176, "10-08-90"}});
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        for (int chunk = 0; chunk < 8; ++chunk) {
            HeadlessResult r = run(randomKeys(rng, 400));
            // Leaving for the launcher may reach a program this build does not hold.
            bool elsewhere = r.error.find("program not available") != std::string::npos;
            ASSERT_TRUE(r.status == 0 || elsewhere) << "seed " << seed << ": " << r.error;
            EXPECT_EQ(readFile("trim1").size() % 68, 0u) << seed;
            EXPECT_EQ(readFile("trim2").size() % 100, 0u) << seed;
            EXPECT_EQ(readFile("trim3").size() % 200, 0u) << seed;
        }
    }
    for (const ClientListing& c : listClients(dir_.path())) {
        Client client = loadClient(dir_.path(), c.number);
        EXPECT_GE(client.visitCount(), 1) << c.number;
    }
}

}  // namespace
}  // namespace dietrix::fitness::test
