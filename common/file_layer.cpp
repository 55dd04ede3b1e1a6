#include "common/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/errors.h"

namespace dietrix {

namespace fs = std::filesystem;

namespace {

std::string shown(const fs::path& file, const std::string& shownName) {
    return shownName.empty() ? file.string() : shownName;
}

std::string reason(int err) {
    return std::strerror(err);
}

// Closes a descriptor when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void release() { fd_ = -1; }
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    // Closes and reports the result, for a file just written (a late write error shows here).
    int close() {
        int r = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return r;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    return writeAllBytes(fd, bytes.data(), bytes.size());
}

// Makes the entries (new names, renames, removals) of the directory open as `dirFd` durable. A
// file system that cannot sync a directory says EINVAL; there is nothing more to be done there.
bool syncDirectoryFd(int dirFd) {
    return ::fsync(dirFd) == 0 || errno == EINVAL || errno == EROFS;
}

bool syncDirectory(const fs::path& dir) {
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && syncDirectoryFd(fd.get());
}

fs::path directoryOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

enum class Found { Yes, Missing };

// Opens a file for reading only once it is known to be a regular file within the limit: looked
// at by name first, so nothing else is ever opened, and opened without waiting in case it was
// swapped for a FIFO in between. Returns -1 for a missing file.
int openChecked(const fs::path& file, std::size_t limit, const std::string& name,
                std::size_t& size) {
    auto checkType = [&](const struct stat& st) {
        if (S_ISDIR(st.st_mode)) throw DataFileError(name, "is a directory");
        if (!S_ISREG(st.st_mode)) throw DataFileError(name, "not a regular file");
        if (static_cast<std::uintmax_t>(st.st_size) > limit)
            throw DataFileError(name, "larger than " + std::to_string(limit) + " bytes");
    };
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return -1;
        throw DataFileError(name, "cannot be read: " + reason(errno));
    }
    checkType(st);
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return -1;
        throw DataFileError(name, "cannot be read: " + reason(errno));
    }
    if (::fstat(fd.get(), &st) != 0) throw DataFileError(name, "cannot be read: " + reason(errno));
    checkType(st);
    size = static_cast<std::size_t>(st.st_size);
    int out = fd.get();
    fd.release();
    return out;
}

Found readInto(const fs::path& file, std::size_t limit, const std::string& name, std::string& out) {
    std::size_t size = 0;
    Fd fd(openChecked(file, limit, name, size));
    if (fd.get() < 0) return Found::Missing;
    out.clear();
    out.reserve(size);
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw DataFileError(name, "cannot be read: " + reason(errno));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (out.size() + static_cast<size_t>(n) > limit)
            throw DataFileError(name, "larger than " + std::to_string(limit) + " bytes");
        out.append(buf, static_cast<size_t>(n));
    }
    return Found::Yes;
}

// Held while a set is committed or recovered, so that one program's reader never removes the
// temporaries another program is writing. The lock is on the directory itself: no lock file is
// needed, and a read-only directory can still be locked.
class DirectoryLock {
  public:
    explicit DirectoryLock(const fs::path& dir)
        : fd_(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_.get() < 0) return;
        while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    bool held() const { return fd_.get() >= 0; }
    // The directory, open for reading: its entries are synced through it.
    int fd() const { return fd_.get(); }

  private:
    Fd fd_;
};

// The checksum of a journal of version 1: 64-bit FNV-1a of the bytes, one byte at a time.
std::uint64_t byteChecksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The checksum of a journal of version 2: the same steps over 8-byte little-endian words, then
// over the last bytes one at a time. Each step is a bijection of the state, so any one changed
// word changes the sum; it runs eight times faster than version 1 over a whole food data base.
std::uint64_t wordChecksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<unsigned char>(bytes[i + k]);
        h ^= w;
        h *= 1099511628211ull;
    }
    for (; i < bytes.size(); ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Commits write version 2; a journal of version 1, left by an earlier release killed in a
// commit, is still finished.
constexpr std::string_view kJournalHeaderV1 = "dietrix file set 1\n";
constexpr std::string_view kJournalHeader = "dietrix file set 2\n";
static_assert(kJournalHeaderV1.size() == kJournalHeader.size());

struct JournalEntry {
    std::string fileName;
    std::size_t size = 0;
    std::uint64_t sum = 0;
};

bool plainName(const std::string& n) {
    if (n.empty() || n == "." || n == "..") return false;
    for (char c : n) {
        if (c == '/' || c == ' ' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

struct Journal {
    std::vector<JournalEntry> entries;
    std::uint64_t (*checksum)(std::string_view) = wordChecksum;
};

std::optional<Journal> parseJournal(const std::string& text) {
    Journal out;
    if (text.rfind(kJournalHeaderV1, 0) == 0) {
        out.checksum = byteChecksum;
    } else if (text.rfind(kJournalHeader, 0) != 0) {
        return std::nullopt;
    }
    size_t pos = kJournalHeader.size();  // both versions' headers have the same length
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) return std::nullopt;
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        size_t a = line.find(' '), b = line.rfind(' ');
        if (a == std::string::npos || a == b) return std::nullopt;
        JournalEntry e;
        e.fileName = line.substr(0, a);
        if (!plainName(e.fileName)) return std::nullopt;
        unsigned long long size = 0, sum = 0;
        char extra = 0;
        std::string rest = line.substr(a + 1);
        if (std::sscanf(rest.c_str(), "%llu %llx%c", &size, &sum, &extra) != 2) return std::nullopt;
        e.size = static_cast<std::size_t>(size);
        e.sum = sum;
        out.entries.push_back(e);
    }
    return out;
}

// The journal is itself written through a temporary ("." + the journal's name + "." + six
// characters); a commit killed while writing it leaves that file, which names nothing and goes.
std::string journalTemporaryPrefix(const std::string& setName) {
    return "." + fileSetJournalName(setName) + ".";
}

// The journal of a commit in place (version 3) holds the new bytes of every file of the commit,
// so that a commit cut short anywhere after the journal is on disk is finished by writing them
// again. Its first line is "dietrix file set 3 SIZE CHECKSUM", SIZE and CHECKSUM being those of
// every byte after that line; then a line "FILE SIZE MODE" (MODE in octal) for each file, an empty
// line, and the files' new bytes one after the other. A journal cut short fails its checksum and
// names nothing; an empty journal file names no commit.
constexpr std::string_view kInPlaceHeader = "dietrix file set 3 ";

struct InPlaceFile {
    std::string fileName;
    std::string_view bytes;  // in the journal's text
    mode_t mode = 0600;
};

std::optional<std::vector<InPlaceFile>> parseInPlaceJournal(std::string_view text) {
    const size_t eol = text.find('\n');
    if (!text.starts_with(kInPlaceHeader) || eol == std::string_view::npos) return std::nullopt;
    const std::string first(text.substr(kInPlaceHeader.size(), eol - kInPlaceHeader.size()));
    unsigned long long size = 0, sum = 0;
    char extra = 0;
    if (std::sscanf(first.c_str(), "%llu %llx%c", &size, &sum, &extra) != 2) return std::nullopt;
    const std::string_view body = text.substr(eol + 1);
    if (body.size() != size || wordChecksum(body) != sum) return std::nullopt;
    std::vector<InPlaceFile> files;
    std::vector<unsigned long long> sizes;
    size_t pos = 0;
    while (true) {
        const size_t end = body.find('\n', pos);
        if (end == std::string_view::npos) return std::nullopt;
        if (end == pos) break;
        const std::string line(body.substr(pos, end - pos));
        pos = end + 1;
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) return std::nullopt;
        InPlaceFile f;
        f.fileName = line.substr(0, blank);
        unsigned long long fileSize = 0;
        unsigned int mode = 0;
        if (!plainName(f.fileName) ||
            std::sscanf(line.c_str() + blank + 1, "%llu %o%c", &fileSize, &mode, &extra) != 2)
            return std::nullopt;
        f.mode = static_cast<mode_t>(mode & 07777);
        files.push_back(std::move(f));
        sizes.push_back(fileSize);
    }
    pos += 1;
    for (size_t k = 0; k < files.size(); ++k) {
        if (sizes[k] > body.size() - pos) return std::nullopt;
        files[k].bytes = body.substr(pos, static_cast<size_t>(sizes[k]));
        pos += static_cast<size_t>(sizes[k]);
    }
    if (pos != body.size()) return std::nullopt;
    return files;
}

// Writes every byte through `writeSome(done)`, which writes from byte `done` on, going on after
// interruptions and partial writes; false on an error (errno tells it).
template <typename WriteSome>
bool writeEvery(std::size_t size, WriteSome writeSome) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = writeSome(done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the bytes from the start of the file, wherever its offset stands.
bool writeAllAt(int fd, std::string_view bytes) {
    return writeEvery(bytes.size(), [&](std::size_t done) {
        return ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    });
}

// Opens the file `name` of the directory for writing over, or makes it with `mode` when it is not
// there (`created` then says so). Only a regular file is opened; -1 with errno otherwise.
int openToWriteOver(const fs::path& dir, const std::string& name, mode_t mode, bool& created) {
    const fs::path path = dir / name;
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) return -1;
        created = true;
        // The process's umask is not the file's business.
        if (::fchmod(fd, mode) != 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        return fd;
    }
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Writes `bytes` over the open file and syncs them; false with errno on a fault.
bool writeOver(int fd, std::string_view bytes) {
    return writeAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           ::fdatasync(fd) == 0;
}

// Finishes a commit in place from its journal: every file written over with the journal's bytes.
// Writing them again over files that already have them changes nothing.
void finishInPlace(const fs::path& dir, int dirFd, const std::vector<InPlaceFile>& files) {
    bool created = false;
    for (const InPlaceFile& f : files) {
        Fd fd(openToWriteOver(dir, f.fileName, f.mode, created));
        if (fd.get() < 0 || !writeOver(fd.get(), f.bytes) || fd.close() != 0) {
            throw DataFileError(f.fileName,
                                "an interrupted save cannot be finished: " + reason(errno));
        }
    }
    if (created) syncDirectoryFd(dirFd);
}

// What an interrupted commit of a set left in its directory, found in one pass over it.
struct Leftovers {
    bool journal = false;
    std::vector<std::string> journalTemporaries;  // the journal's own temporary, half written
    std::vector<std::string> temporaries;         // new files of the set
    bool any() const { return journal || !journalTemporaries.empty() || !temporaries.empty(); }
};

Leftovers findLeftovers(const fs::path& dir, const std::string& setName) {
    const std::string journalName = fileSetJournalName(setName);
    const std::string temporaryPrefix = journalName + ".";
    const std::string journalTemporary = journalTemporaryPrefix(setName);
    Leftovers out;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n == journalName) {
            out.journal = true;
        } else if (n.starts_with(temporaryPrefix)) {
            out.temporaries.emplace_back(n);
        } else if (n.starts_with(journalTemporary)) {
            out.journalTemporaries.emplace_back(n);
        }
    }
    ::closedir(d);
    return out;
}

// Removes the named files of the directory; true when one was there.
bool removeFiles(const fs::path& dir, const std::vector<std::string>& names) {
    bool removed = false;
    for (const std::string& n : names) {
        if (::unlink((dir / n).c_str()) == 0) {
            removed = true;
        } else if (errno != ENOENT) {
            throw DataFileError(
                n, "a temporary file of an interrupted save cannot be removed: " + reason(errno));
        }
    }
    return removed;
}

// The recovery itself; the caller holds the directory lock (open as `dirFd`) and has found what
// the interrupted commit left.
void recoverLocked(const fs::path& dir, int dirFd, const std::string& name, const Leftovers& left) {
    bool removed = removeFiles(dir, left.journalTemporaries);
    if (!left.journal) {
        // Killed before the journal was written: the old files stand, the new ones go.
        removed |= removeFiles(dir, left.temporaries);
        if (removed) syncDirectoryFd(dirFd);
        return;
    }
    const std::string journalName = fileSetJournalName(name);
    const fs::path journal = dir / journalName;
    std::optional<std::string> text =
        readFileBoundedIfPresent(journal, file_limit::kJournal, journalName);
    if (text && (text->empty() || text->starts_with(kInPlaceHeader))) {
        // The journal of a commit in place: the commit is finished unless the journal was cut
        // short (or is empty, killed as it was made), in which case no file was written over yet.
        // The removal needs no sync, as a journal that comes back only writes the same bytes again.
        if (auto files = parseInPlaceJournal(*text)) finishInPlace(dir, dirFd, *files);
        if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
            throw DataFileError(journalName,
                                "an interrupted save cannot be finished: " + reason(errno));
        }
        if (removeFiles(dir, left.temporaries) || removed) syncDirectoryFd(dirFd);
        return;
    }
    std::optional<Journal> parsed = text ? parseJournal(*text) : std::nullopt;
    // The journal is written whole by a rename and only after every temporary is complete, so
    // each temporary still there must match it; one that does not was changed by something else,
    // and the commit is given up rather than finished with it.
    bool intact = parsed.has_value();
    if (intact) {
        for (const JournalEntry& e : parsed->entries) {
            const std::string tempName = fileSetTemporaryName(name, e.fileName);
            std::optional<std::string> bytes;
            try {
                bytes = readFileBoundedIfPresent(dir / tempName, e.size, tempName);
            } catch (const DataFileError&) {
                intact = false;
                break;
            }
            if (bytes && (bytes->size() != e.size || parsed->checksum(*bytes) != e.sum)) {
                intact = false;
                break;
            }
        }
    }
    if (intact) {
        // Killed after the journal was written: finish the renames that had not been made. A
        // temporary that is gone was renamed already, so a journal whose renames were all made
        // (its removal lost in a crash) finishes as nothing.
        for (const JournalEntry& e : parsed->entries) {
            const fs::path temp = dir / fileSetTemporaryName(name, e.fileName);
            if (::rename(temp.c_str(), (dir / e.fileName).c_str()) != 0 && errno != ENOENT) {
                throw DataFileError(e.fileName,
                                    "an interrupted save cannot be finished: " + reason(errno));
            }
        }
        syncDirectoryFd(dirFd);
    }
    removeFiles(dir, left.temporaries);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        throw DataFileError(journalName,
                            "an interrupted save cannot be finished: " + reason(errno));
    }
    syncDirectoryFd(dirFd);
}

// Recovers the set when its commit was interrupted; the caller holds the directory lock. Nothing
// to recover is the usual case, and one a read-only directory must be able to pass without
// writing anything.
void recoverIfNeeded(const fs::path& dir, int dirFd, const std::string& name) {
    if (const Leftovers left = findLeftovers(dir, name); left.any())
        recoverLocked(dir, dirFd, name, left);
}

}  // namespace

bool writeAllBytes(int fd, const char* bytes, std::size_t size) {
    return writeEvery(size,
                      [&](std::size_t done) { return ::write(fd, bytes + done, size - done); });
}

std::string readFileBounded(const fs::path& file, std::size_t limit, const std::string& shownName) {
    const std::string name = shown(file, shownName);
    std::string out;
    if (readInto(file, limit, name, out) == Found::Missing)
        throw DataFileError(name, "file not found");
    return out;
}

std::optional<std::string> readFileBoundedIfPresent(const fs::path& file, std::size_t limit,
                                                    const std::string& shownName) {
    std::string out;
    if (readInto(file, limit, shown(file, shownName), out) == Found::Missing) return std::nullopt;
    return out;
}

BoundedFile::BoundedFile(const fs::path& file, std::size_t limit, const std::string& shownName)
    : name_(shown(file, shownName)) {
    fd_ = openChecked(file, limit, name_, size_);
    if (fd_ < 0) throw DataFileError(name_, "file not found");
}

BoundedFile::~BoundedFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t BoundedFile::readAt(std::size_t offset, char* into, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw DataFileError(name_, "cannot be read: " + reason(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void writeFileAtomic(const fs::path& file, std::string_view bytes, mode_t mode,
                     const std::string& shownName) {
    const std::string name = shown(file, shownName);
    const fs::path dir = directoryOf(file);
    std::string temp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) throw FileWriteError(name, "cannot be written: " + reason(errno));
    auto fail = [&](const std::string& what, int err) {
        fd.reset();
        ::unlink(temp.c_str());
        throw FileWriteError(name, what + reason(err));
    };
    if (::fchmod(fd.get(), mode) != 0) fail("cannot be written: ", errno);
    if (!writeAll(fd.get(), bytes)) fail("cannot be written: ", errno);
    if (::fsync(fd.get()) != 0) fail("cannot be written: ", errno);
    if (fd.close() != 0) fail("cannot be written: ", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) fail("cannot be replaced: ", errno);
    if (!syncDirectory(dir)) throw FileWriteError(name, "cannot be written: " + reason(errno));
}

mode_t privateFileMode(const fs::path& dataDir) {
    struct stat st {};
    if (::stat(dataDir.empty() ? "." : dataDir.c_str(), &st) == 0 && (st.st_mode & S_IWGRP))
        return 0660;
    return 0600;
}

std::string fileSetJournalName(const std::string& setName) {
    return "." + setName + ".commit";
}

std::string fileSetTemporaryName(const std::string& setName, const std::string& fileName) {
    return fileSetJournalName(setName) + "." + fileName;
}

FileSet::FileSet(fs::path dir, std::string name, SetWrites writes)
    : dir_(std::move(dir)), name_(std::move(name)), writes_(writes) {
    if (dir_.empty()) dir_ = ".";
    if (!plainName(name_)) throw std::logic_error("a file set needs a plain name");
}

void FileSet::add(const std::string& fileName, std::string bytes, mode_t mode) {
    if (!plainName(fileName)) throw std::logic_error("a file of a set needs a plain name");
    for (Member& m : members_) {
        if (m.fileName == fileName) {
            m.bytes = std::move(bytes);
            m.mode = mode;
            return;
        }
    }
    members_.push_back(Member{fileName, std::move(bytes), mode});
}

void FileSet::commit() {
    if (members_.empty()) return;
    DirectoryLock lock(dir_);
    if (!lock.held()) {
        throw FileWriteError(members_.front().fileName, "cannot be written: " + reason(errno));
    }
    recoverIfNeeded(dir_, lock.fd(), name_);
    commitLocked(lock.fd());
}

void FileSet::commit(const FileSetReadLock& lock) {
    if (lock.dir_ != dir_ || lock.name_ != name_)
        throw std::logic_error("a file set is committed under its own lock");
    if (members_.empty()) return;
    if (lock.fd_ < 0) {
        throw FileWriteError(members_.front().fileName,
                             "cannot be written: its directory cannot be opened");
    }
    commitLocked(lock.fd_);
}

// The commit itself; the caller holds the directory lock (open as `dirFd`), and no interrupted
// commit is left.
void FileSet::commitLocked(int dirFd) {
    if (writes_ == SetWrites::InPlace && commitInPlace(dirFd)) return;
    commitRenamed(dirFd);
}

// A commit in place; false, with nothing written, when a file of it cannot be written over as it
// stands, and the commit is to rename instead.
bool FileSet::commitInPlace(int dirFd) {
    // Every file is looked at before the journal is written: a file the commit could not write over
    // would leave a journal that no reader could finish.
    std::vector<Fd> targets(members_.size());
    std::vector<bool> toMake(members_.size(), false);
    size_t journalSize = 0;
    for (size_t k = 0; k < members_.size(); ++k) {
        const Member& m = members_[k];
        const fs::path path = dir_ / m.fileName;
        journalSize += m.fileName.size() + m.bytes.size() + 48;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            toMake[k] = true;  // made once the journal is on disk
            continue;
        }
        // A file of another mode is renamed, so that it gets its mode as it always did; a file
        // with a second name would change under that name too.
        if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || (st.st_mode & 07777) != m.mode)
            return false;
        targets[k] = Fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat now {};
        if (targets[k].get() < 0 || ::fstat(targets[k].get(), &now) != 0 ||
            now.st_ino != st.st_ino || now.st_dev != st.st_dev)
            return false;
        // The room a file grows into is taken now, so that a full disk stops the commit before
        // its journal rather than halfway through writing the files over.
        const auto allocated = static_cast<std::uintmax_t>(now.st_blocks) * 512u;
        if (m.bytes.size() > allocated &&
            ::fallocate(targets[k].get(), FALLOC_FL_KEEP_SIZE, 0,
                        static_cast<off_t>(m.bytes.size())) != 0 &&
            errno != EOPNOTSUPP) {
            throw FileWriteError(m.fileName, "cannot be written: " + reason(errno));
        }
    }
    if (journalSize > file_limit::kJournal) return false;

    std::string body;
    body.reserve(journalSize);
    for (const Member& m : members_) {
        char line[64];
        std::snprintf(line, sizeof line, " %zu %o\n", m.bytes.size(),
                      static_cast<unsigned int>(m.mode & 07777));
        body += m.fileName;
        body += line;
    }
    body += '\n';
    for (const Member& m : members_) body += m.bytes;
    char head[96];
    std::snprintf(head, sizeof head, "%.*s%zu %016llx\n", static_cast<int>(kInPlaceHeader.size()),
                  kInPlaceHeader.data(), body.size(),
                  static_cast<unsigned long long>(wordChecksum(body)));

    const std::string journalName = fileSetJournalName(name_);
    const fs::path journalPath = dir_ / journalName;
    // A failure to write the journal is told as the first file's: it is that file the save could
    // not write, for want of room or of permission.
    const std::string& shownName = members_.front().fileName;
    bool journalMade = false;
    Fd journal(openToWriteOver(dir_, journalName, 0600, journalMade));
    if (journal.get() < 0) throw FileWriteError(shownName, "cannot be written: " + reason(errno));
    auto giveUp = [&](int err) {
        // Nothing was written over yet: the journal goes, and the old files stand.
        journal.reset();
        ::unlink(journalPath.c_str());
        throw FileWriteError(shownName, "cannot be written: " + reason(err));
    };
    const std::string text = head + body;
    if (!writeOver(journal.get(), text) || journal.close() != 0) giveUp(errno);
    // The journal's name must be on disk before any file is written over.
    if (!syncDirectoryFd(dirFd)) giveUp(errno);

    // From here on the commit stands: a failure is finished by the next reader from the journal.
    // Every file is written before the first is synced, its writes started at once, so that the
    // syncs wait on writes under way together.
    bool made = false;
    for (size_t k = 0; k < members_.size(); ++k) {
        const Member& m = members_[k];
        if (toMake[k]) targets[k] = Fd(openToWriteOver(dir_, m.fileName, m.mode, made));
        if (targets[k].get() < 0 || !writeAllAt(targets[k].get(), m.bytes) ||
            ::ftruncate(targets[k].get(), static_cast<off_t>(m.bytes.size())) != 0)
            throw FileWriteError(m.fileName, "cannot be written: " + reason(errno));
        if (members_.size() > 1) ::sync_file_range(targets[k].get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (size_t k = 0; k < members_.size(); ++k) {
        if (::fdatasync(targets[k].get()) != 0 || targets[k].close() != 0)
            throw FileWriteError(members_[k].fileName, "cannot be written: " + reason(errno));
    }
    // The names of files made must be on disk before the journal's removal can be.
    if (made && !syncDirectoryFd(dirFd))
        throw FileWriteError(name_, "cannot be written: " + reason(errno));
    // The journal's removal is not synced. One that comes back after a crash holds the bytes its
    // files have already, and the next reader writes them over once more, which changes nothing.
    // Every later commit syncs the directory, and with it the removal, before it is done; a crash
    // before then can only undo that unfinished commit, whole.
    if (::unlink(journalPath.c_str()) != 0)
        throw FileWriteError(journalName, "cannot be removed: " + reason(errno));
    return true;
}

// A commit by temporaries and renames.
void FileSet::commitRenamed(int dirFd) {
    // Each new file goes to its temporary. Every byte is written before the first one is synced:
    // the writes are started at once, so the syncs that follow wait on writes under way, and the
    // file system commits the new files' blocks together rather than once per file.
    struct Temporary {
        fs::path path;
        Fd fd;
        std::string shownName;
    };
    std::vector<Temporary> temps;
    temps.reserve(members_.size() + 1);
    auto giveUp = [&](const std::string& file, const std::string& what, int err) {
        for (Temporary& t : temps) {
            t.fd.reset();
            ::unlink(t.path.c_str());
        }
        throw FileWriteError(file, what + reason(err));
    };
    auto fill = [&](Temporary& t, mode_t mode, std::string_view bytes) {
        if (::fchmod(t.fd.get(), mode) != 0 || !writeAll(t.fd.get(), bytes))
            giveUp(t.shownName, "cannot be written: ", errno);
        if (members_.size() > 1) ::sync_file_range(t.fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    };
    std::string journal(kJournalHeader);
    for (const Member& m : members_) {
        // A directory in a file's place would stop its rename after the journal, and every reader
        // after it; it stops the commit here instead, before anything is written.
        struct stat st {};
        if (::lstat((dir_ / m.fileName).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            giveUp(m.fileName, "cannot be replaced: ", EISDIR);
        const fs::path path = dir_ / fileSetTemporaryName(name_, m.fileName);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) giveUp(m.fileName, "cannot be written: ", errno);
        temps.push_back(Temporary{path, Fd(fd), m.fileName});
        fill(temps.back(), m.mode, m.bytes);
        if (members_.size() == 1) break;
        char line[64];
        std::snprintf(line, sizeof line, " %zu %016llx\n", m.bytes.size(),
                      static_cast<unsigned long long>(wordChecksum(m.bytes)));
        journal += m.fileName + line;
    }
    const std::string journalName = fileSetJournalName(name_);
    const fs::path journalPath = dir_ / journalName;
    if (members_.size() > 1) {
        // The journal's own temporary goes with them: it takes effect only when it is renamed.
        std::string path = (dir_ / (journalTemporaryPrefix(name_) + "XXXXXX")).string();
        int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) giveUp(journalName, "cannot be written: ", errno);
        temps.push_back(Temporary{path, Fd(fd), journalName});
        fill(temps.back(), 0600, journal);
    }
    // Every new byte is on disk before anything names the new files as the set's.
    for (Temporary& t : temps) {
        if (::fsync(t.fd.get()) != 0 || t.fd.close() != 0)
            giveUp(t.shownName, "cannot be written: ", errno);
    }

    if (members_.size() == 1) {
        // One file needs no journal: the rename replaces it whole, and a temporary left by a kill
        // before it names nothing and is removed by the next reader.
        const Member& m = members_.front();
        if (::rename(temps.front().path.c_str(), (dir_ / m.fileName).c_str()) != 0)
            giveUp(m.fileName, "cannot be replaced: ", errno);
        if (!syncDirectoryFd(dirFd))
            throw FileWriteError(m.fileName, "cannot be written: " + reason(errno));
        return;
    }

    // The temporaries' names must be on disk before a journal says they are complete.
    if (!syncDirectoryFd(dirFd)) giveUp(journalName, "cannot be written: ", errno);
    if (::rename(temps.back().path.c_str(), journalPath.c_str()) != 0)
        giveUp(journalName, "cannot be written: ", errno);
    if (!syncDirectoryFd(dirFd)) {
        // Whether the journal is on disk is not known: it goes first, then the temporaries, so
        // that no moment leaves a journal naming files that are gone.
        int err = errno;
        ::unlink(journalPath.c_str());
        temps.pop_back();
        giveUp(journalName, "cannot be written: ", err);
    }
    // From here on the commit stands: a failure is finished by the next reader.
    for (const Member& m : members_) {
        const fs::path temp = dir_ / fileSetTemporaryName(name_, m.fileName);
        if (::rename(temp.c_str(), (dir_ / m.fileName).c_str()) != 0)
            throw FileWriteError(m.fileName, "cannot be replaced: " + reason(errno));
    }
    // The renames must be on disk before the journal's removal can be: a crash that kept the
    // removal and lost a rename would leave the set half new.
    if (!syncDirectoryFd(dirFd)) throw FileWriteError(name_, "cannot be written: " + reason(errno));
    // The removal is not synced: a journal that comes back after a crash names renames all made,
    // and the next reader finds each temporary gone and only removes it.
    if (::unlink(journalPath.c_str()) != 0)
        throw FileWriteError(journalName, "cannot be removed: " + reason(errno));
}

void recoverFileSet(const fs::path& dir, const std::string& name) {
    const fs::path d = dir.empty() ? fs::path(".") : dir;
    if (!findLeftovers(d, name).any()) return;
    DirectoryLock lock(d);
    recoverIfNeeded(d, lock.fd(), name);
}

FileSetReadLock::FileSetReadLock(const fs::path& dir, const std::string& name)
    : dir_(dir.empty() ? fs::path(".") : dir), name_(name) {
    const fs::path& d = dir_;
    fd_ = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    try {
        recoverIfNeeded(d, fd_, name);
    } catch (...) {
        if (fd_ >= 0) ::close(fd_);
        throw;
    }
}

FileSetReadLock::~FileSetReadLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::optional<std::string>> readFileSet(const fs::path& dir, const std::string& name,
                                                    const std::vector<std::string>& fileNames,
                                                    std::size_t limit) {
    const fs::path d = dir.empty() ? fs::path(".") : dir;
    std::vector<std::optional<std::string>> out;
    // Without the lock a commit of another program could fall between two of the reads.
    DirectoryLock lock(d);
    recoverIfNeeded(d, lock.fd(), name);
    for (const std::string& f : fileNames) out.push_back(readFileBoundedIfPresent(d / f, limit, f));
    return out;
}

}  // namespace dietrix
