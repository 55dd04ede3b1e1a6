#pragma once
// dqwp, the report comments editor: a full-screen editor with word wrap for the comment lines of
// the diet analysis. It edits tier 3's comment lines and hands back to the diet program on Esc.
#include <string>
#include <string_view>

#include "common/runner.h"

namespace dietrix::editor {

class EditorModel;

// Runs the editor until Esc; returns the diet program with the comment lines committed and the
// request code as it was.
std::string runCommentsEditor(Session& session);

extern const char* const kHelpLine;

// The drawing of the editor screen, from the model's state.
void drawEditorFrame(Ui& ui, std::string_view title);
void drawEditorWindow(Ui& ui, const EditorModel& model);
void drawEditorStatus(Ui& ui, const EditorModel& model);
void showLimitMessage(Ui& ui);

}  // namespace dietrix::editor
