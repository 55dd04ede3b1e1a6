#include "diet/data/stored_diet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/file_layer.h"

namespace dietrix::diet {

mode_t storedDietFileMode(const std::filesystem::path& dataDir) {
    return privateFileMode(dataDir);
}

std::string readStoredDietBytes(const std::filesystem::path& file, std::size_t limit) {
    return readFileBounded(file, limit, file.filename().string());
}

void writeStoredDietBytes(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    writeFileAtomic(file, bytes, mode, file.filename().string());
}

void makeStoredDietFolder(const std::filesystem::path& folder, mode_t fileMode) {
    const mode_t mode = fileMode | ((fileMode & 0444) >> 2);  // rw- gives rwx
    if (::mkdir(folder.c_str(), mode) == 0) {
        ::chmod(folder.c_str(), mode);
        // The new folder's name must be on disk with the first diet saved in it.
        const std::filesystem::path parent = folder.has_parent_path() ? folder.parent_path() : ".";
        const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        return;
    }
    if (errno == EEXIST && std::filesystem::is_directory(folder)) return;
    if (errno == EEXIST) throw FileWriteError(folder.filename().string(), "is not a folder");
    throw FileWriteError(folder.filename().string(),
                         std::string("cannot be created: ") + std::strerror(errno));
}

}  // namespace dietrix::diet
