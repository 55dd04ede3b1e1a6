#include "common/file_layer.h"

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

// Makes the directory's entries (new names, renames, removals) durable. A file system that cannot
// sync a directory says EINVAL; there is nothing more to be done there.
bool syncDirectory(const fs::path& dir) {
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return false;
    return true;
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

// Removes every file of the directory whose name begins with `prefix`; true when one was.
bool removeFilesNamed(const fs::path& dir, const std::string& prefix) {
    bool removed = false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) != 0) continue;
        if (::unlink(e.path().c_str()) != 0 && errno != ENOENT) {
            throw DataFileError(
                n, "a temporary file of an interrupted save cannot be removed: " + reason(errno));
        }
        removed = true;
    }
    return removed;
}

// Removes every temporary of the set that is left in the directory; true when one was.
bool removeTemporaries(const fs::path& dir, const std::string& setName) {
    return removeFilesNamed(dir, fileSetJournalName(setName) + ".");
}

// The journal is itself written through a temporary ("." + the journal's name + "." + six
// characters); a commit killed while writing it leaves that file, which names nothing and goes.
std::string journalTemporaryPrefix(const std::string& setName) {
    return "." + fileSetJournalName(setName) + ".";
}

bool removeJournalTemporaries(const fs::path& dir, const std::string& setName) {
    return removeFilesNamed(dir, journalTemporaryPrefix(setName));
}

// The recovery itself; the caller holds the directory lock.
void recoverLocked(const fs::path& dir, const std::string& name) {
    if (removeJournalTemporaries(dir, name)) syncDirectory(dir);
    const std::string journalName = fileSetJournalName(name);
    const fs::path journal = dir / journalName;
    std::optional<std::string> text =
        readFileBoundedIfPresent(journal, file_limit::kJournal, journalName);
    if (!text) {
        // Killed before the journal was written: the old files stand, the new ones go.
        if (removeTemporaries(dir, name)) syncDirectory(dir);
        return;
    }
    std::optional<Journal> parsed = parseJournal(*text);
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
        // temporary that is gone was renamed already.
        for (const JournalEntry& e : parsed->entries) {
            const fs::path temp = dir / fileSetTemporaryName(name, e.fileName);
            if (::rename(temp.c_str(), (dir / e.fileName).c_str()) != 0 && errno != ENOENT) {
                throw DataFileError(e.fileName,
                                    "an interrupted save cannot be finished: " + reason(errno));
            }
        }
        syncDirectory(dir);
    }
    removeTemporaries(dir, name);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        throw DataFileError(journalName,
                            "an interrupted save cannot be finished: " + reason(errno));
    }
    syncDirectory(dir);
}

// Nothing to recover is the usual case, and one a read-only directory must be able to pass
// without taking a lock or writing anything.
bool anythingToRecover(const fs::path& dir, const std::string& name) {
    const std::string journalName = fileSetJournalName(name);
    const std::string journalTemporary = journalTemporaryPrefix(name);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(journalName, 0) == 0 || n.rfind(journalTemporary, 0) == 0) return true;
    }
    return false;
}

}  // namespace

bool writeAllBytes(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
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

FileSet::FileSet(fs::path dir, std::string name) : dir_(std::move(dir)), name_(std::move(name)) {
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
    recoverLocked(dir_, name_);

    std::vector<fs::path> temps;
    auto giveUp = [&](const std::string& file, const std::string& what, int err) {
        for (const fs::path& t : temps) ::unlink(t.c_str());
        throw FileWriteError(file, what + reason(err));
    };
    std::string journal(kJournalHeader);
    for (const Member& m : members_) {
        const fs::path temp = dir_ / fileSetTemporaryName(name_, m.fileName);
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) giveUp(m.fileName, "cannot be written: ", errno);
        temps.push_back(temp);
        if (::fchmod(fd.get(), m.mode) != 0 || !writeAll(fd.get(), m.bytes) ||
            ::fsync(fd.get()) != 0 || fd.close() != 0) {
            int err = errno;
            fd.reset();
            giveUp(m.fileName, "cannot be written: ", err);
        }
        char line[64];
        std::snprintf(line, sizeof line, " %zu %016llx\n", m.bytes.size(),
                      static_cast<unsigned long long>(wordChecksum(m.bytes)));
        journal += m.fileName + line;
    }
    // The temporaries' names must be on disk before a journal says they are complete.
    if (!syncDirectory(dir_)) giveUp(members_.front().fileName, "cannot be written: ", errno);
    try {
        writeFileAtomic(dir_ / fileSetJournalName(name_), journal, 0600, fileSetJournalName(name_));
    } catch (const FileWriteError& e) {
        for (const fs::path& t : temps) ::unlink(t.c_str());
        throw;
    }
    // From here on the commit stands: a failure is finished by the next reader.
    for (const Member& m : members_) {
        const fs::path temp = dir_ / fileSetTemporaryName(name_, m.fileName);
        if (::rename(temp.c_str(), (dir_ / m.fileName).c_str()) != 0)
            throw FileWriteError(m.fileName, "cannot be replaced: " + reason(errno));
    }
    if (!syncDirectory(dir_)) throw FileWriteError(name_, "cannot be written: " + reason(errno));
    const fs::path journalPath = dir_ / fileSetJournalName(name_);
    if (::unlink(journalPath.c_str()) != 0)
        throw FileWriteError(fileSetJournalName(name_), "cannot be removed: " + reason(errno));
    syncDirectory(dir_);
}

void recoverFileSet(const fs::path& dir, const std::string& name) {
    const fs::path d = dir.empty() ? fs::path(".") : dir;
    if (!anythingToRecover(d, name)) return;
    DirectoryLock lock(d);
    recoverLocked(d, name);
}

FileSetReadLock::FileSetReadLock(const fs::path& dir, const std::string& name) {
    const fs::path d = dir.empty() ? fs::path(".") : dir;
    fd_ = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    try {
        if (anythingToRecover(d, name)) recoverLocked(d, name);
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
    if (anythingToRecover(d, name)) recoverLocked(d, name);
    for (const std::string& f : fileNames) out.push_back(readFileBoundedIfPresent(d / f, limit, f));
    return out;
}

}  // namespace dietrix
