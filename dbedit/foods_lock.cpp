#include "dbedit/foods_lock.h"

namespace dietrix::dbedit {

FoodsLock::FoodsLock(const std::filesystem::path& dir) : lock_(dir / kFoodsLockFile) {}

std::string foodsInUseMessage(const FoodsLockHolder& holder) {
    return inUseMessage("The food data base is", holder, 12);
}

}  // namespace dietrix::dbedit
