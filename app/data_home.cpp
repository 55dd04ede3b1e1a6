#include "app/data_home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_index.h"
#include "diet/data/food_record.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"
#include "tools/shipped_records.h"

namespace dietrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfiguration = "nut$file.usr";

bool holdsConfiguration(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kConfiguration, ec);
}

std::string reason(int error) {
    return std::strerror(error);
}

// Makes `dir` and its missing parents, each 0700; directories already there are left as they are.
void makeDirectories(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            throw DataFileError(partial.string(), "cannot be made: " + reason(errno));
        }
        if (!fs::is_directory(partial, ec)) {
            throw DataFileError(partial.string(), "is not a directory");
        }
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Copies `from` to `to` (0600, or `mode`) unless `to` is already there: the bytes go to a
// temporary file in the same directory, which is then linked under the new name, so a reader
// never sees a partial file and a file that appeared meanwhile is kept. With `bytes`, those are
// written in place of the file's.
void copyNewFile(const fs::path& from, const fs::path& to, mode_t mode = 0600,
                 const std::string* bytes = nullptr) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return;
    FileDescriptor in(bytes ? -1 : ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!bytes && in.get() < 0) {
        throw DataFileError(from.string(), "cannot be read: " + reason(errno));
    }
    std::string temp = (to.parent_path() / ".dietrix-copy-XXXXXX").string();
    FileDescriptor out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) throw DataFileError(to.string(), "cannot be written: " + reason(errno));
    auto fail = [&](const fs::path& file, const std::string& what) {
        ::unlink(temp.c_str());
        throw DataFileError(file.string(), what + reason(errno));
    };
    if (mode != 0600 && ::fchmod(out.get(), mode) != 0) fail(to, "cannot be written: ");
    if (bytes) {
        if (!writeAllBytes(out.get(), bytes->data(), bytes->size())) {
            fail(to, "cannot be written: ");
        }
    }
    char buffer[65536];
    while (!bytes) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(from, "cannot be read: ");
        if (n == 0) break;
        if (!writeAllBytes(out.get(), buffer, static_cast<size_t>(n))) {
            fail(to, "cannot be written: ");
        }
    }
    if (::fsync(out.get()) != 0) fail(to, "cannot be written: ");
    if (::close(out.release()) != 0) fail(to, "cannot be written: ");
    if (::link(temp.c_str(), to.c_str()) != 0 && errno != EEXIST) fail(to, "cannot be written: ");
    ::unlink(temp.c_str());
}

// Copies the regular files and folders of `from` into `to` that `to` does not hold yet; names
// beginning with "." (the build's stamp, temporary files) are left out. At the top level
// nut$file.usr comes last: its presence marks a complete data directory.
void copyMissing(const fs::path& from, const fs::path& to, bool topLevel) {
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        if (e.path().filename().string().starts_with(".")) continue;
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        bool lastA = topLevel && a.path().filename() == kConfiguration;
        bool lastB = topLevel && b.path().filename() == kConfiguration;
        if (lastA != lastB) return lastB;
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& e : entries) {
        fs::path target = to / e.path().filename();
        std::error_code ec;
        if (e.is_directory(ec)) {
            if (::mkdir(target.c_str(), 0700) != 0 && errno != EEXIST) {
                throw DataFileError(target.string(), "cannot be made: " + reason(errno));
            }
            copyMissing(e.path(), target, false);
        } else if (e.is_regular_file(ec)) {
            copyNewFile(e.path(), target);
        }
    }
}

// The lines of a descriptions or measures text that name a food of `items` (the first field is
// the item number); the first line and comments stay.
std::string linesOfItems(const std::string& text, const std::vector<bool>& items) {
    std::string out;
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + at, end - at);
        at = end;
        bool keep = first || line.starts_with("#");
        first = false;
        if (!keep) {
            int item = 0;
            size_t k = 0;
            while (k < line.size() && k < 5 && line[k] >= '0' && line[k] <= '9') {
                item = item * 10 + (line[k++] - '0');
            }
            keep = k > 0 && k < line.size() && line[k] == '\t' &&
                   static_cast<size_t>(item) < items.size() && items[item];
        }
        if (keep) out += line;
    }
    return out;
}

// The items of `dir`'s food data base that hold a record some release shipped under that number
// (by the shipped data's list): the foods the shipped descriptions and measures are about. A
// directory whose food files are those of the shipped data takes them all.
std::vector<bool> shippedItemsOf(const fs::path& dir, const fs::path& shipped) {
    auto mine = readFileSet(dir, diet::kFoodFileSet,
                            {diet::kIndexFileName, diet::kFoodFileName, diet::kUserFoodFileName},
                            file_limit::kRecordFile);
    if (!mine[0] || !mine[1]) throw DataFileError(dir.string(), "has no food data base");
    diet::FoodIndex index = diet::parseFoodIndex(*mine[0]);
    const std::string foods = diet::indexedFoodRecords(index, std::move(*mine[1]), mine[2]);
    tools::ShippedRecords known;
    const fs::path list = shipped / tools::kShippedFileName;
    if (auto text = readFileBoundedIfPresent(list, file_limit::kRecordFile)) {
        known = tools::parseShippedRecords(*text, list.string());
    }
    std::vector<bool> items(diet::kIndexCapacity, false);
    const size_t size = diet::kRecordSize;
    for (size_t k = 0; k < index.items.size() && (k + 1) * size <= foods.size(); ++k) {
        const int item = index.items[k];
        if (item < 0 || item >= diet::kIndexCapacity) continue;
        std::string_view record(foods.data() + k * size, size);
        // A number whose lines are void would not show the lines copied for it.
        items[static_cast<size_t>(item)] =
            known.foods.count({item, tools::recordHash(record)}) > 0 &&
            !diet::textLinesVoid(index, item);
    }
    return items;
}

// A directory made by an earlier release gains the optional files the shipped data has and it
// lacks: the help texts, the comment texts (when it has no texts/ folder at all) and the
// descriptions and measures of the shipped foods it holds. Nothing it has is replaced; the food
// data base and the allowance sets change only with dietrix-data upgrade. A file that cannot be
// added is a note, and the run goes on without it.
std::vector<std::string> completeOptionalFiles(const fs::path& shipped, const fs::path& dir) {
    std::vector<std::string> notes;
    const mode_t mode = privateFileMode(dir);
    auto attempt = [&](const fs::path& target, auto&& add) {
        try {
            add();
        } catch (const DataFileError& e) {
            notes.push_back(target.string() + ": not added from the shipped data: " + e.what());
        } catch (const fs::filesystem_error& e) {
            notes.push_back(target.string() +
                            ": not added from the shipped data: " + e.code().message());
        }
    };
    std::error_code ec;
    if (fs::is_regular_file(shipped / "help", ec)) {
        attempt(dir / "help", [&] { copyNewFile(shipped / "help", dir / "help", mode); });
    }
    if (fs::is_directory(shipped / "texts", ec) &&
        !fs::exists(fs::symlink_status(dir / "texts", ec))) {
        attempt(dir / "texts", [&] {
            const mode_t folderMode = (mode & 0070) ? 0770 : 0700;
            if (::mkdir((dir / "texts").c_str(), folderMode) != 0) {
                throw DataFileError((dir / "texts").string(), "cannot be made: " + reason(errno));
            }
            ::chmod((dir / "texts").c_str(), folderMode);
            for (const fs::directory_entry& e : fs::directory_iterator(shipped / "texts")) {
                if (e.path().filename().string().starts_with(".") || !e.is_regular_file(ec)) {
                    continue;
                }
                copyNewFile(e.path(), dir / "texts" / e.path().filename(), mode);
            }
        });
    }
    std::optional<std::vector<bool>> items;
    for (const char* name : {diet::kDescriptionsFileName, diet::kMeasuresFileName}) {
        if (!fs::is_regular_file(shipped / name, ec) ||
            fs::exists(fs::symlink_status(dir / name, ec))) {
            continue;
        }
        attempt(dir / name, [&] {
            if (!items) items = shippedItemsOf(dir, shipped);
            std::string text =
                linesOfItems(readFileBounded(shipped / name, file_limit::kRecordFile), *items);
            copyNewFile(shipped / name, dir / name, mode, &text);
        });
    }
    return notes;
}

std::optional<std::string> variable(const char* name) {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
}

}  // namespace

DataHomeEnvironment processDataHomeEnvironment() {
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

fs::path userDataDirectory(const DataHomeEnvironment& env) {
    if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) {
        return fs::path(*env.xdgDataHome) / "dietrix";
    }
    if (env.home && fs::path(*env.home).is_absolute()) {
        return fs::path(*env.home) / ".local" / "share" / "dietrix";
    }
    throw DataFileError("$HOME",
                        "not set, and $XDG_DATA_HOME names no absolute directory; "
                        "give a data directory with --data DIR");
}

std::optional<fs::path> shippedDataDirectory(const fs::path& programDir) {
    if (programDir.empty()) return std::nullopt;
    for (const fs::path& candidate :
         {programDir / ".." / "share" / "dietrix", programDir / "demo"}) {
        if (holdsConfiguration(candidate)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

DataDirectoryChoice chooseDataDirectory(const fs::path& currentDir, const fs::path& programDir,
                                        const DataHomeEnvironment& env) {
    if (holdsConfiguration(currentDir)) return {currentDir, std::nullopt, {}};
    fs::path dir = userDataDirectory(env);
    std::optional<fs::path> shipped = shippedDataDirectory(programDir);
    if (holdsConfiguration(dir)) {
        DataDirectoryChoice choice{dir, std::nullopt, {}};
        if (shipped) choice.notes = completeOptionalFiles(*shipped, dir);
        return choice;
    }
    if (!shipped) {
        std::string where =
            programDir.empty()
                ? std::string("the executable's folder is unknown")
                : "looked in " +
                      (programDir / ".." / "share" / "dietrix").lexically_normal().string() +
                      " and " + (programDir / "demo").string();
        throw DataFileError(dir.string(),
                            "has no data, and there is no shipped data to make it "
                            "from (" +
                                where + "); give a data directory with --data DIR");
    }
    makeDirectories(dir);
    try {
        copyMissing(*shipped, dir, true);
    } catch (const fs::filesystem_error& e) {
        throw DataFileError(e.path1().string(), "cannot be copied: " + e.code().message());
    }
    return {dir, shipped, {}};
}

}  // namespace dietrix
