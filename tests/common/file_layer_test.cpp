#include "common/file_layer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "common/errors.h"

namespace dietrix {
namespace {

namespace fs = std::filesystem;

// The checksum of journals of version 2 and 3 as data/README.md documents it: 64-bit FNV-1a over
// 8-byte little-endian words, then over the bytes left one at a time (version 1: every byte).
std::uint64_t journalChecksum(int version, const std::string& bytes) {
    auto step = [](std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; };
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; version >= 2 && i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(bytes[i + k]);
        h = step(h, w);
    }
    for (; i < bytes.size(); ++i) h = step(h, static_cast<unsigned char>(bytes[i]));
    return h;
}

class FileLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dietrix-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ::chmod(dir_.c_str(), 0700);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        return b.str();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The message of the DataFileError that `f` throws, or "" when it throws none.
    template <class F>
    static std::string errorOf(F f) {
        try {
            f();
        } catch (const DataFileError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(FileLayer, ReadingRefusesWhatIsNotARegularFileByName) {
    put("good", "12345");
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_symlink("/dev/urandom", dir_ / "random");
    fs::create_symlink("/dev/null", dir_ / "null");
    fs::create_symlink(dir_ / "good", dir_ / "link-to-good");
    struct {
        const char* name;
        std::size_t limit;
        std::string error;  // "" when the file is read
    } cases[] = {
        {"good", 5, ""},
        {"link-to-good", 5, ""},
        {"good", 4, "F: larger than 4 bytes"},
        {"missing", 100, "F: file not found"},
        {"folder", 100, "F: is a directory"},
        {"fifo", 100, "F: not a regular file"},  // would wait for a writer forever if opened
        {"zero", 100, "F: not a regular file"},
        {"random", 100, "F: not a regular file"},
        {"null", 100, "F: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { readFileBounded(dir_ / c.name, c.limit, "F"); }), c.error);
    }
    EXPECT_EQ(readFileBounded(dir_ / "good", 5), "12345");
    EXPECT_FALSE(readFileBoundedIfPresent(dir_ / "missing", 5).has_value());
    // Without a shown name the error names the path.
    EXPECT_EQ(errorOf([&] { readFileBounded(dir_ / "folder", 9); }),
              (dir_ / "folder").string() + ": is a directory");
    // The opened-by-offset form checks the same.
    EXPECT_EQ(errorOf([&] { BoundedFile f(dir_ / "fifo", 100, "F"); }), "F: not a regular file");
    BoundedFile f(dir_ / "good", 5);
    char buf[8] = {};
    EXPECT_EQ(f.readAt(3, buf, 8), 2u);
    EXPECT_EQ(std::string(buf, 2), "45");
}

TEST_F(FileLayer, AtomicWriteReplacesWholeWithItsModeAndLeavesNothingBehind) {
    put("f", "old content");
    writeFileAtomic(dir_ / "f", "new", 0640);
    EXPECT_EQ(get("f"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"f"});

    // A failure names the file and the reason, and leaves no temporary file.
    fs::create_directory(dir_ / "taken");
    EXPECT_EQ(errorOf([&] { writeFileAtomic(dir_ / "taken", "x", 0600, "taken"); }),
              "taken: cannot be replaced: Is a directory");
    EXPECT_EQ(errorOf([&] { writeFileAtomic(dir_ / "no-dir" / "f", "x", 0600, "nd"); }),
              "nd: cannot be written: No such file or directory");
    EXPECT_EQ(names(), (std::vector<std::string>{"f", "taken"}));
    // A write error is a FileWriteError, which is a data file error to whoever ends the suite.
    EXPECT_THROW(writeFileAtomic(dir_ / "taken", "x", 0600), FileWriteError);
}

TEST_F(FileLayer, PrivateModeFollowsTheGroupWritabilityOfTheDirectory) {
    ::chmod(dir_.c_str(), 0700);
    EXPECT_EQ(privateFileMode(dir_), 0600u);
    ::chmod(dir_.c_str(), 0770);
    EXPECT_EQ(privateFileMode(dir_), 0660u);
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(privateFileMode(dir_), 0600u);
}

TEST_F(FileLayer, FileSetCommitsEveryFile) {
    put("a", "old a");
    put("b", "old b");
    FileSet set(dir_, "pair");
    set.add("a", "new a", 0600);
    set.add("b", "new b", 0600);
    set.add("c", "new c", 0644);
    set.commit();
    EXPECT_EQ(get("a") + get("b") + get("c"), "new anew bnew c");
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
}

// The states a kill can leave, built by hand: what a reader finds, and what it must see. Each
// case is tried with the journal this release writes (version 2) and with one an earlier release
// left (version 1); their checksums are written here as data/README.md documents them.
TEST_F(FileLayer, ARecoveringReaderSeesAllOldOrAllNew) {
    const std::string journal = fileSetJournalName("pair");
    auto temp = [](const char* f) { return fileSetTemporaryName("pair", f); };
    // Longer than a word, so that the two versions' checksums differ.
    const std::string newA = "new a, longer than one word", newB = "new b, longer than one word";
    auto checksum = journalChecksum;
    // The journal of a commit of newA and newB.
    auto writeJournal = [&](int version) {
        auto line = [&](const std::string& name, const std::string& bytes) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " %zu %016llx\n", bytes.size(),
                          static_cast<unsigned long long>(checksum(version, bytes)));
            return name + buf;
        };
        put(journal, "dietrix file set " + std::to_string(version) + "\n" + line("a", newA) +
                         line("b", newB));
    };
    struct Case {
        const char* what;
        bool tempA, tempB, renamedA, renamedB, withJournal, damaged;
        bool expectNew;            // a and b afterwards: both new, or else both old
        bool journalTemp = false;  // the journal's own temporary, half written
    } cases[] = {
        {"killed while writing the journal", true, true, false, false, false, false, false, true},
        {"killed while writing the journal of a commit the reader finishes", true, true, false,
         false, true, false, true, true},
        {"killed while writing the temporaries", true, false, false, false, false, false, false},
        {"killed after the temporaries", true, true, false, false, false, false, false},
        {"killed after the journal", true, true, false, false, true, false, true},
        {"killed between the renames", false, true, true, false, true, false, true},
        {"killed after the renames", false, false, true, true, true, false, true},
        {"a temporary changed from outside", true, true, false, false, true, true, false},
        // A commit does not sync the journal's removal: after a crash the journal of a finished
        // commit can come back, beside the temporaries of the next commit, cut short.
        {"a finished commit's journal come back", false, false, true, true, true, false, true},
        {"a finished commit's journal and the next commit's temporaries", true, true, true, true,
         true, true, true},
    };
    for (int version : {2, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", journal version " + std::to_string(version));
            const std::string expected = c.expectNew ? newA + newB : "old aold b";
            for (const auto& n : names()) fs::remove_all(dir_ / n);
            put("a", c.renamedA ? newA : "old a");
            put("b", c.renamedB ? newB : "old b");
            if (c.tempA) put(temp("a"), newA);
            // A change inside the first word, which only a checksum of every byte notices.
            std::string damagedB = newB;
            damagedB[2] = 'W';
            if (c.tempB) put(temp("b"), c.damaged ? damagedB : newB);
            if (c.withJournal) writeJournal(version);
            if (c.journalTemp) put("." + journal + ".Ab3dEf", "dietrix file set 2\na 5");
            // Either reader: the one that reads the set under its lock, or a plain recovery.
            auto files = readFileSet(dir_, "pair", {"a", "b"}, 100);
            EXPECT_EQ(files[0].value_or("-") + files[1].value_or("-"), expected);
            EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
            // A second reader finds nothing left to do.
            recoverFileSet(dir_, "pair");
            EXPECT_EQ(get("a") + get("b"), expected);
        }
    }
}

// The states a kill (or a crash) can leave in a commit in place, built by hand with the journal
// as data/README.md documents it: the reader writes a whole journal's bytes again, and takes a
// journal cut short or empty for nothing, since no file was written over before it was whole.
TEST_F(FileLayer, ARecoveringReaderFinishesACommitInPlace) {
    const std::string journal = fileSetJournalName("pair");
    const std::string newA = "new a, longer than one word", newB = "new b";
    std::string body = "a " + std::to_string(newA.size()) + " 640\nb " +
                       std::to_string(newB.size()) + " 600\n\n" + newA + newB;
    char head[64];
    std::snprintf(head, sizeof head, "dietrix file set 3 %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(journalChecksum(3, body)));
    const std::string whole = head + body;
    std::string changed = whole;
    changed[changed.size() - 3] = 'X';
    struct Case {
        const char* what;
        std::optional<std::string> a, b;  // the files as the kill left them; nothing: not there
        std::string journalText;
        bool expectNew;
    } cases[] = {
        {"killed while writing the journal", "old a", "old b", whole.substr(0, whole.size() / 2),
         false},
        {"killed as the journal was made", "old a", "old b", "", false},
        {"a journal changed from outside", "old a", "old b", changed, false},
        {"killed after the journal", "old a", "old b", whole, true},
        {"killed while writing the second file over", newA, "new bld b", whole, true},
        {"killed before a file the commit makes", std::nullopt, "old b", whole, true},
        {"a finished commit's journal come back", newA, newB, whole, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& n : names()) fs::remove_all(dir_ / n);
        if (c.a) put("a", *c.a);
        if (c.b) put("b", *c.b);
        put(journal, c.journalText);
        auto files = readFileSet(dir_, "pair", {"a", "b"}, 100);
        EXPECT_EQ(files[0].value_or("-") + "|" + files[1].value_or("-"),
                  c.expectNew ? newA + "|" + newB : c.a.value_or("-") + "|" + *c.b);
        // The journal is gone; a file the commit makes is there once it is finished.
        const std::vector<std::string> expectedNames =
            c.a || c.expectNew ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"b"};
        EXPECT_EQ(names(), expectedNames);
        if (!c.a && c.expectNew) {
            EXPECT_EQ(fs::status(dir_ / "a").permissions(), fs::perms(0640));
        }
    }
}

// A commit in place writes the old files over (they keep their inode) and leaves nothing; a file
// it cannot write over as it stands is renamed over instead, as every commit did before.
TEST_F(FileLayer, ACommitInPlaceWritesFilesOverOrRenamesWhatItCannot) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool inPlace;
        bool makesAFile = false;
    } cases[] = {
        {"plain files", [] {}, true},
        {"a file not there yet", [] {}, false, true},
        {"a file of another mode", [&] { ::chmod((dir_ / "b").c_str(), 0644); }, false},
        {"a file with a second name", [&] { fs::create_hard_link(dir_ / "b", dir_ / "b2"); },
         false},
        {"a link",
         [&] {
             fs::rename(dir_ / "b", dir_ / "b-target");
             fs::create_symlink("b-target", dir_ / "b");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& n : names()) fs::remove_all(dir_ / n);
        put("a", "old a");
        put("b", "old b");
        ::chmod((dir_ / "a").c_str(), 0600);
        ::chmod((dir_ / "b").c_str(), 0600);
        c.prepare();
        struct stat before {};
        ::stat((dir_ / "a").c_str(), &before);
        const std::vector<std::string> namesBefore = names();
        FileSet set(dir_, "pair", SetWrites::InPlace);
        set.add("a", "new a", 0600);
        set.add("b", "new b, longer", 0600);
        if (c.makesAFile) set.add("c", "new c", 0640);
        set.commit();
        EXPECT_EQ(get("a") + "|" + get("b"), "new a|new b, longer");
        struct stat after {};
        ::stat((dir_ / "a").c_str(), &after);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        for (const char* f : {"a", "b"}) {
            struct stat st {};
            ASSERT_EQ(::lstat((dir_ / f).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << f;
            EXPECT_EQ(st.st_mode & 07777, 0600u) << f;
        }
        if (c.makesAFile) {
            EXPECT_EQ(get("c"), "new c");
            EXPECT_EQ(fs::status(dir_ / "c").permissions(), fs::perms(0640));
        }
        // Nothing of the commit is left, and the other names keep the old bytes.
        std::vector<std::string> expected = namesBefore;
        if (c.makesAFile) expected.push_back("c");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected);
        for (const char* other : {"b2", "b-target"}) {
            if (fs::exists(dir_ / other)) {
                EXPECT_EQ(get(other), "old b") << other;
            }
        }
    }
}

// A commit that cannot write one of its files (here the file size limit stops it half way, as a
// full disk would) names that file and leaves the old files and nothing else, whether the set has
// one file, which is committed without a journal, or several, and whether it renames or writes in
// place.
TEST_F(FileLayer, ACommitThatCannotWriteAFileLeavesTheOldFilesAndNothingBehind) {
    const std::string big(4000, 'x');
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, new bytes
    } cases[] = {
        {"one file", {{"a", big}}},
        {"the second of two files", {{"a", "new a"}, {"b", big}}},
        {"the first of three files", {{"a", big}, {"b", "new b"}, {"c", "new c"}}},
    };
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (SetWrites writes : {SetWrites::Renamed, SetWrites::InPlace})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (writes == SetWrites::InPlace ? ", in place" : ""));
            for (const auto& n : names()) fs::remove_all(dir_ / n);
            put("a", "old a");
            put("b", "old b");
            ::chmod((dir_ / "a").c_str(), 0600);
            ::chmod((dir_ / "b").c_str(), 0600);
            FileSet set(dir_, "pair", writes);
            for (const auto& [name, bytes] : c.files) set.add(name, bytes, 0600);
            struct rlimit small = old;
            small.rlim_cur = 1000;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            std::string error;
            try {
                set.commit();
            } catch (const FileWriteError& e) {
                error = e.what();
            }
            ::setrlimit(RLIMIT_FSIZE, &old);
            // A commit in place stops at its journal, which holds every file's bytes: it names the
            // first file, the one the save could not begin to write.
            const std::string bigName =
                writes == SetWrites::InPlace || c.files[0].second == big ? c.files[0].first : "b";
            EXPECT_EQ(error, bigName + ": cannot be written: " + std::strerror(EFBIG));
            EXPECT_EQ(get("a") + get("b"), "old aold b");
            EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
        }
    std::signal(SIGXFSZ, oldHandler);
}

// A directory where a file of the set goes stops the commit before anything is written: the old
// files stand and the set stays readable, where a journal naming it could never be finished.
TEST_F(FileLayer, ADirectoryInAFilesPlaceStopsTheCommitBeforeItsJournal) {
    for (SetWrites writes : {SetWrites::Renamed, SetWrites::InPlace}) {
        SCOPED_TRACE(writes == SetWrites::InPlace ? "in place" : "renamed");
        for (const auto& n : names()) fs::remove_all(dir_ / n);
        put("a", "old a");
        ::chmod((dir_ / "a").c_str(), 0600);
        fs::create_directory(dir_ / "b");
        FileSet set(dir_, "pair", writes);
        set.add("a", "new a", 0600);
        set.add("b", "new b", 0600);
        std::string error;
        try {
            set.commit();
        } catch (const FileWriteError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, std::string("b: cannot be replaced: ") + std::strerror(EISDIR));
        EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
        auto files = readFileSet(dir_, "pair", {"a"}, 100);
        EXPECT_EQ(files[0].value_or("-"), "old a");
    }
}

TEST_F(FileLayer, ACommitFirstFinishesAnInterruptedOne) {
    put("a", "old a");
    put(fileSetTemporaryName("pair", "a"), "half");  // a commit killed before its journal
    FileSet set(dir_, "pair");
    set.add("b", "new b", 0600);
    set.commit();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(get("a"), "old a");
}

// A reader that holds the set sees one state of it: a commit waits until the lock goes, and a file
// opened meanwhile keeps the old bytes after the commit renamed new ones over its name.
TEST_F(FileLayer, AReaderHoldingTheSetSeesOneStateOfIt) {
    put("a", "old a");
    put("b", "old b");
    std::optional<BoundedFile> opened;
    std::atomic<bool> committed{false};
    std::thread writer;
    {
        const FileSetReadLock lock(dir_, "pair");
        opened.emplace(dir_ / "a", 100);
        writer = std::thread([&] {
            FileSet set(dir_, "pair");
            set.add("a", "new a", 0600);
            set.add("b", "new b", 0600);
            set.commit();
            committed = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(committed);
        EXPECT_EQ(get("a") + get("b"), "old aold b");
    }
    writer.join();
    EXPECT_EQ(get("a") + get("b"), "new anew b");
    std::string bytes(5, ' ');
    ASSERT_EQ(opened->readAt(0, bytes.data(), bytes.size()), 5u);
    EXPECT_EQ(bytes, "old a");
}

// A program that read the set under its lock commits under the same lock (a second lock of the
// directory would wait for the first for ever); the lock of another set is a mistake.
TEST_F(FileLayer, ACommitUnderTheReadersLockOfItsSet) {
    put("a", "old a");
    put(fileSetTemporaryName("pair", "a"), "half");  // a commit killed before its journal
    {
        const FileSetReadLock lock(dir_, "pair");
        FileSet set(dir_, "pair");
        set.add("a", readFileBounded(dir_ / "a", 100) + " and more", 0600);
        set.add("b", "new b", 0600);
        set.commit(lock);
        FileSet other(dir_, "other");
        other.add("c", "c", 0600);
        EXPECT_THROW(other.commit(lock), std::logic_error);
    }
    EXPECT_EQ(get("a") + get("b"), "old a and morenew b");
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileLayer, AReaderHoldingTheSetFinishesAnInterruptedCommit) {
    put("a", "old a");
    put(fileSetTemporaryName("pair", "a"), "half");  // a commit killed before its journal
    { const FileSetReadLock lock(dir_, "pair"); }
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace dietrix
