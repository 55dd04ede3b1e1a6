#include "app/command_help.h"

#include <string_view>
#include <vector>

#include "common/version.h"

namespace dietrix {

namespace {

// Each form of the command, as continuation lines of one synopsis entry.
const std::vector<std::vector<std::string_view>> kForms = {
    {"dietrix [--data DIR] [--today MM-DD-YYYY] [--mono]",
     "        [--keys SCRIPT | --keys-file FILE] [--dump FILE|-] [--dump-attrs]"},
    {"dietrix report [--data DIR] [--today MM-DD-YYYY] (--diet NAME | --client N)",
     "        [--format pdf|text|csv] [-o FILE|-]"},
    {"dietrix --help | --version"},
};

struct OptionHelp {
    std::string_view option;
    std::vector<std::string_view> text;  // one entry a line
};

const std::vector<OptionHelp> kOptions = {
    {"--data DIR",
     {"the data directory; by default the current directory when",
      "it holds nut$file.usr, otherwise $XDG_DATA_HOME/dietrix",
      "(~/.local/share/dietrix when XDG_DATA_HOME is unset),",
      "made on first use from the shipped data"}},
    {"--today MM-DD-YYYY", {"the date the fitness program takes for today"}},
    {"--mono", {"a monochrome display"}},
    {"--keys SCRIPT", {"run without a terminal, taking the keys from SCRIPT"}},
    {"--keys-file FILE", {"the same with the script in FILE (newlines ignored)"}},
    {"--dump FILE|-",
     {"when the script is used up and a program waits for a",
      "key, write the screen to FILE (- standard output)"}},
    {"--dump-attrs", {"add the attribute of each cell to every dump"}},
    {"--diet NAME", {"report: the stored diet of that name"}},
    {"--client N", {"report: client number N"}},
    {"--format FORMAT", {"report: pdf, text or csv (the report-format setting)"}},
    {"-o FILE|-",
     {"report: write to FILE (- text or CSV to standard",
      "output); without it to reports/ of the data directory"}},
    {"--help", {"show this help and exit"}},
    {"--version", {"show the version and exit"}},
};

const char* kDetails =
    "Without --keys the suite runs on the terminal, which must be at least 80\n"
    "columns by 25 rows.\n"
    "\n"
    "Key script: a printable character is its key, a blank the space key, << a\n"
    "literal <; tokens <Enter> <Esc> <Tab> <Bksp> <Space> <Up> <Down> <Left>\n"
    "<Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>...<F10>\n"
    "<Ctrl+A>...<Ctrl+Z> <CtrlDown> <CtrlUp> (Ctrl pressed and released), <#N>\n"
    "(the key of character code N, 0-255) and <Dump> (write the screen now).\n"
    "\n"
    "Exit status: 0 the suite ended or the key script ran out; 1 a wrong command\n"
    "line; 2 a data file is missing or unreadable, or a program is not available.\n"
    "\n"
    "The manual page dietrix(1) tells more.\n";

constexpr std::size_t kOptionColumn = 22;

}  // namespace

std::string usageText() {
    std::string out;
    for (std::size_t f = 0; f < kForms.size(); ++f) {
        for (std::size_t l = 0; l < kForms[f].size(); ++l) {
            out += (f == 0 && l == 0) ? "usage: " : "       ";
            out += kForms[f][l];
            out += '\n';
        }
    }
    return out;
}

std::string helpText() {
    std::string out = usageText() + "\nOptions:\n";
    for (const OptionHelp& o : kOptions) {
        std::string line = "  " + std::string(o.option);
        for (std::size_t l = 0; l < o.text.size(); ++l) {
            if (l > 0 || line.size() + 1 > kOptionColumn) {
                out += line + '\n';
                line.clear();
            }
            line.resize(kOptionColumn, ' ');
            line += o.text[l];
        }
        out += line + '\n';
    }
    return out + "\n" + kDetails;
}

std::string versionText() {
    return std::string("dietrix ") + DIETRIX_VERSION + "\n";
}

}  // namespace dietrix
