#include "editor/read_text_screen.h"

#include <algorithm>
#include <optional>

#include "common/commands.h"
#include "common/help.h"
#include "editor/comment_texts.h"

namespace dietrix::editor {

namespace {

constexpr int kBoxTop = 6;
constexpr int kBoxLeft = 20;
constexpr int kBoxRight = 61;
constexpr int kVisible = 11;  // rows 8-18

// A message over the editor screen, gone on any key.
void tell(Ui& ui, const std::string& first, const std::string& second = {}) {
    const SavedScreen saved = saveScreen(ui);
    ui.setNormal();
    ui.clearScreen();
    ui.printAt(first.substr(0, 78), 11, std::max(1, 40 - static_cast<int>(first.size()) / 2));
    if (!second.empty()) {
        ui.printAt(second.substr(0, 78), 12, std::max(1, 40 - static_cast<int>(second.size()) / 2));
    }
    const std::string press = "press <Enter> to continue.";
    ui.printAt(press, 14, 40 - static_cast<int>(press.size()) / 2);
    ui.showCursor(false);
    ui.readKey();
    restoreScreen(ui, saved);
}

enum class ChooserKey { Up, Down, Read, Back };

const CommandTable<ChooserKey>& chooserKeys() {
    static const CommandTable<ChooserKey> table = {
        {{Key::ext(scan::Up)}, "Highlight the text above", ChooserKey::Up},
        {{Key::ext(scan::Down)}, "Highlight the text below", ChooserKey::Down},
        {{Key::ch(keycode::Enter)}, "Read in the highlighted text", ChooserKey::Read},
        {{Key::ch(keycode::Esc)}, "Back to the text", ChooserKey::Back},
    };
    return table;
}

void drawChooser(Ui& ui, const std::vector<std::filesystem::path>& files, int selected, int top) {
    const int width = kBoxRight - kBoxLeft - 1;
    doubleFrame(ui, kBoxTop, kBoxLeft, kBoxTop + kVisible + 3, kBoxRight);
    for (int r = kBoxTop + 1; r < kBoxTop + kVisible + 3; ++r) {
        ui.printAt(std::string(width, ' '), r, kBoxLeft + 1, ui.normalAttribute());
    }
    const std::string title = "Read in a text from disk";
    ui.printAt(title, kBoxTop + 1, kBoxLeft + 1 + (width - static_cast<int>(title.size())) / 2,
               ui.brightAttribute());
    for (int r = 0; r < kVisible; ++r) {
        const int k = top + r;
        if (k >= static_cast<int>(files.size())) break;
        std::string name = " " + files[k].filename().string();
        name = padRight(name.substr(0, width), width);
        ui.printAt(name, kBoxTop + 2 + r, kBoxLeft + 1,
                   k == selected ? kReverseAttribute : ui.normalAttribute());
    }
    const std::string hint = "[\x18\x19] " + kEnterSymbol + "=Read  <Esc>=Back";
    ui.printAt(hint, kBoxTop + kVisible + 2,
               kBoxLeft + 1 + (width - static_cast<int>(hint.size())) / 2, ui.normalAttribute());
    ui.showCursor(false);
}

// The file chosen from the list, or nothing on Esc.
std::optional<std::filesystem::path> chooseText(Ui& ui,
                                                const std::vector<std::filesystem::path>& files) {
    const HelpScope help(ui, {"read-text", "Read in a Text", keyRows(chooserKeys())});
    int selected = 0;
    int top = 0;
    while (true) {
        drawChooser(ui, files, selected, top);
        const Command<ChooserKey>* c = findCommand(chooserKeys(), ui.readKey());
        if (c == nullptr) {
            ui.beep();
            continue;
        }
        switch (c->action) {
            case ChooserKey::Up:
                selected = std::max(0, selected - 1);
                break;
            case ChooserKey::Down:
                selected = std::min(static_cast<int>(files.size()) - 1, selected + 1);
                break;
            case ChooserKey::Read:
                return files[selected];
            case ChooserKey::Back:
                return std::nullopt;
        }
        top = std::clamp(top, selected - kVisible + 1, selected);
    }
}

}  // namespace

void readTextIntoComments(Session& session, EditorModel& model) {
    Ui& ui = session.ui;
    const std::vector<std::filesystem::path> files = listCommentTexts(session.options.dataDir);
    if (files.empty()) {
        tell(ui, "There are no texts in the folder texts/ of the data directory.");
        return;
    }
    const SavedScreen saved = saveScreen(ui);
    std::optional<std::filesystem::path> file = chooseText(ui, files);
    restoreScreen(ui, saved);
    if (!file) return;
    std::vector<std::string> lines;
    try {
        lines = readCommentText(*file);
    } catch (const std::exception& e) {
        tell(ui, "The text cannot be read:", e.what());
        return;
    }
    if (!model.insertLines(lines)) {
        const std::string name = file->filename().string();
        tell(ui,
             name + " takes " + std::to_string(lines.size()) +
                 " lines; the comments have room for " + std::to_string(model.roomForLines()) + ".",
             "Comments space limitation: nothing was read in.");
    }
}

}  // namespace dietrix::editor
