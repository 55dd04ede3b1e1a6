#include "diet/data/stored_diet_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace dietrix::diet {

namespace {

std::runtime_error failure(const std::filesystem::path& file, const std::string& what, int err) {
    return std::runtime_error(file.filename().string() + ": " + what + ": " + std::strerror(err));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

mode_t storedDietFileMode(const std::filesystem::path& dataDir) {
    struct stat st {};
    if (::stat(dataDir.c_str(), &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
    return 0600;
}

std::string readStoredDietBytes(const std::filesystem::path& file, std::size_t limit) {
    const std::string name = file.filename().string();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw failure(file, "cannot be read", errno);
    if (S_ISDIR(st.st_mode)) throw std::runtime_error(name + ": is a directory");
    if (!S_ISREG(st.st_mode)) throw std::runtime_error(name + ": not a regular file");
    if (static_cast<std::size_t>(st.st_size) > limit) {
        throw std::runtime_error(name + ": larger than " + std::to_string(limit) + " bytes");
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw failure(file, "cannot be read", errno);
    std::string bytes;
    char buffer[8192];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            throw failure(file, "cannot be read", err);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > limit) {
            ::close(fd);
            throw std::runtime_error(name + ": larger than " + std::to_string(limit) + " bytes");
        }
    }
    ::close(fd);
    return bytes;
}

void writeStoredDietBytes(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    const std::filesystem::path folder = file.parent_path();
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw failure(file, "cannot be written", errno);
    auto giveUp = [&](const char* what) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(file, what, err);
    };
    if (::fchmod(fd, mode) != 0) throw giveUp("cannot be written");
    if (!writeAll(fd, bytes)) {
        if (errno == 0) errno = ENOSPC;
        throw giveUp("cannot be written");
    }
    if (::fsync(fd) != 0) throw giveUp("cannot be written");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw failure(file, "cannot be written", err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw failure(file, "cannot be written", err);
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void makeStoredDietFolder(const std::filesystem::path& folder, mode_t fileMode) {
    const mode_t mode = fileMode | ((fileMode & 0444) >> 2);  // rw- gives rwx
    if (::mkdir(folder.c_str(), mode) == 0) {
        ::chmod(folder.c_str(), mode);
        return;
    }
    if (errno == EEXIST) return;
    throw failure(folder, "cannot be created", errno);
}

}  // namespace dietrix::diet
