#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class ClientFileListTest : public FitnessScreenTest {
  protected:
    void storeTwo() {
        storeLosingClient({{180, "10-01-90"}, {176, "10-08-90"}});
        storeGainingClient(2);
    }
};

TEST_F(ClientFileListTest, NoClientFiles) {
    for (const char* key : {"B", "D"}) {
        run(key);
        EXPECT_NE(row(24).find("No client files on disk.  " + kPressNowText), std::string::npos);
    }
}

TEST_F(ClientFileListTest, ListsTheStoredClients) {
    storeTwo();
    run("B");
    EXPECT_EQ(text(2, titleColumn("Select a Client File"), 20), "Select a Client File");
    EXPECT_EQ(text(5, 5, 3), "No.");
    EXPECT_EQ(attr(5, 5), kReverse);
    EXPECT_EQ(text(5, 63, 13), "Latest Weight");
    EXPECT_EQ(text(7, 5, 12), "  1    Jane ");
    EXPECT_EQ(text(7, 39, 10), "10-01-90  ");
    EXPECT_EQ(text(7, 57, 3), "  2");
    EXPECT_EQ(text(7, 65, 7), "176 Lbs");
    EXPECT_EQ(text(8, 12, 7), "Bob Roe");
    EXPECT_NE(row(24).find("Please enter client number: "), std::string::npos);
}

TEST_F(ClientFileListTest, SelectMakesTheClientTheOneInMemory) {
    storeTwo();
    run("B2<Enter>");
    EXPECT_NE(row(5).find("Bob Roe - Male - 45 Years - 160 Lbs - 70 Ins"), std::string::npos);
    run("B2<Enter>E");
    EXPECT_NE(row(1).find("Kcal Requirements for Bob Roe"), std::string::npos);
    // The maintenance of a client just selected is its stored one.
    EXPECT_EQ(text(6, 11, 26), "you expend 2800 Kcals/Day.");
}

TEST_F(ClientFileListTest, UnknownNumbersBeepAndEscGoesBack) {
    storeTwo();
    HeadlessResult r = run("B3<Enter>0<Enter><Enter>");
    EXPECT_EQ(r.beeps, 3);
    EXPECT_NE(row(24).find("Please enter client number: "), std::string::npos);
    run("B<Esc>");
    EXPECT_NE(row(2).find("Trimform Program"), std::string::npos);
    EXPECT_EQ(text(5, 2, 78), std::string(78, ' '));
}

TEST_F(ClientFileListTest, DeleteBlanksTheThreeRecords) {
    storeTwo();
    run("D1<Enter>");
    EXPECT_NE(row(24).find("Delete Client #1 - Jane Doe?  (Y/N)"), std::string::npos);
    run("D1<Enter>N");
    EXPECT_EQ(listClients(dir_.path()).size(), 2u);
    run("D1<Enter>Y");
    EXPECT_NE(row(24).find("Client #1 - Jane Doe deleted.  "), std::string::npos);
    EXPECT_EQ(readFile("trim1").substr(0, 68), std::string(68, ' '));
    EXPECT_EQ(readFile("trim2").substr(0, 100), std::string(100, ' '));
    EXPECT_EQ(readFile("trim3").substr(0, 200), std::string(200, ' '));
    EXPECT_EQ(readFile("trim1").substr(68 + 10, 7), "Bob Roe");
    run("B");
    EXPECT_EQ(text(7, 12, 7), "Bob Roe");
    EXPECT_EQ(text(8, 12, 7), std::string(7, ' '));
    // The freed number is the next one created.
    run("ANew<Enter>F<Enter>40<Enter>64<Enter>150<F10>");
    EXPECT_EQ(readFile("trim1").substr(10, 3), "New");
}

TEST_F(ClientFileListTest, DeletingTheClientInMemoryLeavesNone) {
    storeTwo();
    run("B2<Enter>D2<Enter>Y E");
    EXPECT_NE(row(24).find("No client file in memory."), std::string::npos);
    storeTwo();
    run("B1<Enter>D2<Enter>Y ");
    EXPECT_NE(row(5).find("Jane Doe - Female"), std::string::npos);
}

// Two clients created, the program left and started again, each selected, one changed and the
// other deleted.
TEST_F(ClientFileListTest, ClientsOutliveTheRun) {
    run("AAnn<Enter>F<Enter>40<Enter>64<Enter>150<F10>"
        "ABen<Enter>M<Enter>50<Enter>70<Enter>200<F10>M");
    run("B1<Enter>");
    EXPECT_NE(row(5).find("Ann - Female - 40 Years - 150 Lbs - 64 Ins"), std::string::npos);
    run("B2<Enter>");
    EXPECT_NE(row(5).find("Ben - Male - 50 Years - 200 Lbs - 70 Ins"), std::string::npos);
    run("B1<Enter>CD<Enter><Enter>41<F10>E");
    run("D2<Enter>YB");
    std::vector<ClientListing> list = listClients(dir_.path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Ann");
    run("B1<Enter>");
    EXPECT_NE(row(5).find("Ann - Female - 41 Years"), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
