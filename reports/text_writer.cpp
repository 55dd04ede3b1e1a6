#include "reports/text_writer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/numbers.h"
#include "reports/text_encoding.h"

namespace dietrix::reports {

namespace {

// The glyphs of one character set; the UTF-8 ones are all in code page 437 as well.
struct Glyphs {
    std::string rule, doubleRule, full, mark, axisV, axisCorner, point, plan, goal;
    std::string shades[3];
    std::string goalBar;
};

Glyphs glyphsFor(PrinterCharset charset) {
    if (charset == PrinterCharset::Ascii) {
        return {"-", "=", "#", "|", "|", "+", "+", "*", ".", {"-", "=", "#"}, "*"};
    }
    return {"─", "═", "█", "│", "│", "└", "+", "*", "·", {"░", "▒", "▓"}, "░"};
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A block's lines; `header` leading lines are repeated when the block goes on over a page.
struct BlockLines {
    std::vector<std::string> lines;
    int header = 0;
    bool keepTogether = true;
};

// Word wrap at `width` code points; a word longer than a line is split.
std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> out;
    std::string line;
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        std::string word = text.substr(i, j - i);
        i = j + 1;
        if (word.empty()) continue;
        while (textWidth(word) > width) {
            if (!line.empty()) out.push_back(std::move(line));
            line.clear();
            size_t cut = bytesOfFirst(word, width);
            out.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        if (line.empty()) {
            line = word;
        } else if (textWidth(line) + 1 + textWidth(word) <= width) {
            line += " " + word;
        } else {
            out.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty() || out.empty()) out.push_back(line);
    return out;
}

class TextRenderer {
  public:
    explicit TextRenderer(PrinterCharset charset) : g_(glyphsFor(charset)) {}

    BlockLines operator()(const Heading& h) const {
        std::string text = fitWidth(h.text, kTextWidth);
        return {{text, repeat(g_.rule, textWidth(text))}, 0, true};
    }

    BlockLines operator()(const Paragraphs& p) const {
        BlockLines b;
        b.keepTogether = false;
        for (const std::string& line : p.lines) {
            if (p.preformatted) {
                b.lines.push_back(fitWidth(line, kTextWidth));
            } else {
                for (std::string& l : wrap(line, kTextWidth)) b.lines.push_back(std::move(l));
            }
        }
        return b;
    }

    BlockLines operator()(const Facts& f) const {
        int labelWidth = 0;
        for (const auto& [label, value] : f.items)
            labelWidth = std::max(labelWidth, textWidth(label));
        labelWidth = std::min(labelWidth + 1, 30);
        BlockLines b;
        for (const auto& [label, value] : f.items) {
            std::string head = padTo(label + ":", labelWidth + 1, false);
            std::vector<std::string> parts = wrap(value, kTextWidth - labelWidth - 1);
            for (size_t i = 0; i < parts.size(); ++i) {
                b.lines.push_back((i == 0 ? head : std::string(labelWidth + 1, ' ')) + parts[i]);
            }
        }
        return b;
    }

    BlockLines operator()(const Table& t) const {
        BlockLines b;
        if (!t.inDocument) return b;
        size_t n = t.columns.size();
        std::vector<int> width(n, 0);
        for (size_t c = 0; c < n; ++c) {
            width[c] = std::max(textWidth(t.columns[c].heading), textWidth(unitText(t.columns[c])));
        }
        for (const TableRow& row : t.rows) {
            if (row.kind == TableRow::Group || row.kind == TableRow::Detail) continue;
            for (size_t c = 0; c < n && c < row.cells.size(); ++c) {
                width[c] = std::max(width[c], textWidth(row.cells[c]));
            }
        }
        // Too wide: the widest left-aligned column (a name) gives way first.
        auto total = [&] {
            return std::accumulate(width.begin(), width.end(), 0) + 2 * int(n - 1);
        };
        while (total() > kTextWidth) {
            int widest = -1;
            for (size_t c = 0; c < n; ++c) {
                if (width[c] > 6 && (widest < 0 || width[c] > width[size_t(widest)]))
                    widest = int(c);
            }
            if (widest < 0) break;
            --width[size_t(widest)];
        }
        auto line = [&](const std::vector<std::string>& cells) {
            std::string out;
            for (size_t c = 0; c < n; ++c) {
                if (c > 0) out += "  ";
                std::string cell = c < cells.size() ? cells[c] : "";
                out += padTo(cell, width[c], t.columns[c].align == Align::Right);
            }
            while (!out.empty() && out.back() == ' ') out.pop_back();
            return out;
        };
        if (!t.title.empty()) b.lines.push_back(fitWidth(t.title, kTextWidth));
        std::vector<std::string> heads, units;
        bool anyUnit = false;
        for (const Column& c : t.columns) {
            heads.push_back(c.heading);
            units.push_back(unitText(c));
            anyUnit = anyUnit || !c.unit.empty();
        }
        b.lines.push_back(line(heads));
        if (anyUnit) b.lines.push_back(line(units));
        b.lines.push_back(repeat(g_.rule, std::min(kTextWidth, total())));
        b.header = static_cast<int>(b.lines.size());
        for (const TableRow& row : t.rows) {
            if (row.kind == TableRow::Group) {
                b.lines.push_back(fitWidth(row.cells.empty() ? "" : row.cells[0], kTextWidth));
            } else if (row.kind == TableRow::Detail) {
                for (const std::string& l : wrap(row.cells.empty() ? "" : row.cells[0],
                                                 std::min(kTextWidth, total()) - 4)) {
                    b.lines.push_back("    " + l);
                }
            } else if (row.kind == TableRow::Total) {
                b.lines.push_back(repeat(g_.rule, std::min(kTextWidth, total())));
                b.lines.push_back(line(row.cells));
            } else {
                b.lines.push_back(line(row.cells));
            }
        }
        b.keepTogether = b.lines.size() <= 20;
        return b;
    }

    BlockLines operator()(const PercentBars& p) const {
        constexpr int kLabel = 16, kValue = 11, kPercent = 8, kBar = 28;
        BlockLines b;
        if (!p.title.empty()) b.lines.push_back(fitWidth(p.title, kTextWidth));
        int m = static_cast<int>(roundToLong(100.0 / p.scaleMax * kBar));
        std::string scale(kBar + 1, ' ');
        scale.replace(0, 1, "0");
        std::string hundred = "100", top = numberTextBare(p.scaleMax);
        scale.replace(static_cast<size_t>(m - 1), 3, hundred);
        scale.replace(static_cast<size_t>(kBar + 1 - static_cast<int>(top.size())), top.size(),
                      top);
        b.lines.push_back(padTo("Nutrient", kLabel, false) + " " + padTo("Total", kValue, true) +
                          " " + padTo("Allowance", kValue, true) + " " +
                          padTo("% Allow.", kPercent, true) + "  " + scale);
        b.lines.push_back(repeat(g_.rule, kTextWidth - 1));
        b.header = static_cast<int>(b.lines.size());
        for (const PercentBar& row : p.rows) {
            int filled = 0;
            if (row.percent >= 0) {
                filled = static_cast<int>(
                    std::min<long>(kBar, roundToLong(row.percent / p.scaleMax * kBar)));
            }
            std::string bar;
            for (int i = 1; i <= kBar; ++i) bar += i == m ? g_.mark : i <= filled ? g_.full : " ";
            std::string text = padTo(row.label, kLabel, false) + " " +
                               padTo(row.total, kValue, true) + " " +
                               padTo(row.allowance, kValue, true) + " " +
                               padTo(row.percentText, kPercent, true) + "  " + bar;
            b.lines.push_back(text);
            if (!row.note.empty()) b.lines.push_back(fitWidth("      " + row.note, kTextWidth));
        }
        b.keepTogether = false;
        return b;
    }

    BlockLines operator()(const StackedChart& s) const {
        constexpr int kBar = 60;
        BlockLines b;
        b.lines.push_back(fitWidth(s.title, kTextWidth));
        double scale = 0;
        for (const StackedColumn& c : s.columns) {
            double sum = 0;
            for (const Segment& seg : c.segments) sum += std::max(0.0, seg.share);
            scale = std::max(scale, sum);
        }
        if (scale <= 0) scale = 1;
        for (const StackedColumn& c : s.columns) {
            std::string bar;
            int used = 0;
            std::string legend;
            for (const Segment& seg : c.segments) {
                int chars = static_cast<int>(roundToLong(std::max(0.0, seg.share) / scale * kBar));
                chars = std::min(chars, kBar - used);
                used += chars;
                bar += repeat(seg.missing ? " " : g_.shades[std::clamp(seg.shade, 0, 2)], chars);
                if (!legend.empty()) legend += "   ";
                legend += seg.missing ? "No data for " + seg.label
                                      : g_.shades[std::clamp(seg.shade, 0, 2)] + " " + seg.label +
                                            " " + numberTextBare(roundHalfAway(seg.share)) + " %";
            }
            std::string total = c.total.empty() ? "" : "  " + c.total;
            b.lines.push_back(
                fitWidth(padTo(c.label, 8, false) + g_.mark + bar + total, kTextWidth));
            b.lines.push_back(fitWidth(std::string(9, ' ') + legend, kTextWidth));
        }
        if (!s.note.empty()) b.lines.push_back(fitWidth(s.note, kTextWidth));
        return b;
    }

    BlockLines operator()(const GoalChart& c) const {
        constexpr int kLabel = 16, kBar = 34, kCol = 9;
        BlockLines b;
        b.lines.push_back(padTo(c.title, kLabel + 1 + kBar + 1, false) +
                          padTo(c.actualHeading, kCol, true) + padTo(c.goalHeading, kCol, true) +
                          padTo(c.percentHeading, kCol, true));
        auto bar = [&](double v, const std::string& glyph) {
            if (v < 0) return std::string();
            int n = static_cast<int>(std::min<long>(kBar, roundToLong(v / c.scaleMax * kBar)));
            return repeat(glyph, n);
        };
        for (const GoalRow& r : c.rows) {
            b.lines.push_back(padTo(r.label, kLabel, false) + " " +
                              padTo(bar(r.actual, g_.full), kBar, false) + " " +
                              padTo(r.actualText, kCol, true) + padTo(r.goalText, kCol, true) +
                              padTo(r.percentText, kCol, true));
            b.lines.push_back(std::string(kLabel + 1, ' ') + bar(r.goal, g_.goalBar));
        }
        b.lines.push_back(std::string(kLabel + 1, ' ') + g_.full + g_.full + " Actual   " +
                          g_.goalBar + g_.goalBar + " " + c.goalHeading);
        return b;
    }

    BlockLines operator()(const LineChart& l) const {
        constexpr int kRows = 15, kCols = 64, kAxis = 7;
        BlockLines b;
        b.lines.push_back(fitWidth(l.title, kTextWidth));
        double lo = l.goal, hi = l.goal;
        for (const ChartPoint* p : {&l.planStart, &l.planEnd}) {
            lo = std::min(lo, p->value);
            hi = std::max(hi, p->value);
        }
        double firstDay = l.planStart.day, lastDay = l.planEnd.day;
        for (const ChartPoint& p : l.points) {
            lo = std::min(lo, p.value);
            hi = std::max(hi, p.value);
            firstDay = std::min(firstDay, p.day);
            lastDay = std::max(lastDay, p.day);
        }
        if (hi - lo < 1) {
            hi += 1;
            lo -= 1;
        }
        if (lastDay <= firstDay) lastDay = firstDay + 1;
        std::vector<std::vector<std::string>> grid(kRows, std::vector<std::string>(kCols, " "));
        auto rowOf = [&](double v) {
            return std::clamp(static_cast<int>(roundToLong((hi - v) / (hi - lo) * (kRows - 1))), 0,
                              kRows - 1);
        };
        auto colOf = [&](double day) {
            return std::clamp(static_cast<int>(roundToLong((day - firstDay) / (lastDay - firstDay) *
                                                           (kCols - 1))),
                              0, kCols - 1);
        };
        int goalRow = rowOf(l.goal);
        for (int c = 0; c < kCols; ++c) grid[size_t(goalRow)][size_t(c)] = g_.goal;
        double spanDays = l.planEnd.day - l.planStart.day;
        for (int c = colOf(l.planStart.day); c <= colOf(l.planEnd.day); ++c) {
            double day = firstDay + (lastDay - firstDay) * c / (kCols - 1);
            double t = spanDays > 0 ? (day - l.planStart.day) / spanDays : 1;
            double v =
                l.planStart.value + (l.planEnd.value - l.planStart.value) * std::clamp(t, 0.0, 1.0);
            grid[size_t(rowOf(v))][size_t(c)] = g_.plan;
        }
        for (const ChartPoint& p : l.points)
            grid[size_t(rowOf(p.value))][size_t(colOf(p.day))] = g_.point;
        for (int r = 0; r < kRows; ++r) {
            std::string label;
            if (r == 0) label = numberTextBare(roundHalfAway(hi));
            if (r == kRows - 1) label = numberTextBare(roundHalfAway(lo));
            if (r == goalRow && r != 0 && r != kRows - 1)
                label = numberTextBare(roundHalfAway(l.goal));
            std::string line = padTo(label, kAxis - 1, true) + g_.axisV;
            for (const std::string& cell : grid[size_t(r)]) line += cell;
            while (!line.empty() && line.back() == ' ') line.pop_back();
            b.lines.push_back(line);
        }
        b.lines.push_back(std::string(kAxis - 1, ' ') + g_.axisCorner + repeat(g_.rule, kCols));
        std::string first = dateOf(l, firstDay), last = dateOf(l, lastDay);
        b.lines.push_back(std::string(kAxis, ' ') + padTo(first, kCols - textWidth(last), false) +
                          last);
        b.lines.push_back(std::string(kAxis, ' ') + g_.point + " visit   " + g_.plan +
                          " desired line   " + g_.goal + g_.goal + " " + l.goalLabel);
        return b;
    }

  private:
    static std::string unitText(const Column& c) {
        return c.unit.empty() ? "" : "(" + c.unit + ")";
    }

    // The label of the point on `day`, or of the plan's start or end.
    static std::string dateOf(const LineChart& l, double day) {
        for (const ChartPoint& p : l.points) {
            if (p.day == day) return p.label;
        }
        if (l.planEnd.day == day) return l.planEnd.label;
        if (l.planStart.day == day) return l.planStart.label;
        return "";
    }

    Glyphs g_;
};

}  // namespace

std::string writeText(const Report& report, PrinterCharset charset) {
    TextRenderer render(charset);
    Glyphs g = glyphsFor(charset);
    std::vector<std::vector<std::string>> pages(1);
    auto room = [&] { return kTextPageLines - static_cast<int>(pages.back().size()); };
    auto put = [&](std::string line) {
        if (room() <= 0) pages.emplace_back();
        // No control code of a name or comment reaches the printer.
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Every block keeps to the width; this guards the page against one that does not.
        pages.back().push_back(fitWidth(line, kTextWidth));
    };

    std::string title = fitWidth(report.title, kTextWidth);
    put(std::string(static_cast<size_t>((kTextWidth - textWidth(title)) / 2), ' ') + title);
    std::string sub = report.subtitle;
    if (!report.date.empty()) sub += (sub.empty() ? "" : "   ") + report.date;
    if (!sub.empty()) {
        sub = fitWidth(sub, kTextWidth);
        put(std::string(static_cast<size_t>((kTextWidth - textWidth(sub)) / 2), ' ') + sub);
    }
    put(repeat(g.doubleRule, kTextWidth));

    for (const Block& block : report.blocks) {
        BlockLines b = std::visit(render, block);
        if (b.lines.empty()) continue;
        int need = static_cast<int>(b.lines.size()) + 1;
        if (room() < std::min(need, b.keepTogether ? kTextPageLines : b.header + 3))
            pages.emplace_back();
        if (!pages.back().empty()) put("");
        for (size_t i = 0; i < b.lines.size(); ++i) {
            if (room() <= 0) {
                pages.emplace_back();
                for (int h = 0; h<b.header&& static_cast<int>(i)> b.header; ++h)
                    put(b.lines[size_t(h)]);
            }
            put(b.lines[i]);
        }
    }

    std::string out;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const std::string& line : pages[p]) out += line + "\n";
        out += "\f";
    }
    return encodeFor(out, charset);
}

}  // namespace dietrix::reports
