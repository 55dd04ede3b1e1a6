#pragma once
// The readable form of the three client files "trim1", "trim2" and "trim3": one client number per
// line with the 13 client fields and the visits as weight@date. A record that this form cannot
// give back byte for byte (a damaged date, bytes behind the last visit that are not blanks) is kept
// whole in the "raw" column as hexadecimal, and the build then takes the raw bytes.
#include <filesystem>
#include <string>
#include <string_view>

namespace dietrix::tools {

struct ClientFiles {
    std::string clientFileName = "trim1", weightsFileName = "trim2", datesFileName = "trim3";
    std::string clientRecords, weightRecords, dateRecords;
    int count = 0;
};

// Client numbers must run 1, 2, 3 ... in order; everything else wrong is a DataFileError naming
// `fileName` and the line.
ClientFiles clientFilesFromSource(std::string_view content, const std::string& fileName);

// Reads the three files of `dir` (a missing one reads as empty; one that is not a whole number of
// records is a DataFileError). Files of different lengths come back as equally long ones: a record
// beyond the end of a file reads as blanks, as the fitness program reads it.
std::string clientSourceFromFiles(const std::filesystem::path& dir);

}  // namespace dietrix::tools
