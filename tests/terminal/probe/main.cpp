// A small program on the real terminal for the terminal tests: it draws every character and
// every attribute, and shows each key it reads, so that a test driving it in tmux can check
// the glyphs, the colours, the cursor and the key decoding.
//
//   dietrix-terminal-probe [--mono] [--suspend-log FILE] [--log FILE]
//
// With --log every key line and every change of the Ctrl state is also written to FILE.
// Ctrl+Q ends it; Ctrl+W calls exit(3) with the terminal still open; Ctrl+X hands the terminal
// to "sh -c 'stty -a > FILE'" and takes it back.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "common/real_terminal.h"

namespace {

using namespace dietrix;

void drawPattern(Screen& s) {
    s.fill(' ', 7);
    s.printAt("terminal probe", 1, 1, 15);
    for (int c = 0; c < 256; ++c) s.putChar(static_cast<uint8_t>(c), 2 + c / 64, 1 + c % 64, 7);
    for (int a = 0; a < 256; ++a) s.putChar('X', 7 + a / 64, 1 + a % 64, static_cast<uint8_t>(a));
}

void runExternal(const std::string& log) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string cmd = "stty -a > '" + log + "'";
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    RealTerminalOptions options;
    std::string log = "/dev/null";
    std::FILE* keyLog = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mono") == 0) options.monochrome = true;
        if (std::strcmp(argv[i], "--suspend-log") == 0 && i + 1 < argc) log = argv[++i];
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) keyLog = std::fopen(argv[++i], "w");
    }
    auto note = [&](const std::string& line) {
        if (!keyLog) return;
        std::fprintf(keyLog, "%s\n", line.c_str());
        std::fflush(keyLog);
    };
    try {
        auto t = openRealTerminal(options);
        Screen s;
        drawPattern(s);
        int count = 0;
        bool held = false;
        auto status = [&](const std::string& last) {
            s.printAt(std::string(80, ' '), 12, 1, 7);
            s.printAt(std::string("held=") + (held ? "1" : "0"), 12, 1, 7);
            if (!last.empty()) {
                s.printAt(std::string(80, ' '), 14, 1, 7);
                s.printAt(last, 14, 1, 7);
            }
            // The cursor walks and blinks on and off with every key.
            s.cursorRow = 16;
            s.cursorCol = 1 + count % 10;
            s.cursorVisible = count % 2 == 0;
        };
        status("last: none count=0");
        t->present(s);
        // Asks for Ctrl first and then for a key, as the suite's Ctrl loops do.
        while (true) {
            bool now = t->ctrlHeld();
            if (now != held) {
                held = now;
                note(held ? "held=1" : "held=0");
                status("");
                t->present(s);
            }
            if (!t->keyWaiting()) continue;
            bool heldAtKey = t->ctrlHeld();
            Key k = t->readKey();
            ++count;
            if (k.isChar(17) && k.ctrl) {
                if (keyLog) std::fclose(keyLog);
                break;
            }
            if (k.isChar(23) && k.ctrl) std::exit(3);
            if (k.isChar(24) && k.ctrl) {
                t->suspend();
                runExternal(log);
                t->resume();
            }
            if (k.isChar('!')) t->beep();
            char line[81];
            std::snprintf(line, sizeof line, "last: code=%d scan=%d ctrl=%d held=%d count=%d",
                          k.code, k.scan, k.ctrl ? 1 : 0, heldAtKey ? 1 : 0, count);
            note(line);
            held = t->ctrlHeld();
            status(line);
            t->present(s);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dietrix-terminal-probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
