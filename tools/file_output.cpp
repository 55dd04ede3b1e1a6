#include "tools/file_output.h"

#include "common/file_layer.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

// Food composition tables and their sources are the largest files the tool reads.
constexpr std::size_t kSourceLimit = std::size_t{1} << 30;

}  // namespace

void writeFileAtomically(const fs::path& path, const std::string& content) {
    writeFileAtomic(path, content, 0644, path.string());
}

std::string readFileBytes(const fs::path& path, const std::string& shownName) {
    return readFileBounded(path, kSourceLimit, shownName);
}

}  // namespace dietrix::tools
