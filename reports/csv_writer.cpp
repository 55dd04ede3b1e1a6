#include "reports/csv_writer.h"

namespace dietrix::reports {

std::string csvField(std::string_view text) {
    bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string writeCsv(const Report& report) {
    std::string out;
    bool first = true;
    for (const Block& block : report.blocks) {
        const Table* t = std::get_if<Table>(&block);
        if (t == nullptr || !t->inCsv) continue;
        if (!first) out += "\r\n";
        first = false;
        auto row = [&](const std::vector<std::string>& cells) {
            for (size_t c = 0; c < t->columns.size(); ++c) {
                if (c > 0) out += ',';
                if (c < cells.size()) out += csvField(cells[c]);
            }
            out += "\r\n";
        };
        std::vector<std::string> header;
        for (const Column& c : t->columns) {
            header.push_back(c.unit.empty() ? c.heading : c.heading + " (" + c.unit + ")");
        }
        row(header);
        for (const TableRow& r : t->rows) {
            if (r.kind != TableRow::Group && r.kind != TableRow::Detail) row(r.cells);
        }
    }
    return out;
}

}  // namespace dietrix::reports
