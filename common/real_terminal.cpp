#include "common/real_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#define NCURSES_NOMACROS
#include <curses.h>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/real_terminal_caps.h"
#include "common/real_terminal_cells.h"
#include "common/real_terminal_output.h"
#include "common/real_terminal_signals.h"
#include "common/terminal_input.h"

namespace dietrix {

namespace {

namespace sig = terminal_signals;
using Clock = std::chrono::steady_clock;

// A lone ESC byte is the Esc key once this long has passed without the rest of a sequence;
// ESCDELAY (milliseconds, as curses reads it) sets a longer wait for slow connections.
constexpr auto kEscWait = std::chrono::milliseconds(25);

std::chrono::milliseconds escWait() {
    const char* e = std::getenv("ESCDELAY");
    if (e == nullptr || *e == '\0') return kEscWait;
    char* end = nullptr;
    long ms = std::strtol(e, &end, 10);
    if (*end != '\0' || ms < 1 || ms > 5000) return kEscWait;
    return std::chrono::milliseconds(ms);
}
constexpr int kPollWaitMs = 10;
constexpr int kQueryWaitMs = 300;

// Kitty keyboard protocol: disambiguate (1), report press/repeat/release (2), alternate keys
// (4), every key as an escape code (8, so that the Ctrl key itself is reported), text (16).
const char* kKittyPush = "\x1b[>31u";
const char* kKittyPop = "\x1b[<u";
const char* kKittyQuery = "\x1b[?u\x1b[c";  // the device attributes answer ends the wait
const char* kFocusOn = "\x1b[?1004h";
const char* kFocusOff = "\x1b[?1004l";
const char* kCancel = "\x18";  // ends an escape sequence that a signal may have cut in half

bool openTerminal = false;
// The last terminal's curses screen. It is freed only when the next one opens: curses keeps
// caches that delscreen does not free, so freeing it at the end would lose them unreachably.
SCREEN* lastScreen = nullptr;

void writeRaw(const std::string& s) {
    // A terminal that has gone away shows up as a hang-up on the next read.
    (void)writeAllBytes(STDOUT_FILENO, s.data(), s.size());
}

class RealTerminal : public Terminal {
  public:
    explicit RealTerminal(const RealTerminalOptions& options);
    ~RealTerminal() override;

    void present(const Screen& screen) override;
    Key readKey() override;
    bool keyWaiting() override;
    bool ctrlHeld() override;
    void beep() override { ::beep(); }
    void suspend() override;
    void resume() override;

  private:
    void queryKeyboardProtocol();
    void configureSignals();
    std::string enterSequence() const;
    // Waits up to timeoutMs (-1: until something happens) for input or a signal and takes it in.
    void pump(int timeoutMs);
    void readInput();
    void redrawAfterSignal();
    bool fits() const { return LINES >= kRows && COLS >= kCols; }
    void draw(bool full);
    void drawOwn(bool full);
    void setUpOutput();
    // Before curses writes: the terminal as curses believes it stands.
    void handBackToCurses();
    void drawSizeMessage();
    void setCursor(bool visible);
    void hangUp();

    SCREEN* screen_ = nullptr;
    KeyboardInput input_;
    bool utf8_ = false;
    bool monochrome_ = false;
    ColourDepth depth_ = ColourDepth::Mono;
    bool colours_ = false;
    std::bitset<128> pairReady_;
    bool kitty_ = false;
    bool suspended_ = false;
    Screen model_;
    bool haveScreen_ = false;
    Screen shown_;  // what stdscr holds; valid when shownValid_
    bool shownValid_ = false;
    int cursorState_ = -1;  // as last set with curs_set
    // The output stage draws the screens where it can drive the terminal, curses elsewhere.
    std::optional<ScreenOutput> output_;
    bool cursesBelief_ = true;     // the terminal stands as curses believes it does
    bool freshlyCleared_ = false;  // as curses cleared it at the start, nothing drawn since
    std::chrono::milliseconds escWait_ = escWait();
    Clock::time_point pendingSince_{};
    termios cooked_{};
};

RealTerminal::RealTerminal(const RealTerminalOptions& options) : monochrome_(options.monochrome) {
    // A terminal that cannot place the cursor would show the screens run together.
    if (std::string problem = terminalTypeProblem(); !problem.empty()) throw StartError(problem);
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw StartError(
            "standard input and output must be a terminal (use --keys for a run without one)");
    }
    if (openTerminal) throw StartError("the terminal is already in use");
    // Only the character type follows the user's locale: numbers keep the decimal point.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    input_ = KeyboardInput(utf8_);
    ::tcgetattr(STDIN_FILENO, &cooked_);

    if (lastScreen != nullptr) {
        ::delscreen(lastScreen);
        lastScreen = nullptr;
    }
    sig::install();  // before curses, which then leaves SIGTSTP and SIGWINCH to us
    screen_ = ::newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        sig::uninstall();
        const char* term = std::getenv("TERM");
        throw StartError(std::string("cannot use the terminal type \"") + (term ? term : "") +
                         "\" (set TERM to the terminal's type)");
    }
    openTerminal = true;
    ::set_term(screen_);
    ::raw();
    ::noecho();
    ::nonl();
    ::typeahead(-1);  // curses must not read the input we parse ourselves
    ::intrflush(stdscr, FALSE);
    ::leaveok(stdscr, FALSE);
    ::scrollok(stdscr, FALSE);
    if (::has_colors() && ::start_color() == OK) {
        colours_ = true;
        ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);  // pair 0; see pairNumber
        if (monochrome_) {
            depth_ = ColourDepth::Mono;
        } else if (COLORS >= 16 && COLOR_PAIRS >= 128) {
            depth_ = ColourDepth::Sixteen;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            depth_ = ColourDepth::Eight;
        }
    }
    setCursor(false);
    ::erase();
    ::refresh();
    setUpOutput();

    configureSignals();
    queryKeyboardProtocol();
    if (kitty_) {
        writeRaw(std::string(kKittyPush) + kFocusOn);
        input_.kittyMode(true);
    }
    configureSignals();
}

RealTerminal::~RealTerminal() {
    if (!suspended_) {
        handBackToCurses();
        if (kitty_) writeRaw(std::string(kKittyPop) + kFocusOff);
        setCursor(true);
        ::endwin();
    }
    sig::uninstall();
    lastScreen = screen_;
    openTerminal = false;
}

void RealTerminal::setUpOutput() {
    OutputSettings settings;
    settings.colours = colours_;
    settings.depth = depth_;
    settings.utf8 = utf8_;
    termios modes{};
    if (::tcgetattr(STDOUT_FILENO, &modes) == 0 && (modes.c_oflag & OPOST)) {
        settings.lineFeedReturns = (modes.c_oflag & (ONLCR | ONLRET)) != 0;
        settings.returnTranslated = (modes.c_oflag & OCRNL) != 0;
    }
    settings.rows = LINES;
    settings.cols = COLS;
    OutputControls controls = terminalOutputControls();
    if (!outputCanDrive(controls, settings)) return;
    output_.emplace(std::move(controls), settings);
    output_->assumeCleared();  // curses has just cleared it
    freshlyCleared_ = true;
}

void RealTerminal::handBackToCurses() {
    if (!output_ || cursesBelief_) return;
    writeRaw(output_->handBack(::getcury(curscr), ::getcurx(curscr)));
    ::clearok(curscr, TRUE);  // what it shows is not what curses last drew
    cursesBelief_ = true;
}

void RealTerminal::configureSignals() {
    sig::Restore r;
    r.cooked = cooked_;
    ::tcgetattr(STDIN_FILENO, &r.raw);
    std::string leave = kCancel;
    if (kitty_) leave += std::string(kKittyPop) + kFocusOff;
    leave += terminalCapability("sgr0") + terminalCapability("cnorm") + terminalCapability("rmcup");
    r.leave = leave;
    r.enter = enterSequence();
    r.showCursor = terminalCapability("cnorm");
    r.hideCursor = terminalCapability("civis");
    sig::configure(r, true);
}

std::string RealTerminal::enterSequence() const {
    std::string s = terminalCapability("smcup");
    if (kitty_) s += std::string(kKittyPush) + kFocusOn;
    return s;
}

void RealTerminal::queryKeyboardProtocol() {
    writeRaw(kKittyQuery);
    auto until = Clock::now() + std::chrono::milliseconds(kQueryWaitMs);
    while (!input_.deviceAttributesAnswered()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        readInput();
    }
    kitty_ = input_.kittyAnswered();
}

void RealTerminal::setCursor(bool visible) {
    int want = visible ? 1 : 0;
    sig::setCursorHidden(!visible);
    if (cursorState_ == want) return;
    ::curs_set(want);
    cursorState_ = want;
}

void RealTerminal::present(const Screen& screen) {
    model_ = screen;
    haveScreen_ = true;
    if (suspended_) return;
    if (fits()) {
        draw(false);
    } else {
        drawSizeMessage();
    }
}

void RealTerminal::draw(bool full) {
    if (!shownValid_) full = true;
    const Screen& s = model_;
    if (!full && s.mem == shown_.mem && s.cursorVisible == shown_.cursorVisible &&
        (!s.cursorVisible ||
         (s.cursorRow == shown_.cursorRow && s.cursorCol == shown_.cursorCol))) {
        return;  // a polling loop presents the same screen over and over
    }
    if (output_) {
        drawOwn(full);
        return;
    }
    if (full) ::erase();
    for (int r = 1; r <= kRows; ++r) {
        int first = -1, last = -1;
        for (int c = 1; c <= kCols; ++c) {
            int o = Screen::offset(r, c);
            bool same = s.mem[o] == shown_.mem[o] && s.mem[o + 1] == shown_.mem[o + 1];
            if (full || !same) {
                if (first < 0) first = c;
                last = c;
            }
        }
        if (first < 0) continue;
        cchar_t cells[kCols];
        for (int c = first; c <= last; ++c) {
            uint8_t attr = s.attrAt(r, c);
            CellLook look = cellLook(attr, depth_);
            short pair = colours_ ? pairNumber(look, depth_) : 0;
            if (pair != 0 && !pairReady_[pair]) {
                ::init_pair(pair, look.fg, look.bg);
                pairReady_[pair] = true;
            }
            attr_t a = A_NORMAL;
            if (look.bold) a |= A_BOLD;
            if (look.blink) a |= A_BLINK;
            if (look.reverse) a |= A_REVERSE;
            wchar_t text[2] = {static_cast<wchar_t>(cellGlyph(s.charAt(r, c), utf8_)), 0};
            ::setcchar(&cells[c - first], text, a, pair, nullptr);
        }
        ::mvwadd_wchnstr(stdscr, r - 1, first - 1, cells, last - first + 1);
    }
    shown_ = s;
    shownValid_ = true;
    if (s.cursorVisible) {
        int row = std::min(std::max(s.cursorRow, 1), kRows);
        int col = std::min(std::max(s.cursorCol, 1), kCols);
        ::wmove(stdscr, row - 1, col - 1);
    }
    setCursor(s.cursorVisible);
    if (full) ::clearok(curscr, TRUE);
    ::wrefresh(stdscr);
}

void RealTerminal::drawOwn(bool full) {
    const Screen& s = model_;
    // The first screen needs no clear of its own: curses has just cleared the terminal.
    if (full && !freshlyCleared_) output_->forget();
    freshlyCleared_ = false;
    // Hidden before the cells are drawn, shown once the cursor stands at its place.
    if (!s.cursorVisible) setCursor(false);
    writeRaw(output_->update(s));
    cursesBelief_ = false;
    shown_ = s;
    shownValid_ = true;
    if (s.cursorVisible) setCursor(true);
}

void RealTerminal::drawSizeMessage() {
    shownValid_ = false;
    freshlyCleared_ = false;
    handBackToCurses();
    ::erase();
    const std::string lines[] = {
        "Please make the terminal at least 80 x 25",
        "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now)"};
    int top = std::max(0, LINES / 2 - 1);
    for (int i = 0; i < 2 && top + i < LINES; ++i) {
        int len = static_cast<int>(lines[i].size());
        int col = std::max(0, (COLS - len) / 2);
        ::mvwaddnstr(stdscr, top + i, col, lines[i].c_str(), std::min(len, COLS - col));
    }
    setCursor(false);
    ::wrefresh(stdscr);
}

void RealTerminal::redrawAfterSignal() {
    if (suspended_) return;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS)) {
        ::resizeterm(ws.ws_row, ws.ws_col);
    }
    if (output_) output_->setSize(LINES, COLS);
    // The terminal's contents are unknown now: repaint every cell.
    shownValid_ = false;
    freshlyCleared_ = false;
    if (output_) cursesBelief_ = false;  // a stop may have reset its colours
    int state = cursorState_;
    cursorState_ = -1;  // the handler may have changed it behind curses' back
    if (state >= 0) setCursor(state == 1);
    ::clearok(curscr, TRUE);
    if (!fits()) {
        drawSizeMessage();
    } else if (haveScreen_) {
        draw(true);
    } else {
        handBackToCurses();
        ::erase();
        ::wrefresh(stdscr);
    }
}

void RealTerminal::hangUp() {
    // The terminal is gone: end the way a hang-up signal ends the suite.
    ::raise(SIGHUP);
    throw StartError("the terminal was closed");
}

void RealTerminal::readInput() {
    char buf[256];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) hangUp();
    input_.feed(std::string_view(buf, static_cast<size_t>(n)));
    if (input_.incomplete()) pendingSince_ = Clock::now();
}

void RealTerminal::pump(int timeoutMs) {
    auto start = Clock::now();
    while (true) {
        int wait = timeoutMs;
        if (input_.incomplete()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                pendingSince_ + escWait_ - Clock::now());
            int l = static_cast<int>(std::max<int64_t>(0, left.count() + 1));
            wait = wait < 0 ? l : std::min(wait, l);
        }
        pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {sig::wakeFd(), POLLIN, 0}};
        int n = ::poll(p, p[1].fd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno != EINTR) hangUp();
        if (sig::takeRedrawRequest()) redrawAfterSignal();
        if (n > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
        if (input_.incomplete() && Clock::now() - pendingSince_ >= escWait_) input_.flush();
        if (!fits()) input_.dropKeys();  // nothing is typed blind
        if (input_.keyWaiting()) return;
        if (timeoutMs >= 0) {
            auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (spent.count() >= timeoutMs) return;
        }
    }
}

Key RealTerminal::readKey() {
    while (!input_.keyWaiting()) pump(-1);
    return input_.pop();
}

bool RealTerminal::keyWaiting() {
    if (input_.keyWaiting()) return true;
    pump(kPollWaitMs);
    // A held Ctrl shows before its key does. A chord that has just come in is first told by
    // ctrlHeld(), so that a loop that asks for Ctrl and then for a key sees the chord as Ctrl
    // held; the next call reports the key.
    if (input_.keyWaiting() && input_.peek().ctrl) return false;
    return input_.keyWaiting();
}

bool RealTerminal::ctrlHeld() {
    if (!input_.keyWaiting()) pump(0);
    return input_.ctrlHeld();
}

void RealTerminal::suspend() {
    if (suspended_) return;
    handBackToCurses();
    if (kitty_) writeRaw(std::string(kKittyPop) + kFocusOff);
    setCursor(true);
    ::endwin();
    suspended_ = true;
    sig::setActive(false);
}

void RealTerminal::resume() {
    if (!suspended_) return;
    suspended_ = false;
    ::reset_prog_mode();
    ::erase();
    ::refresh();  // back into the alternate screen and the suite's modes
    if (kitty_) writeRaw(std::string(kKittyPush) + kFocusOn);
    input_.dropKeys();
    configureSignals();
    redrawAfterSignal();
}

}  // namespace

std::unique_ptr<Terminal> openRealTerminal(const RealTerminalOptions& options) {
    return std::make_unique<RealTerminal>(options);
}

}  // namespace dietrix
