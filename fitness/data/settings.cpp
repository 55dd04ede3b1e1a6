#include "fitness/data/settings.h"

#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_items.h"

namespace dietrix::fitness {

const char* const kSettingsFile = "trimsets";

namespace {

float floorOrDefault(double v, float fallback) {
    return v >= kFloorLow && v <= kFloorHigh ? static_cast<float>(v) : fallback;
}

Settings fromReader(TextItemReader reader) {
    reader.require(5);
    Settings s;
    for (size_t i = 0; i < s.values.size(); ++i) {
        std::string item = reader.text();
        s.values[i] = static_cast<float>(parseNumber(item));
        if (i >= 2) s.heldTexts[i - 2] = item;
    }
    if (reader.remaining() >= 2) {
        s.floorWomen = floorOrDefault(reader.number(), kDefaultFloorWomen);
        s.floorMen = floorOrDefault(reader.number(), kDefaultFloorMen);
    }
    return s;
}

}  // namespace

Settings parseSettings(std::string_view content) {
    return fromReader(TextItemReader(kSettingsFile, content));
}

Settings readSettings(const std::filesystem::path& dir) {
    return fromReader(TextItemReader::open(dir, kSettingsFile));
}

std::string settingsText(const Settings& settings) {
    std::string out =
        numberTextBare(settings.values[0]) + "\n" + numberTextBare(settings.values[1]) + "\n";
    for (const std::string& held : settings.heldTexts) {
        // An item holding a separator or blanks at its ends was quoted in the file; it is
        // quoted again.
        bool quote = held.empty() || held.find_first_of(",\n\r") != std::string::npos ||
                     held.front() == ' ' || held.front() == '\t' || held.back() == ' ' ||
                     held.back() == '\t';
        out += (quote ? "\"" + held + "\"" : held) + "\n";
    }
    out += numberTextBare(settings.floorWomen) + "\n";
    out += numberTextBare(settings.floorMen) + "\n";
    return out;
}

void writeSettings(const std::filesystem::path& dir, const Settings& settings) {
    // Program data, not a client's: readable as the shipped file is.
    writeFileAtomic(dir / kSettingsFile, settingsText(settings), 0644, kSettingsFile);
}

}  // namespace dietrix::fitness
