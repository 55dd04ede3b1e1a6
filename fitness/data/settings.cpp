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
    for (float& v : s.values) v = static_cast<float>(reader.number());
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
    std::string out;
    for (float v : settings.values) out += numberTextBare(v) + "\n";
    out += numberTextBare(settings.floorWomen) + "\n";
    out += numberTextBare(settings.floorMen) + "\n";
    return out;
}

void writeSettings(const std::filesystem::path& dir, const Settings& settings) {
    // Program data, not a client's: readable as the shipped file is.
    writeFileAtomic(dir / kSettingsFile, settingsText(settings), 0644, kSettingsFile);
}

}  // namespace dietrix::fitness
