#pragma once
// The advisory lock that keeps two counsellors from writing one data directory's client files at
// once. It is an flock on "trim.lock" in the data directory, which holds the holder's user name,
// host name and process id as three lines of text so that a second program can say who has it.
// The system releases the lock when its holder ends in any way, so a crash leaves no stale lock;
// the text left behind is only read while the lock is held.
#include <filesystem>
#include <optional>
#include <string>

#include "common/holder_lock.h"

namespace dietrix::fitness {

extern const char* const kLockFile;  // "trim.lock"

using dietrix::LockHolder;

class ClientFilesLock {
  public:
    // Tries once, without waiting. Taking it also removes the temporary files that a killed save
    // left behind, which no other writer can own while the lock is held.
    // When the lock file cannot be made (a directory without write
    // permission) no one can write the client files there, and the lock counts as taken.
    explicit ClientFilesLock(const std::filesystem::path& dir);

    bool taken() const { return lock_.taken(); }
    // Who holds the lock when it was not taken (empty texts when the holder has not yet said).
    const LockHolder& holder() const { return lock_.holder(); }

  private:
    HolderLock lock_;
};

// "The client files are in use by USER on HOST (process PID)." (at most 78 characters)
std::string inUseMessage(const LockHolder& holder);

}  // namespace dietrix::fitness
