#include "tests/terminal/tmux.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dietrix::test {

namespace fs = std::filesystem;

RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        for (const auto& [k, v] : env) {
            if (v.empty()) {
                ::unsetenv(k.c_str());
            } else {
                ::setenv(k.c_str(), v.c_str(), 1);
            }
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    ::close(out[1]);
    RunResult r;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) r.out.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string shellQuote(const std::string& word) {
    std::string q = "'";
    for (char c : word) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

bool tmuxInstalled() {
    return runProgram({"tmux", "-V"}).status == 0;
}

std::string paneTerminalType() {
    for (const char* dir : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
        if (fs::exists(fs::path(dir) / "t" / "tmux-256color")) return "tmux-256color";
    }
    return "screen";
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

namespace {

// The tmux client itself runs in a UTF-8 locale so that captures come back as UTF-8, and
// outside any tmux session the tests may have been started from.
const std::map<std::string, std::string> kTmuxEnv = {
    {"LC_ALL", "C.UTF-8"}, {"LANG", "C.UTF-8"}, {"TMUX", ""}};

}  // namespace

TmuxPane::TmuxPane(const std::string& shellCommand, int width, int height) {
    static std::atomic<int> counter{0};
    socket_ = "dietrix-term-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    RunResult r = tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(width), "-y",
                        std::to_string(height), "/bin/sh -c " + shellQuote(shellCommand)});
    if (r.status != 0) throw std::runtime_error("tmux new-session failed");
    // A detached session keeps the size it was given, also when other clients come and go.
    tmux({"set-option", "-g", "window-size", "manual"});
}

TmuxPane::~TmuxPane() {
    tmux({"kill-server"});
}

RunResult TmuxPane::tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket_});
    return runProgram(args, kTmuxEnv);
}

void TmuxPane::sendKeys(const std::vector<std::string>& keys) {
    for (const auto& k : keys) tmux({"send-keys", "-t", "0", k});
}

void TmuxPane::resize(int width, int height) {
    tmux({"resize-window", "-t", "0", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::vector<std::string> TmuxPane::text() {
    std::vector<std::string> lines;
    std::istringstream in(tmux({"capture-pane", "-p", "-t", "0"}).out);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string TmuxPane::joined() {
    std::string all;
    for (const auto& l : text()) all += l + "\n";
    return all;
}

std::vector<std::vector<PaneCell>> TmuxPane::cells() {
    return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", "0"}).out);
}

std::string TmuxPane::format(const std::string& f) {
    std::string out = tmux({"display-message", "-p", "-t", "0", f}).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::pair<int, int> TmuxPane::cursor() {
    std::string s = format("#{cursor_y} #{cursor_x}");
    std::istringstream in(s);
    int y = -1, x = -1;
    in >> y >> x;
    return {y + 1, x + 1};
}

pid_t TmuxPane::child(const std::string& name) {
    std::string pane = format("#{pane_pid}");
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string comm = stat.substr(open + 1, close - open - 1);
        std::istringstream rest(stat.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (comm == name.substr(0, 15) && ppid == pane) return std::stoi(e.path().filename());
    }
    return 0;
}

std::vector<std::vector<PaneCell>> parseCapture(const std::string& capture) {
    std::vector<std::vector<PaneCell>> rows(1);
    PaneCell pen;
    size_t i = 0;
    while (i < capture.size()) {
        unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
            size_t end = capture.find_first_of("mABCDHJK", i + 2);
            if (end == std::string::npos) break;
            if (capture[end] == 'm') {
                std::vector<int> p;
                std::istringstream in(capture.substr(i + 2, end - i - 2));
                std::string n;
                while (std::getline(in, n, ';')) p.push_back(n.empty() ? 0 : std::stoi(n));
                if (p.empty()) p.push_back(0);
                for (size_t k = 0; k < p.size(); ++k) {
                    int v = p[k];
                    if (v == 0) {
                        pen = PaneCell{};
                    } else if (v == 1) {
                        pen.bold = true;
                    } else if (v == 5) {
                        pen.blink = true;
                    } else if (v == 7) {
                        pen.reverse = true;
                    } else if (v == 22) {
                        pen.bold = false;
                    } else if (v == 25) {
                        pen.blink = false;
                    } else if (v == 27) {
                        pen.reverse = false;
                    } else if (v >= 30 && v <= 37) {
                        pen.fg = v - 30;
                    } else if (v >= 90 && v <= 97) {
                        pen.fg = v - 90 + 8;
                    } else if (v == 39) {
                        pen.fg = -1;
                    } else if (v >= 40 && v <= 47) {
                        pen.bg = v - 40;
                    } else if (v >= 100 && v <= 107) {
                        pen.bg = v - 100 + 8;
                    } else if (v == 49) {
                        pen.bg = -1;
                    } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                        (v == 38 ? pen.fg : pen.bg) = p[k + 2];
                        k += 2;
                    }
                }
            }
            i = end + 1;
        } else {
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            PaneCell cell = pen;
            cell.text = capture.substr(i, len);
            rows.back().push_back(cell);
            i += len;
        }
    }
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace dietrix::test
