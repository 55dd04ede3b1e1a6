#include "fitness/data/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/errors.h"

namespace dietrix::fitness {

namespace fs = std::filesystem;

std::optional<std::string> readRecordFile(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (!fs::exists(dir / name, ec)) return std::nullopt;
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) throw DataFileError(name, std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw DataFileError(name, "read error");
    return buf.str();
}

std::optional<std::string> recordAt(const std::string& content, int number, int length) {
    if (number < 1) return std::nullopt;
    size_t start = static_cast<size_t>(number - 1) * length;
    if (start + length > content.size()) return std::nullopt;
    return content.substr(start, length);
}

int recordCount(const std::string& content, int length) {
    return static_cast<int>(content.size() / length);
}

void replaceFile(const fs::path& dir, const std::string& name, const std::string& content) {
    std::string pattern = (dir / ("." + name + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw DataFileError(name, std::string("cannot be written: ") + std::strerror(errno));
    }
    auto fail = [&](const char* what) {
        int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        throw DataFileError(name, std::string(what) + std::strerror(err));
    };
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot be written: ");
        }
        done += static_cast<size_t>(n);
    }
    // The new file takes ordinary permissions, as a file the program created itself would.
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0) fail("cannot be written: ");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        throw DataFileError(name, std::string("cannot be written: ") + std::strerror(err));
    }
    if (::rename(pattern.c_str(), (dir / name).c_str()) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        throw DataFileError(name, std::string("cannot be replaced: ") + std::strerror(err));
    }
}

void writeRecord(const fs::path& dir, const std::string& name, int number, int length,
                 const std::string& bytes) {
    std::string content = readRecordFile(dir, name).value_or(std::string());
    size_t start = static_cast<size_t>(number - 1) * length;
    if (content.size() < start + length) content.resize(start + length, ' ');
    std::string record = bytes.substr(0, length);
    record.resize(length, ' ');
    content.replace(start, length, record);
    replaceFile(dir, name, content);
}

}  // namespace dietrix::fitness
