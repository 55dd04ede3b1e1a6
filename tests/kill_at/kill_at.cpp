// Loaded into the suite by the kill test (LD_PRELOAD): counts the steps of a file save (fchmod,
// sync_file_range, fsync, fdatasync, pwrite, ftruncate, fallocate, rename, unlink) and ends the process with SIGKILL just before step
// DIETRIX_KILL_AT. With DIETRIX_KILL_STEPS set, the number of steps the run made is written there
// at its end.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

long killAt = 0;
long steps = 0;

void step() {
    ++steps;
    if (killAt > 0 && steps == killAt) ::kill(::getpid(), SIGKILL);
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void start() {
    if (const char* s = std::getenv("DIETRIX_KILL_AT")) killAt = std::atol(s);
}

__attribute__((destructor)) void end() {
    const char* file = std::getenv("DIETRIX_KILL_STEPS");
    if (file == nullptr) return;
    int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::dprintf(fd, "%ld\n", steps);
    ::close(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    step();
    static auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    step();
    static auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    step();
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, bytes, count, offset);
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
    step();
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
    step();
    static auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
    return real(fd, mode, offset, length);
}

extern "C" int sync_file_range(int fd, off_t offset, off_t count, unsigned int flags) {
    step();
    static auto real = next<int (*)(int, off_t, off_t, unsigned int)>("sync_file_range");
    return real(fd, offset, count, flags);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    step();
    static auto real = next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    step();
    static auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    step();
    static auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}
