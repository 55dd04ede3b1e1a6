#include "fitness/data/saved_selections.h"

#include "common/errors.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/client_files.h"

namespace dietrix::fitness {

const char* const kSelectionsFile = "trimacts";

namespace {

[[noreturn]] void badLine(int line, const std::string& what) {
    throw DataFileError(kSelectionsFile, "line " + std::to_string(line) + ": " + what);
}

}  // namespace

SavedSelections parseSelections(std::string_view content) {
    SavedSelections out;
    int lineNumber = 0;
    while (!content.empty()) {
        size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        ++lineNumber;
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) badLine(lineNumber, "no tab after the client number");
        std::optional<long> number = wholeNumber(line.substr(0, tab));
        if (!number || *number < 1 || *number > kMaxClientNumber)
            badLine(lineNumber, "the client number must be 1 to 32767");
        std::string_view name = line.substr(tab + 1);
        if (name.empty()) badLine(lineNumber, "no activity name");
        if (name.find('\r') != std::string_view::npos)
            badLine(lineNumber, "a carriage return inside the name");
        out[static_cast<int>(*number)].emplace_back(name);
    }
    return out;
}

std::string selectionsText(const SavedSelections& selections) {
    std::string out =
        "# Selected activities: a client number, a tab, an activity name; one a line.\n";
    for (const auto& [number, names] : selections) {
        for (const std::string& name : names) {
            // A name holding a line end (a hand-made activity file) cannot be written one a
            // line; it is left out rather than break the lines after it.
            if (name.find_first_of("\r\n") != std::string::npos) continue;
            out += std::to_string(number) + "\t" + name + "\n";
        }
    }
    return out;
}

}  // namespace dietrix::fitness
