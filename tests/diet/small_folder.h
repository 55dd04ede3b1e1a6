#pragma once
// A folder that a test can make read-only or full: on a small file system of its own when the
// tests run as root (a read-only mode does not stop root), else by its mode (full: not possible).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dietrix::diet::testing {

class SmallFolder {
  public:
    explicit SmallFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ =
            ::geteuid() == 0 &&
            std::system(("mount -t tmpfs -o size=64k tmpfs '" + folder_.string() + "' 2>/dev/null")
                            .c_str()) == 0;
    }
    ~SmallFolder() {
        if (mounted_) std::system(("umount '" + folder_.string() + "'").c_str());
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const {
        if (mounted_) {
            return std::system(("mount -o remount,ro '" + folder_.string() + "'").c_str()) == 0;
        }
        ::chmod(folder_.c_str(), 0500);
        return ::access(folder_.c_str(), W_OK) != 0;
    }
    bool fill() const {
        if (!mounted_) return false;
        std::ofstream out(folder_ / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        return true;
    }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace dietrix::diet::testing
