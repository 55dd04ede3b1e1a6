#include "fitness/main_menu.h"

#include "fitness/layout.h"

namespace dietrix::fitness {

void drawMainMenu(FitnessState& state) {
    Ui& ui = state.ui;
    screenFrame(ui, "Trimform Program - Version 7.0");
    if (state.hasClient()) {
        ui.setBright();
        std::string summary = clientSummaryLine(state.values);
        ui.printAt(summary, 5, centredColumn(summary));
    }
    ui.setBright();
    ui.printAt("CLIENT MANAGEMENT", 7, 4);
    ui.printAt("REPORTS and ANALYSES", 7, 43);
    ui.printAt("TRIMFORM DATA BASE", 15, 4);
    ui.printAt("EXIT", 15, 43);
    ui.setNormal();
    struct Entry {
        int row, col;
        const char* text;
    };
    const Entry entries[] = {
        {9, 6, "A)  CREATE a New Client File"},   {9, 45, "E)  KCAL REQUIREMENTS Report"},
        {10, 6, "B)  SELECT a Client File"},      {10, 45, "F)  WEEKLY ACTIVITY Schedule"},
        {11, 6, "C)  UPDATE a Client File"},      {11, 45, "G)  PROGRESS Report"},
        {12, 6, "D)  DELETE a Client File"},      {12, 45, "H)  Determine ENERGY EXPENDITURES"},
        {17, 6, "I)  Edit ACTIVITIES Data Base"}, {17, 45, "L)  Program Selection Menu"},
        {18, 6, "J)  Change PROGRAM SETTINGS"},   {18, 45, "M)  QUIT"},
        {19, 6, "K)  Delete ALL Client Files"},
    };
    for (const Entry& e : entries) ui.printAt(e.text, e.row, e.col);
    promptLine(ui, kMenuPrompt);
}

}  // namespace dietrix::fitness
