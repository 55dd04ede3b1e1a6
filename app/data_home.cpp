#include "app/data_home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "common/errors.h"

namespace dietrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfiguration = "nut$file.usr";

bool holdsConfiguration(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kConfiguration, ec);
}

std::string reason(int error) {
    return std::strerror(error);
}

// Makes `dir` and its missing parents, each 0700; directories already there are left as they are.
void makeDirectories(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            throw DataFileError(partial.string(), "cannot be made: " + reason(errno));
        }
        if (!fs::is_directory(partial, ec)) {
            throw DataFileError(partial.string(), "is not a directory");
        }
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Copies `from` to `to` (0600) unless `to` is already there: the bytes go to a temporary file in
// the same directory, which is then linked under the new name, so a reader never sees a partial
// file and a file that appeared meanwhile is kept.
void copyNewFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return;
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) throw DataFileError(from.string(), "cannot be read: " + reason(errno));
    std::string temp = (to.parent_path() / ".dietrix-copy-XXXXXX").string();
    FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) throw DataFileError(to.string(), "cannot be written: " + reason(errno));
    auto fail = [&](const fs::path& file, const std::string& what) {
        ::unlink(temp.c_str());
        throw DataFileError(file.string(), what + reason(errno));
    };
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(from, "cannot be read: ");
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out.get(), buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) fail(to, "cannot be written: ");
            done += w;
        }
    }
    if (::fsync(out.get()) != 0) fail(to, "cannot be written: ");
    if (::close(out.release()) != 0) fail(to, "cannot be written: ");
    if (::link(temp.c_str(), to.c_str()) != 0 && errno != EEXIST) fail(to, "cannot be written: ");
    ::unlink(temp.c_str());
}

// Copies the regular files and folders of `from` into `to` that `to` does not hold yet; names
// beginning with "." (the build's stamp, temporary files) are left out. At the top level
// nut$file.usr comes last: its presence marks a complete data directory.
void copyMissing(const fs::path& from, const fs::path& to, bool topLevel) {
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        if (e.path().filename().string().starts_with(".")) continue;
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        bool lastA = topLevel && a.path().filename() == kConfiguration;
        bool lastB = topLevel && b.path().filename() == kConfiguration;
        if (lastA != lastB) return lastB;
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& e : entries) {
        fs::path target = to / e.path().filename();
        std::error_code ec;
        if (e.is_directory(ec)) {
            if (::mkdir(target.c_str(), 0700) != 0 && errno != EEXIST) {
                throw DataFileError(target.string(), "cannot be made: " + reason(errno));
            }
            copyMissing(e.path(), target, false);
        } else if (e.is_regular_file(ec)) {
            copyNewFile(e.path(), target);
        }
    }
}

std::optional<std::string> variable(const char* name) {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
}

}  // namespace

DataHomeEnvironment processDataHomeEnvironment() {
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path userDataDirectory(const DataHomeEnvironment& env) {
    if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) {
        return fs::path(*env.xdgDataHome) / "dietrix";
    }
    if (env.home && fs::path(*env.home).is_absolute()) {
        return fs::path(*env.home) / ".local" / "share" / "dietrix";
    }
    throw DataFileError("$HOME",
                        "not set, and $XDG_DATA_HOME names no absolute directory; "
                        "give a data directory with --data DIR");
}

std::optional<fs::path> shippedDataDirectory(const fs::path& programDir) {
    if (programDir.empty()) return std::nullopt;
    for (const fs::path& candidate :
         {programDir / ".." / "share" / "dietrix", programDir / "demo"}) {
        if (holdsConfiguration(candidate)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

DataDirectoryChoice chooseDataDirectory(const fs::path& currentDir, const fs::path& programDir,
                                        const DataHomeEnvironment& env) {
    if (holdsConfiguration(currentDir)) return {currentDir, std::nullopt};
    fs::path dir = userDataDirectory(env);
    if (holdsConfiguration(dir)) return {dir, std::nullopt};
    std::optional<fs::path> shipped = shippedDataDirectory(programDir);
    if (!shipped) {
        std::string where =
            programDir.empty()
                ? std::string("the executable's folder is unknown")
                : "looked in " +
                      (programDir / ".." / "share" / "dietrix").lexically_normal().string() +
                      " and " + (programDir / "demo").string();
        throw DataFileError(dir.string(),
                            "has no data, and there is no shipped data to make it "
                            "from (" +
                                where + "); give a data directory with --data DIR");
    }
    makeDirectories(dir);
    try {
        copyMissing(*shipped, dir, true);
    } catch (const fs::filesystem_error& e) {
        throw DataFileError(e.path1().string(), "cannot be copied: " + e.code().message());
    }
    return {dir, shipped};
}

}  // namespace dietrix
