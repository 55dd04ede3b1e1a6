#include "common/holder_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace dietrix {

namespace {

std::string userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "uid " + std::to_string(::geteuid());
}

std::string hostName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "this machine";
    return buf;
}

LockHolder readHolder(int fd) {
    std::string text;
    char buf[512];
    ssize_t n;
    off_t at = 0;
    while ((n = ::pread(fd, buf, sizeof buf, at)) > 0 && text.size() < 4096) {
        text.append(buf, static_cast<size_t>(n));
        at += n;
    }
    LockHolder h;
    std::istringstream in(text);
    std::string pid;
    std::getline(in, h.user);
    std::getline(in, h.host);
    std::getline(in, pid);
    h.pid = std::strtol(pid.c_str(), nullptr, 10);
    return h;
}

// Keeps a name from the file printable and short enough for the message line.
std::string shown(const std::string& s, size_t width) {
    std::string out;
    for (char c : s) {
        if (out.size() == width) break;
        out += (static_cast<unsigned char>(c) < 32 || c == 127) ? '?' : c;
    }
    return out;
}

}  // namespace

HolderLock::HolderLock(const std::filesystem::path& lockFile) {
    const std::string path = lockFile.string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        taken_ = true;  // nothing can be written here, by anyone
        return;
    }
    int r;
    do {
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        holder_ = readHolder(fd_);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    taken_ = true;
    const std::string text =
        userName() + "\n" + hostName() + "\n" + std::to_string(::getpid()) + "\n";
    // The text is only for the message of a second program; failing to write it changes nothing.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] ssize_t w = ::pwrite(fd_, text.data(), text.size(), 0);
    }
}

HolderLock::~HolderLock() {
    if (fd_ < 0) return;
    // A read-only lock file keeps its text; the lock itself goes with the descriptor.
    [[maybe_unused]] int r = ::ftruncate(fd_, 0);
    ::close(fd_);
}

std::string inUseMessage(const std::string& subject, const LockHolder& holder,
                         std::size_t hostWidth) {
    if (holder.user.empty() && holder.host.empty() && holder.pid == 0)
        return subject + " in use by another counsellor.";
    std::string host = holder.host.substr(0, holder.host.find('.'));
    std::string m =
        subject + " in use by " + shown(holder.user, 10) + " on " + shown(host, hostWidth);
    if (holder.pid > 0) m += " (process " + std::to_string(holder.pid % 10000000) + ")";
    return m + ".";
}

}  // namespace dietrix
