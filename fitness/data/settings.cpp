#include "fitness/data/settings.h"

#include "common/text_items.h"

namespace dietrix::fitness {

const char* const kSettingsFile = "trimsets";

namespace {

Settings fromReader(TextItemReader reader) {
    reader.require(5);
    Settings s;
    for (float& v : s.values) v = static_cast<float>(reader.number());
    return s;
}

}  // namespace

Settings parseSettings(std::string_view content) {
    return fromReader(TextItemReader(kSettingsFile, content));
}

Settings readSettings(const std::filesystem::path& dir) {
    return fromReader(TextItemReader::open(dir, kSettingsFile));
}

}  // namespace dietrix::fitness
