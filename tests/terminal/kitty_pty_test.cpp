// The kitty keyboard protocol end to end: the test plays the terminal on a pseudo-terminal,
// answers (or does not answer) the start-up query, sends key events, and reads what the probe
// program decoded from its key log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace dietrix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kProbe = std::string(DIETRIX_BUILD_DIR) + "/tests/dietrix-terminal-probe";

// The probe on a pseudo-terminal whose other end is this object.
class PtyProbe {
  public:
    PtyProbe() {
        log_ = fs::temp_directory_path() /
               ("dietrix-kitty-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove(log_);
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::execl(kProbe.c_str(), kProbe.c_str(), "--log", log_.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~PtyProbe() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        fs::remove(log_);
    }

    void send(const std::string& bytes) {
        [[maybe_unused]] ssize_t n = ::write(master_, bytes.data(), bytes.size());
    }
    // Everything the probe wrote to its terminal so far.
    const std::string& output() const { return out_; }
    bool waitOutput(const std::string& text, std::chrono::milliseconds timeout = 3000ms) {
        return until([&] { return out_.find(text) != std::string::npos; }, timeout);
    }
    std::string log() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool waitLog(const std::string& line, std::chrono::milliseconds timeout = 3000ms) {
        return until([&] { return log().find(line + "\n") != std::string::npos; }, timeout);
    }
    // Waits for the probe to end; its wait status.
    int wait() {
        int status = -1;
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            drain(20);
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                drain(0);
                return status;
            }
        }
        return -1;
    }
    pid_t pid() const { return pid_; }

  private:
    // Keeps reading the probe's output (so that it never blocks on a full terminal) until done.
    template <typename F>
    bool until(F done, std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            drain(10);
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
        }
    }
    void drain(int waitMs) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) out_.append(buf, static_cast<size_t>(n));
    }

    static inline int counter_ = 0;
    fs::path log_;
    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string out_;
};

const char* kQuery = "\x1b[?u\x1b[c";
const char* kPush = "\x1b[>31u";
const char* kPop = "\x1b[<u";

TEST(KittyProtocol, EnabledWhenTheTerminalAnswersAndCtrlIsSeenWhileHeld) {
    PtyProbe p;
    ASSERT_TRUE(p.waitOutput(kQuery));
    p.send("\x1b[?0u\x1b[?62;22c");
    ASSERT_TRUE(p.waitOutput(kPush));
    p.send("\x1b[57442;5u");  // left Ctrl down, no key yet
    EXPECT_TRUE(p.waitLog("held=1")) << p.log();
    p.send("\x1b[98;5u");  // Ctrl+B
    EXPECT_TRUE(p.waitLog("last: code=2 scan=0 ctrl=1 held=1 count=1")) << p.log();
    p.send("\x1b[98;5:3u\x1b[57442;1:3u");  // b and Ctrl released
    EXPECT_TRUE(p.waitLog("held=0")) << p.log();
    p.send("\x1b[27u\x1b[27;5u\x1b[13u\x1b[97;2;65u\x1b[1;5A\x1b[21~");
    EXPECT_TRUE(p.waitLog("last: code=27 scan=0 ctrl=0 held=0 count=2")) << p.log();
    EXPECT_TRUE(p.waitLog("last: code=27 scan=0 ctrl=1 held=1 count=3")) << p.log();
    EXPECT_TRUE(p.waitLog("last: code=13 scan=0 ctrl=0 held=0 count=4")) << p.log();
    EXPECT_TRUE(p.waitLog("last: code=65 scan=0 ctrl=0 held=0 count=5")) << p.log();
    EXPECT_TRUE(p.waitLog("last: code=0 scan=72 ctrl=1 held=1 count=6")) << p.log();
    EXPECT_TRUE(p.waitLog("last: code=0 scan=68 ctrl=0 held=0 count=7")) << p.log();
    p.send("\x1b[113;5u");  // Ctrl+Q ends the probe
    int status = p.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The protocol is popped while the alternate screen is still on.
    size_t pop = p.output().rfind(kPop), leave = p.output().rfind("\x1b[?1049l");
    ASSERT_NE(pop, std::string::npos);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_LT(pop, leave);
}

TEST(KittyProtocol, PoppedWhenASignalEndsTheProgram) {
    PtyProbe p;
    ASSERT_TRUE(p.waitOutput(kQuery));
    p.send("\x1b[?0u\x1b[?62;22c");
    ASSERT_TRUE(p.waitOutput(kPush));
    ASSERT_TRUE(p.waitOutput("terminal probe"));
    ::kill(p.pid(), SIGTERM);
    int status = p.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    size_t push = p.output().find(kPush);
    EXPECT_NE(p.output().find(kPop, push), std::string::npos);
    EXPECT_NE(p.output().find("\x1b[?1049l", push), std::string::npos);
}

TEST(KittyProtocol, LeftOffWhereTheTerminalDoesNotKnowIt) {
    struct Case {
        const char* name;
        const char* answer;  // nullptr: no answer at all
    };
    for (Case c :
         {Case{"device attributes only", "\x1b[?62;22c"}, Case{"silent terminal", nullptr}}) {
        SCOPED_TRACE(c.name);
        PtyProbe p;
        ASSERT_TRUE(p.waitOutput(kQuery));
        if (c.answer) p.send(c.answer);
        ASSERT_TRUE(p.waitOutput("terminal probe"));
        p.send("\x02");  // Ctrl+B as a plain terminal sends it
        EXPECT_TRUE(p.waitLog("last: code=2 scan=0 ctrl=1 held=1 count=1")) << p.log();
        p.send("\x11");
        p.wait();
        EXPECT_EQ(p.output().find("\x1b[>"), std::string::npos);
        EXPECT_EQ(p.output().find(kPop), std::string::npos);
    }
}

}  // namespace
}  // namespace dietrix::test
