#pragma once
// A report as the writers see it: a title and a list of blocks (headings, text, tables, charts),
// all text in UTF-8. The builders fill it from the programs' data; the PDF, text and CSV writers
// render it. Nothing here draws on the screen.
#include <string>
#include <variant>
#include <vector>

namespace dietrix::reports {

struct Heading {
    std::string text;
};

// Running text; each entry is one paragraph (the PDF wraps it, the text writer wraps at 80).
struct Paragraphs {
    std::vector<std::string> lines;
    bool preformatted = false;  // kept line for line in a fixed-width font (screen listings)
};

// "Name:  value" pairs.
struct Facts {
    std::vector<std::pair<std::string, std::string>> items;
};

enum class Align { Left, Right };

struct Column {
    std::string heading;
    std::string unit;  // "g", "kcal"; shown under the heading and in the CSV header
    Align align = Align::Left;
};

struct TableRow {
    // A Group row holds its title in cells[0]; a Detail row holds in cells[0] a longer text about
    // the row above it (a food's whole description), drawn under it across the table and wrapped.
    enum Kind { Data, Group, Total, Detail } kind = Data;
    std::vector<std::string> cells;
};

struct Table {
    std::string title;
    std::vector<Column> columns;
    std::vector<TableRow> rows;
    bool inCsv = true;       // written by the CSV writer
    bool inDocument = true;  // drawn by the PDF and text writers
};

// Nutrients against their allowance: a bar of the percent (0 to `scaleMax`) with the 100 % line.
struct PercentBar {
    std::string label;
    std::string total;        // "1830 kcal", or "No Data"
    std::string allowance;    // "2200 kcal", or "No RDA"
    double percent = -1;      // -1: no bar
    std::string percentText;  // "83 %", "No Data", "No RDA"
    std::string note;         // "3 of 12 foods without data", or empty
};

struct PercentBars {
    std::string title;
    double scaleMax = 200;
    std::vector<PercentBar> rows;
};

// Stacked columns of shares (energy distribution, fat profile): each column is drawn from the
// bottom up, its height the sum of its segments against `scaleMax` when it is above 0, else the
// column's own total.
struct Segment {
    std::string label;     // "PRO"
    double share = 0;      // per cent
    int shade = 0;         // 0, 1, 2: light to dark
    bool missing = false;  // no data: drawn empty and labelled "No data for LABEL"
};

struct StackedColumn {
    std::string label;  // "Actual", "Goal"
    std::vector<Segment> segments;
    std::string total;  // text under the column ("35 %"), may be empty
};

struct StackedChart {
    std::string title;
    std::vector<StackedColumn> columns;
    std::string note;  // "No data for FAT" and the like
};

// Measures against their goals, two bars a row: the actual one and the goal one.
struct GoalRow {
    std::string label;
    double actual = -1;  // -1: no bar
    double goal = -1;
    std::string actualText;
    std::string goalText;
    std::string percentText;
};

struct GoalChart {
    std::string title;
    std::string actualHeading = "Actual";
    std::string goalHeading = "Goal";
    std::string percentHeading = "% Goal";
    double scaleMax = 100;
    std::vector<GoalRow> rows;
};

// Weight against date: the visits, the desired line from the start to the goal, the goal level.
struct ChartPoint {
    double day = 0;  // day number
    double value = 0;
    std::string label;  // date text
};

struct LineChart {
    std::string title;
    std::string valueUnit;           // "lb"
    std::vector<ChartPoint> points;  // the visits, in order
    ChartPoint planStart, planEnd;   // the desired line
    double goal = 0;
    std::string goalLabel;  // "Goal 160 lb"
};

using Block = std::variant<Heading, Paragraphs, Facts, Table, PercentBars, StackedChart, GoalChart,
                           LineChart>;

struct Report {
    std::string title;     // the program title, or the report's own title
    std::string subtitle;  // "Diet: Untitled"
    std::string date;      // "2026-03-01"
    std::string fileStem;  // the diet or client name the file is named after
    std::vector<Block> blocks;
};

}  // namespace dietrix::reports
