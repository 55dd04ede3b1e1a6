#pragma once
// One food data base editor at a time: an flock on "foods.lock" in the data directory, which holds
// the holder's user name, host name and process id as three lines so that a second editor can
// say who has it. The system releases the lock when its holder ends in any way.
#include <filesystem>
#include <string>

#include "common/holder_lock.h"

namespace dietrix::dbedit {

inline constexpr const char* kFoodsLockFile = "foods.lock";

using FoodsLockHolder = LockHolder;

class FoodsLock {
  public:
    // Tries once, without waiting. When the lock file cannot be made (a directory without write
    // permission) the lock is taken all the same: nothing can be written there, and the save says
    // so with the system's reason.
    explicit FoodsLock(const std::filesystem::path& dir);

    bool taken() const { return lock_.taken(); }
    const FoodsLockHolder& holder() const { return lock_.holder(); }

  private:
    HolderLock lock_;
};

// "The food data base is in use by USER on HOST (process PID)." (at most 78 characters)
std::string foodsInUseMessage(const FoodsLockHolder& holder);

}  // namespace dietrix::dbedit
