#pragma once
// F9 of the comments editor: a list of the texts of texts/ over the editor screen; the chosen one
// is read in at the cursor line.
#include "common/runner.h"
#include "editor/editor_model.h"

namespace dietrix::editor {

// Shows the list, reads the chosen text into `model` when it fits, or says why not. The editor
// screen is restored afterwards (the caller draws the window again).
void readTextIntoComments(Session& session, EditorModel& model);

}  // namespace dietrix::editor
