#pragma once
// Every file of the suite is read and written here.
//
// Reading: a file is looked at before it is opened, so a FIFO, a device or a directory in place of
// a data file is refused by name instead of blocking or being read without end; each kind of file
// has a size limit that no valid file reaches.
//
// Writing: a file is written to a temporary file in its own directory, synced, and renamed over
// the old one, so a reader sees the whole old file or the whole new one, never a torn one.
//
// File sets: files that belong together (the three client files, for instance) are committed
// together, in one of two ways (SetWrites). Renamed: the new files are written as temporaries, a
// small journal naming them is written, and only then are they renamed; a reader that finds a
// journal finishes the renames first, and one that finds temporaries without a journal removes
// them. A commit of one file needs no journal: its temporary is renamed over it as soon as it is
// synced. In place: a journal holding the new bytes of every file is written and synced, then the
// files are written over and synced, then the journal is removed; a reader that finds a whole
// journal writes its bytes again. Either way a reader sees all old or all new.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix {

// Writes every byte to `fd`, going on after interruptions and partial writes; false on an error
// (errno tells it). Safe in a signal handler: it calls nothing but write(2).
bool writeAllBytes(int fd, const char* bytes, std::size_t size);

// Size limits of the kinds of files, each far above any valid file of its kind.
namespace file_limit {
inline constexpr std::size_t kTextFile = 4u << 20;        // configuration, menus, index, settings
inline constexpr std::size_t kRecordFile = 16u << 20;     // fixed-length record files
inline constexpr std::size_t kKeysFile = 16u << 20;       // key scripts
inline constexpr std::size_t kJournal = 4 * kRecordFile;  // a file set's journal, with the bytes of
                                                          // a commit in place
}  // namespace file_limit

// The whole file. A missing file ("file not found"), a directory ("is a directory"), anything else
// that is not a regular file ("not a regular file"), a file larger than `limit` ("larger than N
// bytes") and a read error are DataFileErrors. They name `shownName`, or the path when it is empty.
std::string readFileBounded(const std::filesystem::path& file, std::size_t limit,
                            const std::string& shownName = {});

// As readFileBounded, but a missing file is nothing rather than an error.
std::optional<std::string> readFileBoundedIfPresent(const std::filesystem::path& file,
                                                    std::size_t limit,
                                                    const std::string& shownName = {});

// An open regular file for reading by offset, checked as readFileBounded checks it (its size
// against `limit`) before it is opened. Closed when it goes.
class BoundedFile {
  public:
    BoundedFile(const std::filesystem::path& file, std::size_t limit,
                const std::string& shownName = {});
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    std::size_t size() const { return size_; }
    // Reads up to `count` bytes at `offset`; returns how many were read (fewer only at the end).
    // A read error is a DataFileError.
    std::size_t readAt(std::size_t offset, char* into, std::size_t count) const;

  private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string name_;
};

// Replaces `file` with `bytes` (or creates it) with permissions `mode`: a temporary file in the
// same directory, fsync, rename, fsync of the directory. A failure is a FileWriteError naming the
// file (`shownName`, or the path) and the system's reason, and leaves no temporary file behind.
void writeFileAtomic(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                     const std::string& shownName = {});

// The permissions of a file holding a client's data: 0600, or 0660 when the data directory is
// writable by its group (a practice shared by several counsellors).
mode_t privateFileMode(const std::filesystem::path& dataDir);

class FileSetReadLock;

// How a commit of a file set puts its new files in place.
enum class SetWrites {
    // New files renamed over the old ones. A program that holds a file of the set open goes on
    // reading the old file, whole.
    Renamed,
    // Old files written over, after a journal holding their new bytes is on disk: one file made
    // and removed per commit, where renames make and sync one per file and rename each, so a
    // commit costs the kernel about half as much. Only for files that every reader reads under
    // the set's lock and holds open no longer (the client files; the food index and records). A
    // commit whose files cannot all be written over as they are (a file of another mode than the
    // new one, a link, a file that is not a regular file) renames instead.
    InPlace,
};

// Several files of one directory committed together under the set's name. The set's name and the
// file names are plain names (no "/", no blanks, no line ends).
class FileSet {
  public:
    FileSet(std::filesystem::path dir, std::string name, SetWrites writes = SetWrites::Renamed);

    // The new content of `fileName` in the set's directory.
    void add(const std::string& fileName, std::string bytes, mode_t mode);
    // How the commit writes (for a caller that knows it only once the files are added).
    void setWrites(SetWrites writes) { writes_ = writes; }

    // Writes every file of the set; afterwards readers see all of them new. A failure before the
    // journal is written leaves every old file as it was (and no temporary behind); a failure
    // after it is finished by the next reader. Throws FileWriteError.
    void commit();
    // The same while `lock` on this set is held: files read under the lock and the files this
    // commit writes are of one state, as no other commit can come between them.
    void commit(const FileSetReadLock& lock);

  private:
    void commitLocked(int dirFd);
    bool commitInPlace(int dirFd);
    void commitRenamed(int dirFd);

    struct Member {
        std::string fileName;
        std::string bytes;
        mode_t mode;
    };
    std::filesystem::path dir_;
    std::string name_;
    SetWrites writes_;
    std::vector<Member> members_;
};

// Finishes or rolls back a commit of the set `name` in `dir` that was interrupted. Readers call it
// before they read the set's files; it does nothing when no commit was interrupted. A set whose
// journal cannot be acted on (a read-only directory) is a DataFileError.
void recoverFileSet(const std::filesystem::path& dir, const std::string& name);

// Recovers the set and reads the named files of it while no commit can run, so the contents are
// all of one state. A missing file reads as nothing; other faults are as readFileBounded's.
std::vector<std::optional<std::string>> readFileSet(const std::filesystem::path& dir,
                                                    const std::string& name,
                                                    const std::vector<std::string>& fileNames,
                                                    std::size_t limit);

// Held while a program opens or reads several files of a set that must be of one state: the set
// is recovered first, and no commit can run until the lock goes. In a set whose commits rename, a
// file opened meanwhile (a BoundedFile) stays of that state for as long as it is open, since such a
// commit never writes into an old file. Readers take it for a few reads only.
class FileSetReadLock {
  public:
    FileSetReadLock(const std::filesystem::path& dir, const std::string& name);
    ~FileSetReadLock();
    FileSetReadLock(const FileSetReadLock&) = delete;
    FileSetReadLock& operator=(const FileSetReadLock&) = delete;

  private:
    friend class FileSet;
    int fd_ = -1;
    std::filesystem::path dir_;
    std::string name_;
};

// The names a set's commit uses in its directory (for tests and for the data tool's check).
std::string fileSetJournalName(const std::string& setName);
std::string fileSetTemporaryName(const std::string& setName, const std::string& fileName);

}  // namespace dietrix
