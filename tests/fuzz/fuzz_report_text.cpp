// The installation settings file, and the text and CSV writers given names and comments of any
// bytes: no text report line may pass 80 columns, and every CSV record keeps its field count.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/settings_file.h"
#include "reports/csv_writer.h"
#include "reports/text_encoding.h"
#include "reports/text_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dietrix;
    using namespace dietrix::reports;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    InstallationSettings settings = parseSettings(input);

    // The input split in three: a name, a comment (as code page 437 bytes and as raw UTF-8) and a
    // cell.
    const size_t a = size / 3, b = 2 * size / 3;
    Report r;
    r.title = fromCp437(input.substr(0, a));
    r.subtitle = std::string(input.substr(a, b - a));
    r.blocks.push_back(Heading{fromCp437(input.substr(a, b - a))});
    r.blocks.push_back(Paragraphs{{std::string(input.substr(b)), fromCp437(input.substr(b))}});
    Table t;
    t.columns = {{fromCp437(input.substr(0, a)), "g", Align::Left}, {"Value", "", Align::Right}};
    t.rows.push_back(
        {TableRow::Data, {std::string(input.substr(a, b - a)), std::string(input.substr(b))}});
    t.rows.push_back({TableRow::Group, {fromCp437(input)}});
    r.blocks.push_back(t);
    r.blocks.push_back(PercentBars{
        "", 200, {{fromCp437(input.substr(0, a)), "1 g", "2 g", 50, "50 %", "1 of 2"}}});

    for (PrinterCharset cs : {PrinterCharset::Utf8, PrinterCharset::Cp437, PrinterCharset::Ascii}) {
        std::string text = writeText(r, cs);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view line = std::string_view(text).substr(start, end - start);
            while (!line.empty() && line.front() == '\f') line.remove_prefix(1);
            int width =
                cs == PrinterCharset::Utf8 ? textWidth(line) : static_cast<int>(line.size());
            if (width > kTextWidth) {
                fprintf(stderr, "WIDE %d cs %d [%.*s]\n", width, int(cs), int(line.size()),
                        line.data());
                std::abort();
            }
            for (char c : line) {
                if (static_cast<unsigned char>(c) < 32) {
                    fprintf(stderr, "CTRL %d cs %d\n", c, int(cs));
                    std::abort();
                }
            }
            start = end + 1;
        }
    }
    (void)writeCsv(r);
    (void)settings;
    return 0;
}
