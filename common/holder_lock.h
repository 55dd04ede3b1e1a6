#pragma once
// An advisory lock that keeps two counsellors from writing the same files of one data directory
// at once: an flock on a lock file that holds the holder's user name, host name and process id as
// three lines of text, so that a second program can say who has it. The system releases the lock
// when its holder ends in any way, so a crash leaves no stale lock; the text left behind is only
// read while the lock is held.
#include <cstddef>
#include <filesystem>
#include <string>

namespace dietrix {

struct LockHolder {
    std::string user;
    std::string host;
    long pid = 0;
};

class HolderLock {
  public:
    // Tries once, without waiting. When the lock file cannot be made (a directory without write
    // permission) no one can write there, and the lock counts as taken.
    explicit HolderLock(const std::filesystem::path& lockFile);
    ~HolderLock();
    HolderLock(const HolderLock&) = delete;
    HolderLock& operator=(const HolderLock&) = delete;

    bool taken() const { return taken_; }
    // Taken with the lock file held (not merely because no lock file can be made there).
    bool holdsFile() const { return fd_ >= 0; }
    // Who holds the lock when it was not taken (empty texts when the holder has not yet said).
    const LockHolder& holder() const { return holder_; }

  private:
    int fd_ = -1;
    bool taken_ = false;
    LockHolder holder_;
};

// "SUBJECT in use by USER on HOST (process PID).", with `subject` such as "The client files are";
// the user name is cut to 10 characters and the short host name to `hostWidth`, so that the line
// fits the prompt line.
std::string inUseMessage(const std::string& subject, const LockHolder& holder,
                         std::size_t hostWidth);

}  // namespace dietrix
