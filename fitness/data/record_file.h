#pragma once
// Fixed-length record files addressed by record number (counted from 1). A record is written by
// writing the whole file anew to a temporary file in the same directory and renaming it over the
// old one, so an interrupted write leaves the previous file whole.
#include <filesystem>
#include <optional>
#include <string>

namespace dietrix::fitness {

// The whole file, or nothing when it does not exist. An unreadable file, and anything but a
// regular file, is a DataFileError.
std::optional<std::string> readRecordFile(const std::filesystem::path& dir,
                                          const std::string& name);

// Record `number` of `content`, or nothing when the content ends before the record does.
std::optional<std::string> recordAt(const std::string& content, int number, int length);

// Number of whole records in `content`.
int recordCount(const std::string& content, int length);

// `content` with record `number` replaced by `bytes` (filled with blanks or cut to `length`);
// records between the old end and this one are filled with blanks.
std::string withRecord(std::string content, int number, int length, const std::string& bytes);

// Writes `bytes` (filled with blanks or cut to `length`) as record `number`; records between the
// old end of the file and this one are filled with blanks. The file is created when missing.
void writeRecord(const std::filesystem::path& dir, const std::string& name, int number, int length,
                 const std::string& bytes);

// Writes `content` as the whole file through a temporary file and a rename; the file is private
// to its owner (and the group of a group-writable directory).
void replaceFile(const std::filesystem::path& dir, const std::string& name,
                 const std::string& content);

}  // namespace dietrix::fitness
