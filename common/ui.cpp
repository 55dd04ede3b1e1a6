#include "common/ui.h"

#include <algorithm>

#include "common/help.h"
#include "common/numbers.h"

namespace dietrix {

const std::string kEnterSymbol = "\x11\xC4\xC4\xD9";

KeyRecord makeKeyRecord(Key key) {
    KeyRecord r;
    r.key = key;
    if (key.extended()) {
        r.text = std::string(1, '\0') + static_cast<char>(key.scan);
        r.length = 2;
        r.lastCode = key.scan;
        r.value = 0;
    } else {
        r.key.code = upper(key.code);
        r.text = std::string(1, static_cast<char>(r.key.code));
        r.length = 1;
        r.lastCode = r.key.code;
        r.value = static_cast<int>(parseNumber(r.text));
    }
    return r;
}

void Ui::setColours(int foreground, int background) {
    colours_->foreground = foreground;
    colours_->background = background;
    setNormal();
}

uint8_t Ui::normalAttribute() const {
    return colourAttribute(colours_->foreground, colours_->background);
}
uint8_t Ui::brightAttribute() const {
    return colourAttribute(colours_->foreground + 8, colours_->background);
}
void Ui::setNormal() {
    attr = normalAttribute();
}
void Ui::setBright() {
    attr = brightAttribute();
}
void Ui::setReverse() {
    attr = kReverseAttribute;
}

Key Ui::readKey() {
    while (true) {
        if (auto key = readKeyOrHelp()) return *key;
    }
}

std::optional<Key> Ui::readKeyOrHelp() {
    terminal_->present(screen);
    const Key key = terminal_->readKey();
    if (!isHelpKey(key)) return key;
    showHelp();
    return std::nullopt;
}

void Ui::popHelpTopic(const HelpTopic* topic) {
    auto it = std::find(helpTopics_.rbegin(), helpTopics_.rend(), topic);
    if (it != helpTopics_.rend()) helpTopics_.erase(std::next(it).base());
}

void Ui::setHelpFile(std::filesystem::path file) {
    helpFile_ = std::move(file);
    helpTexts_.reset();
}

void Ui::showHelp() {
    const HelpTopic* topic = helpTopic();
    if (topic == nullptr) return;
    if (!helpTexts_) {
        helpTexts_ = std::make_shared<const HelpTexts>(helpFile_.empty() ? HelpTexts{}
                                                                         : readHelpFile(helpFile_));
    }
    const Screen saved = screen;
    const uint8_t savedAttr = attr;
    drawHelpWindow(*this, *topic, *helpTexts_);
    terminal_->present(screen);
    terminal_->readKey();  // closes the window and does nothing else
    screen = saved;
    attr = savedAttr;
}

KeyRecord Ui::readKeyRecord() {
    return makeKeyRecord(readKey());
}

bool Ui::keyWaiting() {
    terminal_->present(screen);
    return terminal_->keyWaiting();
}

bool Ui::ctrlHeld() {
    // A polling loop asks for Ctrl before it asks for a key: the terminal sees the screen first,
    // so that what it shows (or a headless dump) is the screen after the last key.
    terminal_->present(screen);
    return terminal_->ctrlHeld();
}

void Ui::beep() {
    terminal_->beep();
}

void Ui::clearScreen() {
    screen.fill(' ', attr);
    moveCursor(1, 1);
}

void upperCase(std::string& text) {
    for (char& c : text) c = static_cast<char>(upper(static_cast<uint8_t>(c)));
}

int trimmedLength(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

std::string trimRight(std::string_view text) {
    return std::string(text.substr(0, trimmedLength(text)));
}

std::string rightJustify(std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string padRight(std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) return std::string(text);
    return std::string(text) + std::string(width - text.size(), ' ');
}

int centredColumn(std::string_view text) {
    return 40 - static_cast<int>(roundHalfAway(static_cast<double>(text.size()) / 2.0));
}

void blankRow(Ui& ui, int row) {
    ui.printAt(std::string(80, ' '), row, 1);
}

void centredLine(Ui& ui, std::string_view text, int row) {
    int col = centredColumn(text);
    ui.printAt(text, row, col);
    ui.moveCursor(row, col + static_cast<int>(text.size()));
    ui.showCursor(true);
    ui.setNormal();
}

void statusLine(Ui& ui, std::string_view text) {
    blankRow(ui, 25);
    ui.setBright();
    centredLine(ui, text, 25);
}

void backUpHint(Ui& ui) {
    blankRow(ui, 25);
    ui.setNormal();
    centredLine(ui, "Press <Esc> to Back Up", 25);
}

void titleBox(Ui& ui, std::string_view title) {
    ui.clearScreen();
    int len = static_cast<int>(title.size());
    int h = static_cast<int>(roundHalfAway(len / 2.0));
    int w = len + 4;
    int col = 37 - h;
    ui.printAt("\xC9" + std::string(w, '\xCD') + "\xBB", 1, col);
    ui.printAt("\xBA" + std::string(w, ' ') + "\xBA", 2, col);
    ui.printAt("\xC8" + std::string(w, '\xCD') + "\xBC", 3, col);
    ui.setBright();
    centredLine(ui, title, 2);
    ui.promptRow = 2;
}

namespace {

void frame(Ui& ui, int top, int left, int bottom, int right, const char* c) {
    // c: top-left, top-right, bottom-left, bottom-right, horizontal, vertical
    std::string line(std::max(0, right - left - 1), c[4]);
    ui.printAt(std::string(1, c[0]) + line + c[1], top, left);
    for (int r = top + 1; r < bottom; ++r) {
        ui.printAt(std::string(1, c[5]), r, left);
        ui.printAt(std::string(1, c[5]), r, right);
    }
    ui.printAt(std::string(1, c[2]) + line + c[3], bottom, left);
}

}  // namespace

void singleFrame(Ui& ui, int top, int left, int bottom, int right) {
    frame(ui, top, left, bottom, right, "\xDA\xBF\xC0\xD9\xC4\xB3");
}

void doubleFrame(Ui& ui, int top, int left, int bottom, int right) {
    frame(ui, top, left, bottom, right, "\xC9\xBB\xC8\xBC\xCD\xBA");
}

void separator(Ui& ui, int row, int left, int right) {
    ui.printAt("\xC3" + std::string(std::max(0, right - left - 1), '\xC4') + "\xB4", row, left);
}

void messageScreen(Ui& ui, std::string_view message) {
    SavedScreen saved = saveScreen(ui);
    ui.clearScreen();
    int col = centredColumn(message);
    ui.printAt(message, 12, col);
    std::string press = "please press " + kEnterSymbol + " to continue.";
    centredLine(ui, press, 14);
    const HelpScope help(ui, {"message", "Message", {{"any key", "Go on"}}});
    ui.readKey();
    restoreScreen(ui, saved);
}

void clearOrScrollWindow(Ui& ui, int top0, int left0, int bottom0, int right0, int lines, bool up) {
    ui.screen.scrollWindow(top0 + 1, left0 + 1, bottom0 + 1, right0 + 1, lines, up,
                           ui.normalAttribute() & 127);
}

}  // namespace dietrix
