#include "fitness/data/client_lock.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "fitness/data/client_files.h"

namespace dietrix::fitness {

const char* const kLockFile = "trim.lock";

namespace {

// ".trim1.XXXXXX" and the like: the temporary file of a save that was killed before its rename.
void removeLeftTemporaries(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        for (const char* f : {"trim1", "trim2", "trim3"}) {
            const std::string prefix = std::string(".") + f + ".";
            if (n.size() == prefix.size() + 6 && n.rfind(prefix, 0) == 0) {
                std::filesystem::remove(e.path(), ec);
            }
        }
    }
}

}  // namespace

ClientFilesLock::ClientFilesLock(const std::filesystem::path& dir) : lock_(dir / kLockFile) {
    if (!lock_.holdsFile()) return;
    removeLeftTemporaries(dir);
    try {
        recoverFileSet(dir, kClientFileSet);
    } catch (const DataFileError&) {
        // the next read of the client files reports it
    }
}

std::string inUseMessage(const LockHolder& holder) {
    return dietrix::inUseMessage("The client files are", holder, 14);
}

}  // namespace dietrix::fitness
