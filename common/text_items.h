#pragma once
// Reader of the suite's plain text item files: items are separated by commas or line ends; a text
// item is either enclosed in double quotes (and may then hold commas) or runs to the next comma or
// line end; blanks in front of an item are not part of it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dietrix {

class TextItemReader {
  public:
    // Splits the whole content into items at once; `fileName` names the file in error messages.
    TextItemReader(std::string fileName, std::string_view content);

    // Reads the file `name` from `dir`; a missing or unreadable file is a DataFileError.
    static TextItemReader open(const std::filesystem::path& dir, const std::string& name);

    // Throws DataFileError "N items expected, K found" unless at least `count` items remain.
    void require(int count) const;

    bool atEnd() const { return next_ >= items_.size(); }
    int remaining() const { return static_cast<int>(items_.size() - next_); }
    int total() const { return static_cast<int>(items_.size()); }

    std::string text();
    double number();  // the item read as a decimal number (0 when it holds none)
    int integer();    // the number rounded to the nearest integer, halves away from zero
    std::vector<std::string> texts(int count);
    std::vector<int> integers(int count);

    const std::string& fileName() const { return fileName_; }

  private:
    const std::string& take();

    std::string fileName_;
    std::vector<std::string> items_;
    size_t next_ = 0;
};

// Splits text into items by the rules above (exposed for tests and the fuzzers).
std::vector<std::string> splitTextItems(std::string_view content);
// The same items as views into `content`, for a file read often (the food index of 10000 entries
// is read at every start of the diet program and every save of the editor).
std::vector<std::string_view> splitTextItemViews(std::string_view content);

// Reads a whole file into memory; a missing or unreadable file is a DataFileError naming `name`.
std::string readWholeFile(const std::filesystem::path& dir, const std::string& name);

}  // namespace dietrix
