#include "tests/terminal/pane_compare.h"

#include <sstream>
#include <stdexcept>

namespace dietrix::test {

namespace {

std::vector<std::string> utf8Characters(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(line.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

Dump parseDump(const std::string& out) {
    std::istringstream in(out);
    std::string line;
    Dump d;
    for (int r = 0; r < 25 && std::getline(in, line); ++r) d.glyphs.push_back(utf8Characters(line));
    for (int r = 0; r < 25 && std::getline(in, line); ++r) {
        std::vector<uint8_t> row;
        for (size_t i = 0; i + 1 < line.size(); i += 2) {
            row.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
        }
        d.attrs.push_back(row);
    }
    std::getline(in, d.cursorLine);
    if (d.glyphs.size() != 25 || d.attrs.size() != 25 || d.cursorLine.rfind("-- cursor", 0) != 0) {
        throw std::runtime_error("not a dump: " + out.substr(0, 200));
    }
    return d;
}

Dump headlessDump(const std::string& dataDir, const std::string& keys) {
    RunResult r =
        runProgram({std::string(DIETRIX_BUILD_DIR) + "/dietrix", "--data", dataDir, "--today",
                    "10-01-1990", "--keys", keys, "--dump", "-", "--dump-attrs"});
    if (r.status != 0) throw std::runtime_error("headless run failed for keys " + keys);
    return parseDump(r.out);
}

Colours expectedColours(uint8_t attr, bool monochrome) {
    // CGA numbers its colours blue, green, cyan, red ...; ANSI red, green, yellow, blue ...
    static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    Colours c;
    int fg = attr & 15, bg = (attr >> 4) & 7;
    c.blink = (attr & 128) != 0;
    if (monochrome) {
        c.fg = (fg & 8) ? 15 : 7;
        c.bg = 0;
        if (bg != 0) std::swap(c.fg, c.bg);
    } else {
        c.fg = kAnsi[fg & 7] + (fg & 8);
        c.bg = kAnsi[bg];
    }
    return c;
}

Colours shownColours(const PaneCell& cell) {
    Colours c;
    c.fg = cell.fg < 0 ? 7 : cell.fg;
    c.bg = cell.bg < 0 ? 0 : cell.bg;
    if (cell.bold && c.fg < 8) c.fg += 8;
    if (cell.reverse) std::swap(c.fg, c.bg);
    c.blink = cell.blink;
    return c;
}

std::string differences(const std::vector<std::vector<PaneCell>>& pane, const Dump& dump,
                        bool monochrome, int limit) {
    std::ostringstream out;
    int found = 0;
    auto report = [&](int r, int c, const std::string& what) {
        if (found++ < limit) out << "row " << r + 1 << " col " << c + 1 << ": " << what << "\n";
    };
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            PaneCell cell;
            if (r < static_cast<int>(pane.size()) && c < static_cast<int>(pane[r].size())) {
                cell = pane[r][c];
            }
            const std::string& want = dump.glyphs[r][c];
            if (cell.text != want)
                report(r, c, "shows \"" + cell.text + "\", dump \"" + want + "\"");
            Colours shown = shownColours(cell),
                    expected = expectedColours(dump.attrs[r][c], monochrome);
            bool blank = want == " ";
            bool same = shown.bg == expected.bg &&
                        (blank || (shown.fg == expected.fg && shown.blink == expected.blink));
            if (!same) {
                std::ostringstream w;
                w << "colours fg " << shown.fg << " bg " << shown.bg << " blink " << shown.blink
                  << ", attribute " << int(dump.attrs[r][c]) << " wants fg " << expected.fg
                  << " bg " << expected.bg << " blink " << expected.blink;
                report(r, c, w.str());
            }
        }
    }
    if (found > limit) out << "... " << found - limit << " more\n";
    return out.str();
}

std::string differencesEventually(TmuxPane& pane, const Dump& dump) {
    std::string diff;
    eventually([&] {
        diff = differences(pane.cells(), dump);
        return diff.empty();
    });
    return diff;
}

}  // namespace dietrix::test
