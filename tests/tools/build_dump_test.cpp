// build, then dump, then build gives byte-identical files; a bad source writes nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "common/errors.h"
#include "tools/build.h"
#include "tools/commands.h"
#include "tools/data_files.h"
#include "tools_test_support.h"

namespace dietrix::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runTool;
using testing::ScratchDir;
using testing::sourceData;
using testing::writeBytes;

// A source folder holding the shipped text files, ready for readable sources to be added.
void copyTextFiles(const fs::path& to) {
    fs::create_directories(to);
    for (const char* name : kCopiedFiles) fs::copy_file(sourceData() / name, to / name);
}

TEST(BuildDump, ShippedDataRoundTripsByteForByte) {
    ScratchDir scratch;
    fs::path first = scratch / "first", second = scratch / "second", src = scratch / "src";
    ASSERT_EQ(runTool({"build", sourceData().string(), first.string()}), 0);
    copyTextFiles(src);
    ASSERT_EQ(runTool({"dump", (first / "demovals").string(), (src / "foods.tsv").string()}), 0);
    ASSERT_EQ(runTool({"dump", (first / "rda3vals").string(), (src / "allowances.tsv").string()}),
              0);
    ASSERT_EQ(runTool({"build", src.string(), second.string()}), 0);
    for (const char* name : {"demovals", "fd", "rda3vals", "nut$file.usr", "menus", "activity"}) {
        std::string a = readBytes(first / name), b = readBytes(second / name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == b) << name << " differs after build, dump, build";
    }
}

TEST(BuildDump, OddWordsAndBytesOfAForeignFileSurviveTheDump) {
    // A food file written by other software may hold forms the build never writes: the blank
    // word 8224, -1 for 1, an exchange byte 1 for 0. Dump and build keep every byte of it.
    ScratchDir scratch;
    fs::path dir = scratch / "in", src = scratch / "src", out = scratch / "out";
    ASSERT_EQ(runTool({"build", sourceData().string(), dir.string()}), 0);
    std::string foods = readBytes(dir / "demovals");
    foods[0] = 1;                                        // exchange byte b1
    foods[4] = '\t';                                     // a tab in the name
    foods[32 + 2 * 2] = 0x20, foods[33 + 2 * 2] = 0x20;  // slot 2: 8224
    foods[32 + 2 * 7] = static_cast<char>(0xFF), foods[33 + 2 * 7] = static_cast<char>(0xFF);  // -1
    writeBytes(dir / "demovals", foods);
    copyTextFiles(src);
    ASSERT_EQ(runTool({"dump", (dir / "demovals").string(), (src / "foods.tsv").string()}), 0);
    fs::copy_file(sourceData() / "allowances.tsv", src / "allowances.tsv");
    ASSERT_EQ(runTool({"build", src.string(), out.string()}), 0);
    EXPECT_TRUE(readBytes(out / "demovals") == foods);
}

TEST(BuildDump, ClientFilesRoundTripIncludingADamagedRecord) {
    ScratchDir scratch;
    fs::path src = scratch / "src", first = scratch / "first", again = scratch / "again";
    copyTextFiles(src);
    fs::copy_file(sourceData() / "foods.tsv", src / "foods.tsv");
    fs::copy_file(sourceData() / "allowances.tsv", src / "allowances.tsv");
    std::string header = "client";
    for (int k = 1; k <= 13; ++k) header += "\tf" + std::to_string(k);
    header += "\tvisits\traw\n";
    writeBytes(src / "clients.tsv",
               header +
                   "1\t1001\tJane Doe\tF\t35\t64\t150\t140\t2000\t1800\t30\t1500\t55\t1000"
                   "\t150@10-01-90 148@11-01-90\t\n"
                   "2\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n");
    ASSERT_EQ(runTool({"build", src.string(), first.string()}), 0);
    EXPECT_EQ(readBytes(first / "trim1").size(), 2u * 68);
    EXPECT_EQ(readBytes(first / "trim1").substr(10, 8), "Jane Doe");

    // A visit date slot that no date text stands for must come back as it was.
    std::string dates = readBytes(first / "trim3");
    dates[4 * 1 + 3] = 1;
    writeBytes(first / "trim3", dates);
    fs::remove(src / "clients.tsv");
    ASSERT_EQ(runTool({"dump", (first / "trim1").string(), (src / "clients.tsv").string()}), 0);
    EXPECT_NE(readBytes(src / "clients.tsv").find("Jane Doe"), std::string::npos);
    ASSERT_EQ(runTool({"build", src.string(), again.string()}), 0);
    for (const char* name : {"trim1", "trim2", "trim3"}) {
        EXPECT_TRUE(readBytes(first / name) == readBytes(again / name)) << name;
    }
}

TEST(BuildDump, BadSourcesAreNamedAndWriteNothing) {
    struct Case {
        const char* file;
        std::string (*spoil)(std::string);
        const char* message;
    };
    const Case cases[] = {
        {"foods.tsv",
         [](std::string s) {
             size_t p = s.find("\n1\t");
             return s.insert(s.find('\t', s.find('\t', p + 1) + 1) + 1, "x");
         },
         "foods.tsv: line 7: exchange group 1: \"x0\" is not an exchange value"},
        {"foods.tsv",
         [](std::string s) {
             size_t p = s.find("\n2\t");
             return s.replace(p + 1, 1, "1");
         },
         "foods.tsv: line 8: item number 1 stands twice (also line 7)"},
        {"foods.tsv", [](std::string s) { return s.substr(0, s.size() - 3) + "\n"; }, "columns,"},
        {"foods.tsv",
         [](std::string s) {
             size_t name = s.find("\n1\t") + 3;
             return s.replace(name, s.find('\t', name) - name, "ABCDEFGHIJKLMNOPQRSTUVWXYZA");
         },
         "foods.tsv: line 7: name \"ABCDEFGHIJKLMNOPQRSTUVWXYZA\" is longer than 26 characters"},
        {"allowances.tsv", [](std::string s) { return s.insert(s.find("\n1\t") + 3, "\\q"); },
         "allowances.tsv: line 6: name: a backslash must be followed by \\ or xNN"},
        {"allowances.tsv",
         [](std::string s) {
             size_t p = s.find("\n1\t");
             return s.insert(p + 1, "9");
         },
         "allowances.tsv: line 6: record number \"91\" where 1 comes next"},
        {"menus", [](std::string s) { return s.substr(0, s.find("\"Rename RDA Set\"")); },
         "menus: 36 items expected, 16 found"},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        fs::path src = scratch / "src", out = scratch / "out";
        fs::copy(sourceData(), src);
        writeBytes(src / c.file, c.spoil(readBytes(src / c.file)));
        std::string err;
        EXPECT_EQ(runTool({"build", src.string(), out.string()}, nullptr, &err), 2) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(out)) << "nothing may be written for " << c.message;
    }
}

TEST(BuildDump, DumpRefusesWhatItCannotNumberOrRead) {
    ScratchDir scratch;
    fs::path dir = scratch / "d";
    ASSERT_EQ(runTool({"build", sourceData().string(), dir.string()}), 0);
    std::string err;
    writeBytes(dir / "fd", "1\n2\n");
    EXPECT_EQ(runTool({"dump", (dir / "demovals").string()}, nullptr, &err), 2);
    EXPECT_NE(err.find("dietrix-data: fd: 2 item numbers for the 7906 records of demovals"),
              std::string::npos)
        << err;
    std::string bytes = readBytes(dir / "rda3vals");
    writeBytes(dir / "rda3vals", bytes.substr(0, 200));
    EXPECT_EQ(runTool({"dump", (dir / "rda3vals").string()}, nullptr, &err), 2);
    EXPECT_NE(err.find("rda3vals: 200 bytes is not a whole number"), std::string::npos) << err;
    EXPECT_EQ(runTool({"dump", (dir / "menus").string()}, nullptr, &err), 1);
    EXPECT_NE(err.find("menus: cannot tell what this file holds"), std::string::npos) << err;
    EXPECT_EQ(runTool({"dump", (dir / "demovals-missing").string()}, nullptr, &err), 2);
    EXPECT_NE(err.find("demovals-missing: file not found"), std::string::npos) << err;
}

TEST(BuildDump, WrongCommandLinesExitWithStatusOne) {
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {"build"},
                                          {"build", "a"},
                                          {"frobnicate"},
                                          {"check"},
                                          {"import-usda", "--max"},
                                          {"import-usda", "--max", "x", "a", "b"},
                                          {"import-usda", "a"}}) {
        std::string err;
        EXPECT_EQ(runTool(args, nullptr, &err), 1);
        EXPECT_NE(err.find("usage: dietrix-data"), std::string::npos);
    }
}

}  // namespace
}  // namespace dietrix::tools
