#include "editor/comments_editor.h"

#include <algorithm>
#include <memory>

#include "common/handovers.h"
#include "common/help.h"
#include "common/numbers.h"
#include "editor/editor_model.h"
#include "editor/line_text.h"
#include "editor/read_text_screen.h"

namespace dietrix::editor {

const char* const kHelpLine =
    " <Esc>=Main Menu     F9=Read in report from disk     <Ctrl>-Y deletes a line.";

namespace {

constexpr int kStatusRow = 25;
// Drawn lines are padded to the line width; the window's last two columns stay untouched.
constexpr int kDrawnWidth = 78;

// This screen centres on column 40 less half the length rounded down, which keeps the help line
// inside its frame.
int centredCol(std::string_view text) {
    return std::max(1, 40 - static_cast<int>(text.size()) / 2);
}

}  // namespace

void drawEditorFrame(Ui& ui, std::string_view title) {
    title = title.substr(0, kCols - 4);  // stays inside the frame
    ui.setNormal();
    ui.clearScreen();
    doubleFrame(ui, 1, 1, 3, kCols);
    doubleFrame(ui, 22, 1, 24, kCols);
    ui.printAt(std::string(kCols - 2, ' '), 23, 2);
    ui.setBright();
    ui.printAt(title, 2, centredCol(title));
    ui.printAt(kHelpLine, 23, centredCol(kHelpLine));
    ui.setReverse();
    ui.printAt(std::string(kCols, ' '), kStatusRow, 1);
    ui.printAt("Line:", kStatusRow, 9);
    ui.printAt("Column:", kStatusRow, 24);
    ui.printAt("Total lines:", kStatusRow, 40);
    ui.setNormal();
}

void drawEditorWindow(Ui& ui, const EditorModel& model) {
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        const std::string* line = model.lineOnRow(r);
        const std::string text = line ? line->substr(0, kDrawnWidth) : std::string();
        ui.printAt(padRight(text, kDrawnWidth), r, 1, ui.normalAttribute());
    }
}

void drawEditorStatus(Ui& ui, const EditorModel& model) {
    ui.setReverse();
    ui.printAt(formatPicture(model.currentLine(), "###"), kStatusRow, 15);
    ui.printAt(formatPicture(model.column(), "##"), kStatusRow, 32);
    ui.printAt(formatPicture(model.count() + 1, "###"), kStatusRow, 53);
    ui.printAt(model.insertMode() ? "Insert    " : "Overwrite", kStatusRow, 62);
    ui.moveCursor(model.row(), model.column());
    ui.showCursor(true);
    ui.setNormal();
}

void showLimitMessage(Ui& ui) {
    const SavedScreen saved = saveScreen(ui);
    ui.setNormal();
    ui.clearScreen();
    const std::string first = "Comments space limitation reached, please";
    ui.printAt(first, 11, centredCol(first));
    ui.printAt("press <Enter> to continue.", 13, 26);
    ui.showCursor(false);
    const HelpScope help(
        ui, {"comments-limit", "Comments Space Limitation", {{"any key", "Back to the text"}}});
    ui.readKey();
    restoreScreen(ui, saved);
}

std::string runCommentsEditor(Session& session) {
    // Started without a diet analysis behind it (a test, say): a fresh working state.
    if (!session.area.tier3) session.area.tier3 = std::make_unique<WorkingState>();
    ReportComments& comments = session.area.tier3->comments;
    comments.leftMargin = 1;
    comments.rightMargin = 78;
    comments.width = 78;
    Ui& ui = session.ui;

    EditorModel model(comments);
    std::vector<KeyRow> keys = EditorModel::keyRows();
    keys.insert(keys.begin(), {"Typing", "Goes in at the cursor; long lines wrap"});
    const HelpScope help(ui, {"comments-editor", "Comments Editor", keys});
    drawEditorFrame(ui, comments.editorTitle.empty() ? "Text Editor" : comments.editorTitle);
    drawEditorWindow(ui, model);
    while (true) {
        drawEditorStatus(ui, model);
        const Outcome out = model.press(ui.readKey());
        if (out.leave) {
            model.saveTo(comments);
            return program::Diet;
        }
        if (out.beep) ui.beep();
        if (out.readText) readTextIntoComments(session, model);
        drawEditorWindow(ui, model);
        if (out.limitMessage) {
            drawEditorStatus(ui, model);
            showLimitMessage(ui);
        }
    }
}

}  // namespace dietrix::editor
