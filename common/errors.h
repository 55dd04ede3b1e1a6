#pragma once
// Fatal errors that end the suite with one line on standard error and exit status 2.
#include <stdexcept>
#include <string>

namespace dietrix {

// A data file that is missing, short or unreadable: "FILE: what is wrong".
class DataFileError : public std::runtime_error {
  public:
    DataFileError(std::string file, const std::string& problem)
        : std::runtime_error(file + ": " + problem), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// A file that could not be written or replaced: "FILE: cannot be written: REASON". It is a data
// file error, so that whatever ends the suite on a bad data file ends it on a failed write too.
class FileWriteError : public DataFileError {
  public:
    using DataFileError::DataFileError;
};

// The suite cannot start where it was started: no usable terminal for a terminal run, for
// instance. Exit status 1, like a wrong command line.
class StartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace dietrix
