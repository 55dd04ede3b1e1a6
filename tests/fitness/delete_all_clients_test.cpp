#include "fitness_fixture.h"

namespace dietrix::fitness::test {
namespace {

class DeleteAllClientsTest : public FitnessScreenTest {
  protected:
    void storeThree() {
        storeLosingClient();
        storeGainingClient(2);
        storeGainingClient(3);
        writeFile("trimacts", "1\tActivity 3\n");
    }
    std::vector<std::string> clientFiles() const {
        return {readFile("trim1"), readFile("trim2"), readFile("trim3"), readFile("trimacts")};
    }
};

TEST_F(DeleteAllClientsTest, AnythingButDeleteChangesNoFile) {
    storeThree();
    const auto before = clientFiles();
    run("K");
    EXPECT_NE(row(8).find("This removes all 3 client files on disk,"), std::string::npos);
    EXPECT_NE(row(24).find("Type DELETE to confirm: "), std::string::npos);
    for (const char* typed : {"delete", "DELET", "NO", "DELETED", "", "<Esc>"}) {
        std::string keys =
            std::string("K") + typed + (std::string(typed) == "<Esc>" ? "" : "<Enter>");
        run(keys);
        EXPECT_EQ(clientFiles(), before) << typed;
        if (std::string(typed) != "<Esc>") {
            EXPECT_NE(row(24).find("Nothing deleted.  "), std::string::npos) << typed;
        }
    }
    EXPECT_EQ(listClients(dir_.path()).size(), 3u);
}

TEST_F(DeleteAllClientsTest, DeleteEmptiesTheListAndTheNextClientIsNumberOne) {
    storeThree();
    run("B2<Enter>KDELETE<Enter>");
    EXPECT_NE(row(24).find("All client files deleted.  "), std::string::npos);
    EXPECT_TRUE(listClients(dir_.path()).empty());
    EXPECT_EQ(readFile("trim1"), "");
    EXPECT_EQ(readFile("trimacts").find("Activity 3"), std::string::npos);
    // The client in memory went with them.
    run("B2<Enter>KDELETE<Enter> E");
    EXPECT_NE(row(24).find("No client file in memory."), std::string::npos);
    run("B");
    EXPECT_NE(row(24).find("No client files on disk."), std::string::npos);
    run("AAnn<Enter>F<Enter>40<Enter>64<Enter>150<F10>");
    EXPECT_NE(row(5).find("Ann - Female"), std::string::npos);
    EXPECT_EQ(listClients(dir_.path()).at(0).number, 1);
    EXPECT_EQ(readFile("trim1").size(), 68u);
    // With no client on disk there is nothing to delete.
    std::filesystem::remove(dir_.file("trim1"));
    std::filesystem::remove(dir_.file("trim2"));
    run("K");
    EXPECT_NE(row(24).find("No client files on disk."), std::string::npos);
}

}  // namespace
}  // namespace dietrix::fitness::test
