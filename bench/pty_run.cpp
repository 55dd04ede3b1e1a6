#include "bench/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace dietrix::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The answer of a terminal that does not speak the kitty keyboard protocol: only the device
// attributes, which ends the program's wait for an answer to its keyboard protocol query.
const std::string kDeviceAttributesQuery = "\x1b[c";
const std::string kDeviceAttributesAnswer = "\x1b[?62;22c";

class Pty {
  public:
    Pty(const std::string& program, const std::vector<std::string>& args) {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::unsetenv("LC_CTYPE");
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            _exit(127);
        }
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }

    void send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }

    // Reads into `out` until nothing came for `quietMs` (or the program ended). Answers the
    // device attributes query when it comes.
    void readUntilQuiet(std::string& out, int quietMs) {
        auto last = Clock::now();
        while (true) {
            auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last);
            int wait = quietMs - static_cast<int>(idle.count());
            if (wait <= 0) return;
            pollfd p{master_, POLLIN, 0};
            int n = ::poll(&p, 1, wait);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) continue;
            char buf[65536];
            ssize_t got = ::read(master_, buf, sizeof buf);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (got <= 0) return;  // the program closed its side
            out.append(buf, static_cast<size_t>(got));
            seen_.append(buf, static_cast<size_t>(got));
            if (!answered_ && seen_.find(kDeviceAttributesQuery) != std::string::npos) {
                send(kDeviceAttributesAnswer);
                answered_ = true;
            }
            if (!answered_ && seen_.size() > 64) seen_.erase(0, seen_.size() - 64);
            last = Clock::now();
        }
    }

    bool ended() {
        if (reaped_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            status_ = status;
        }
        return reaped_;
    }
    int status() const { return status_; }

  private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    bool answered_ = false;
    std::string seen_;
};

}  // namespace

PtyRun runOnPty(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& keyBytes, int quietMs) {
    PtyRun run;
    Pty pty(program, args);
    // The start-up query waits for an answer for a while: wait long enough for the first screen.
    pty.readUntilQuiet(run.startup, std::max(quietMs, 500));
    for (const std::string& key : keyBytes) {
        if (pty.ended()) {
            run.endedEarly = true;
            break;
        }
        pty.send(key);
        run.keys.emplace_back();
        pty.readUntilQuiet(run.keys.back(), quietMs);
    }
    auto deadline = Clock::now() + std::chrono::seconds(3);
    while (!pty.ended() && Clock::now() < deadline) {
        std::string rest;
        pty.readUntilQuiet(rest, 50);
        if (!run.keys.empty()) run.keys.back() += rest;
    }
    run.exited = pty.ended();
    if (run.exited) run.exitStatus = pty.status();
    return run;
}

}  // namespace dietrix::bench
