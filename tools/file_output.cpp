#include "tools/file_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/errors.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

void writeFileAtomically(const fs::path& path, const std::string& content) {
    const std::string shown = path.string();
    fs::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw DataFileError(shown, std::string("cannot be written: ") + std::strerror(errno));
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw DataFileError(shown, "writing failed (disk full?)");
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw DataFileError(shown, "cannot be replaced: " + ec.message());
    }
}

std::string readFileBytes(const fs::path& path, const std::string& shownName) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw DataFileError(shownName, "is a directory, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (!fs::exists(path, ec)) throw DataFileError(shownName, "file not found");
        throw DataFileError(shownName, std::string("cannot be read: ") + std::strerror(errno));
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw DataFileError(shownName, "read error");
    return buf.str();
}

}  // namespace dietrix::tools
