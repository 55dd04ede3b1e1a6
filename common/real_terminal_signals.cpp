#include "common/real_terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/file_layer.h"

namespace dietrix::terminal_signals {

namespace {

// Everything a handler touches is fixed-size and set with the signals blocked.
struct Buffer {
    char bytes[512];
    size_t size = 0;
    void set(const std::string& s) {
        size = s.size() < sizeof bytes ? s.size() : 0;
        std::memcpy(bytes, s.data(), size);
    }
};

struct State {
    termios cooked{}, raw{};
    Buffer leave, enter, show, hide;
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t cursorHidden = 0;
    volatile sig_atomic_t redraw = 0;
    int pipe[2] = {-1, -1};
    bool installed = false;
};
State state;

// Every signal that can be caught and whose default ends the process.
const int kFatal[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2,
                      SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
const int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
const int kOthers[] = {SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction previous[65];

void writeAll(const Buffer& b) {
    (void)writeAllBytes(STDOUT_FILENO, b.bytes, b.size);
}

void leaveTerminal() {
    if (!state.active) return;
    writeAll(state.leave);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.cooked);
}

void enterTerminal() {
    if (!state.active) return;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
    writeAll(state.enter);
    writeAll(state.cursorHidden ? state.hide : state.show);
}

void wake() {
    state.redraw = 1;
    if (state.pipe[1] >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t n = ::write(state.pipe[1], &c, 1);
    }
}

void onFatal(int sig) {
    int saved = errno;
    leaveTerminal();
    state.active = 0;
    // The previous disposition (normally the default) takes over once this handler returns.
    ::sigaction(sig, &previous[sig], nullptr);
    bool fault = false;
    for (int f : kFaults) fault = fault || f == sig;
    if (!fault) ::raise(sig);  // a fault recurs by itself when the instruction runs again
    errno = saved;
}

void onStop(int) {
    int saved = errno;
    leaveTerminal();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(SIGTSTP);  // stops here until continued
    ::sigaction(SIGTSTP, &ours, nullptr);
    enterTerminal();
    wake();
    errno = saved;
}

void onContinue(int) {
    int saved = errno;
    // After a stop that did not come through SIGTSTP the modes may have been changed behind
    // our back; the redraw repaints the screen.
    if (state.active) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.raw);
    wake();
    errno = saved;
}

void onResize(int) {
    int saved = errno;
    wake();
    errno = saved;
}

void handle(int sig, void (*fn)(int), bool keepIgnored = false) {
    // A fatal signal the suite was started with ignored (a hang-up under nohup) stays ignored.
    struct sigaction current {};
    if (keepIgnored && ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN &&
        !(current.sa_flags & SA_SIGINFO)) {
        previous[sig] = current;
        return;
    }
    struct sigaction sa {};
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, &previous[sig]);
}

class Blocked {
  public:
    Blocked() {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &old_);
    }
    ~Blocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

  private:
    sigset_t old_;
};

}  // namespace

void install() {
    if (state.installed) return;
    // A program that calls exit() skips the terminal's destructor; this still puts it back.
    static bool atExit = std::atexit(leaveTerminal) == 0;
    (void)atExit;
    if (::pipe2(state.pipe, O_CLOEXEC | O_NONBLOCK) != 0) state.pipe[0] = state.pipe[1] = -1;
    for (int sig : kFatal) handle(sig, onFatal, true);
    for (int sig : kFaults) handle(sig, onFatal);
    handle(SIGTSTP, onStop);
    handle(SIGCONT, onContinue);
    handle(SIGWINCH, onResize);
    state.installed = true;
}

void configure(const Restore& r, bool active) {
    Blocked b;
    state.cooked = r.cooked;
    state.raw = r.raw;
    state.leave.set(r.leave);
    state.enter.set(r.enter);
    state.show.set(r.showCursor);
    state.hide.set(r.hideCursor);
    state.active = active;
}

void setActive(bool active) {
    state.active = active;
}
void setCursorHidden(bool hidden) {
    state.cursorHidden = hidden;
}

void uninstall() {
    if (!state.installed) return;
    {
        Blocked b;
        state.active = 0;
        for (int sig : kFatal) ::sigaction(sig, &previous[sig], nullptr);
        for (int sig : kFaults) ::sigaction(sig, &previous[sig], nullptr);
        for (int sig : kOthers) ::sigaction(sig, &previous[sig], nullptr);
    }
    for (int& fd : state.pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    state.installed = false;
}

int wakeFd() {
    return state.pipe[0];
}

bool takeRedrawRequest() {
    char buf[64];
    if (state.pipe[0] >= 0) {
        while (::read(state.pipe[0], buf, sizeof buf) > 0) {
        }
    }
    bool r = state.redraw != 0;
    state.redraw = 0;
    return r;
}

}  // namespace dietrix::terminal_signals
