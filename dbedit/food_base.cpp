#include "dbedit/food_base.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/errors.h"
#include "common/file_layer.h"
#include "diet/data/food_texts.h"
#include "diet/data/record_file.h"

namespace dietrix::dbedit {

namespace {

mode_t existingMode(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) return st.st_mode & 0777;
    return 0644;
}

}  // namespace

int FoodBase::placeOf(int k) const {
    if (index.withdrawn.empty()) return k;
    // Each withdrawn entry before the place moves it one on.
    int place = k;
    for (const diet::WithdrawnEntry& w : index.withdrawn) {
        if (w.place > place) break;
        ++place;
    }
    return place;
}

namespace {

// An index that names more records of "demovals" than it holds cannot be edited: a save would
// number the user's records wrongly.
void checkMainRecords(const FoodBase& base, int mainRecords) {
    const int named = base.mainEntries;
    if (named <= mainRecords) return;
    throw DataFileError(diet::kFoodFileName, std::to_string(named) + " records expected, " +
                                                 std::to_string(mainRecords) + " found");
}

int wholeRecords(std::size_t bytes) {
    return static_cast<int>(bytes / diet::kRecordSize);
}

// The base of an index and the user file's bytes (nothing when there is none).
FoodBase baseOf(diet::FoodIndex index, std::optional<std::string> user) {
    FoodBase base;
    base.index = std::move(index);
    if (user) {
        base.userFileLength = user->size();
        base.userBytes = std::move(*user);
        base.userBytes.resize(static_cast<size_t>(wholeRecords(base.userBytes.size())) *
                              diet::kRecordSize);
    }
    const int userRecords = wholeRecords(base.userBytes.size());
    if (userRecords > base.index.entryCount()) {
        throw DataFileError(diet::kIndexFileName,
                            std::to_string(base.index.entryCount()) +
                                (base.index.entryCount() == 1 ? " entry" : " entries") +
                                ", fewer than the " + std::to_string(userRecords) +
                                " records of \"" + diet::kUserFoodFileName + "\"");
    }
    base.mainEntries = base.index.entryCount() - userRecords;
    return base;
}

}  // namespace

FoodBase readFoodBase(const std::filesystem::path& dir) {
    std::optional<std::string> index, user;
    int mainRecords = 0;
    {
        const FileSetReadLock lock(dir, diet::kFoodFileSet);
        index = readFileBoundedIfPresent(dir / diet::kIndexFileName, file_limit::kRecordFile,
                                         diet::kIndexFileName);
        if (!index) throw DataFileError(diet::kIndexFileName, "file not found");
        std::error_code ec;
        if (!std::filesystem::exists(dir / diet::kFoodFileName, ec))
            throw DataFileError(diet::kFoodFileName, "file not found");
        mainRecords = wholeRecords(
            BoundedFile(dir / diet::kFoodFileName, file_limit::kRecordFile, diet::kFoodFileName)
                .size());
        user = readFileBoundedIfPresent(dir / diet::kUserFoodFileName, file_limit::kRecordFile,
                                        diet::kUserFoodFileName);
    }
    FoodBase base = baseOf(diet::parseFoodIndex(*index), std::move(user));
    checkMainRecords(base, mainRecords);
    return base;
}

OpenFoodBase openFoodBase(const std::filesystem::path& dir) {
    OpenFoodBase base;
    {
        const FileSetReadLock lock(dir, diet::kFoodFileSet);
        auto index = readFileBoundedIfPresent(dir / diet::kIndexFileName, file_limit::kRecordFile,
                                              diet::kIndexFileName);
        if (!index) throw DataFileError(diet::kIndexFileName, "file not found");
        std::error_code ec;
        if (!std::filesystem::exists(dir / diet::kFoodFileName, ec))
            throw DataFileError(diet::kFoodFileName, "file not found");
        base.index = diet::parseFoodIndex(*index);
        base.file = std::make_shared<diet::RecordFile>(dir, base.index);
    }
    if (base.file->recordCount() < base.index.count()) {
        throw DataFileError(diet::kFoodFileName,
                            std::to_string(base.index.count()) + " records expected, " +
                                std::to_string(base.file->recordCount()) + " found");
    }
    return base;
}

std::string OpenFoodBase::indexedBytes() const {
    std::string bytes = file->readAllRaw();
    bytes.resize(static_cast<size_t>(index.count()) * diet::kRecordSize);
    return bytes;
}

FoodBase editableFoodBase(const OpenFoodBase& open) {
    std::optional<std::string> user;
    if (open.file->hasUserFile()) user = open.file->readUserRaw();
    return baseOf(open.index, std::move(user));
}

int lowestFreeItem(const diet::FoodIndex& index) {
    std::vector<bool> taken(diet::kIndexCapacity, false);
    for (int item : index.items) {
        if (item >= 0 && item < diet::kIndexCapacity) taken[static_cast<size_t>(item)] = true;
    }
    for (int item = 1; item <= diet::kMaxItemNumber; ++item) {
        if (!taken[static_cast<size_t>(item)]) return item;
    }
    return 0;
}

void addFood(FoodBase& base, int item, const diet::FoodRecord& record) {
    base.index.items.push_back(item);
    base.userBytes += diet::serialiseFoodRecord(record);
    base.userChanged = true;
}

namespace {

// Marks the entry at `place` as no longer in the base; record k of the index held it.
void withdraw(FoodBase& base, int recordNumber, int place) {
    auto& withdrawn = base.index.withdrawn;
    const auto at =
        std::lower_bound(withdrawn.begin(), withdrawn.end(), place,
                         [](const diet::WithdrawnEntry& w, int p) { return w.place < p; });
    withdrawn.insert(at, {place, base.index.items[static_cast<size_t>(recordNumber - 1)]});
    base.index.items.erase(base.index.items.begin() + (recordNumber - 1));
}

size_t userOffset(const FoodBase& base, int place) {
    return static_cast<size_t>(place - base.mainEntries - 1) * diet::kRecordSize;
}

}  // namespace

void replaceFood(FoodBase& base, int recordNumber, int item, const diet::FoodRecord& record) {
    const int place = base.placeOf(recordNumber);
    if (place <= base.mainEntries) {
        withdraw(base, recordNumber, place);
        addFood(base, item, record);
        return;
    }
    base.index.items[static_cast<size_t>(recordNumber - 1)] = item;
    base.userBytes.replace(userOffset(base, place), diet::kRecordSize,
                           diet::serialiseFoodRecord(record));
    base.userChanged = true;
}

void removeFood(FoodBase& base, int recordNumber) {
    const int place = base.placeOf(recordNumber);
    if (place <= base.mainEntries) return withdraw(base, recordNumber, place);
    base.userBytes.erase(userOffset(base, place), diet::kRecordSize);
    base.userChanged = true;
    base.index.items.erase(base.index.items.begin() + (recordNumber - 1));
    // The entries after it move up one place.
    for (diet::WithdrawnEntry& w : base.index.withdrawn) {
        if (w.place > place) --w.place;
    }
}

bool hasItemLines(std::string_view text, int item) {
    const std::string line = "\n" + std::to_string(item) + "\t";
    if (text.substr(0, line.size() - 1) == std::string_view(line).substr(1)) return true;
    const size_t m = line.size();  // 3 to 6 bytes
#if defined(__SSE2__)
    // Sixteen places at a time: a delete of a food the editor added asks this of the 0.8 MB of the
    // texts, where a search of the whole pattern (memmem, find) takes a quarter of a millisecond.
    // The places with the line end, the number's last digit and the tab where the pattern has
    // them are few (a tenth of the lines); the digits before the last are then compared.
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const __m128i lastDigit = _mm_set1_epi8(line[m - 2]);
    const __m128i tab = _mm_set1_epi8('\t');
    size_t at = 0;
    for (; at + m - 1 + 16 <= text.size(); at += 16) {
        const char* p = text.data() + at;
        const auto load = [](const char* q) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        };
        const __m128i found =
            _mm_and_si128(_mm_cmpeq_epi8(load(p), lineEnd),
                          _mm_and_si128(_mm_cmpeq_epi8(load(p + m - 2), lastDigit),
                                        _mm_cmpeq_epi8(load(p + m - 1), tab)));
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(found)); bits != 0;
             bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            if (std::memcmp(p + k + 1, line.data() + 1, m - 3) == 0) return true;
        }
    }
    text.remove_prefix(at);  // the places not looked at yet
#endif
    return ::memmem(text.data(), text.size(), line.data(), line.size()) != nullptr;
}

std::string renumberItemLines(std::string_view text, int from, int to) {
    const std::string key = std::to_string(from) + "\t";
    const std::string newKey = to > 0 ? std::to_string(to) + "\t" : std::string();
    std::string out;
    // Only the lines of `from` change: the text between them is copied as it stands.
    size_t copied = 0;
    auto lineAt = [&](size_t at) {
        out.append(text.substr(copied, at - copied));
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (to > 0) {
            out += newKey;
            out.append(text.substr(at + key.size(), next - at - key.size()));
        }
        copied = next;
        return next;
    };
    size_t at = 0;
    if (text.substr(0, key.size()) == key) at = lineAt(0);
    const std::string lineKey = "\n" + key;
    while (true) {
        const size_t found = text.find(lineKey, at > 0 ? at - 1 : 0);
        if (found == std::string_view::npos) break;
        if (out.capacity() == 0) out.reserve(text.size() + 16);
        at = lineAt(found + 1);
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

namespace {

bool withdrawnItem(const diet::FoodIndex& index, int item) {
    return std::any_of(index.withdrawn.begin(), index.withdrawn.end(),
                       [&](const diet::WithdrawnEntry& w) { return w.item == item; });
}

// Whether `item` has lines of its own in `text`: lines, and not void ones.
bool ownLines(std::string_view text, const diet::FoodIndex& index, int item) {
    return !diet::textLinesVoid(index, item) && hasItemLines(text, item);
}

// The texts of `dir` ("descriptions", then "measures"; nothing for one that is absent).
std::vector<std::optional<std::string>> readTexts(const std::filesystem::path& dir) {
    std::vector<std::optional<std::string>> texts;
    for (const char* name : {diet::kDescriptionsFileName, diet::kMeasuresFileName})
        texts.push_back(readFileBoundedIfPresent(dir / name, file_limit::kTextFile, name));
    return texts;
}

}  // namespace

void commitFoodBase(const std::filesystem::path& dir, FoodBase base,
                    std::optional<Renumbering> renumbered, std::optional<int> added) {
    FileSet set(dir, diet::kFoodFileSet);
    bool textsWritten = false;
    diet::FoodIndex& index = base.index;
    const bool moved = renumbered && renumbered->from != renumbered->to;
    // A number taken anew. The lines a withdrawn record left under it are not the new food's.
    std::optional<int> taken = added;
    if (moved && renumbered->to > 0) taken = renumbered->to;
    const bool takesLines = taken && withdrawnItem(index, *taken);
    if (moved && renumbered->to == 0) {
        // A delete. A withdrawn record of the number still owns its lines, and void lines stay
        // void; otherwise lines of the food are marked void, so that a later food of the number
        // does not show them. Most deletes read no text. (A record that stood twice under the
        // number is found now, and keeps the lines.)
        const int from = renumbered->from;
        if (!withdrawnItem(index, from) && !diet::textLinesVoid(index, from) &&
            diet::findRecord(index, from) == 0) {
            for (const auto& text : readTexts(dir)) {
                if (text && hasItemLines(*text, from)) {
                    diet::voidTextLines(index, from);
                    break;
                }
            }
        }
    } else if (moved) {
        // A renumber: the food's own lines go to its new number, in texts that lose every void
        // line at the same time (and "fd" their marks); without lines of its own nothing is
        // written but the mark of a number it takes.
        const Renumbering r = *renumbered;
        std::vector<std::optional<std::string>> texts = readTexts(dir);
        const bool carries = std::any_of(texts.begin(), texts.end(), [&](const auto& text) {
            return text && ownLines(*text, index, r.from);
        });
        if (carries) {
            const char* names[] = {diet::kDescriptionsFileName, diet::kMeasuresFileName};
            for (size_t k = 0; k < texts.size(); ++k) {
                if (!texts[k]) continue;
                std::string text = diet::withoutVoidLines(*texts[k], index);
                if (takesLines && hasItemLines(text, r.to)) text = renumberItemLines(text, r.to, 0);
                if (hasItemLines(text, r.from)) text = renumberItemLines(text, r.from, r.to);
                if (text != *texts[k]) {
                    set.add(names[k], std::move(text), existingMode(dir / names[k]));
                    textsWritten = true;
                }
            }
            // The void lines are gone for good. A food that holds a marked number keeps the mark,
            // which tells an upgrade that the food has no texts of its own there; the number
            // that takes the moved lines loses it.
            const std::vector<int> held = diet::recordNumbers(index);
            std::erase_if(index.voidTexts, [&](int item) {
                return item == r.to || diet::recordOf(held, item) == 0;
            });
        } else if (takesLines) {
            diet::voidTextLines(index, r.to);
        }
    } else if (takesLines) {
        diet::voidTextLines(index, *taken);
    }
    // "userfoods" is committed when its bytes change; a base without user foods gets none.
    std::error_code ec;
    const bool hadUserFile = std::filesystem::exists(dir / diet::kUserFoodFileName, ec);
    const bool userSame = hadUserFile && !base.userChanged &&
                          base.userFileLength == std::optional<size_t>(base.userBytes.size());
    // The commit writes "fd" and "userfoods" over in place (half the kernel's work of renames)
    // when it writes no text. Every program reads "fd" and the records of the food files under
    // the set's lock, and a running diet program goes on with the records it read then, in
    // memory. The texts, the larger files, are renamed: in place, their bytes would be written
    // twice, to the journal and to the file.
    const bool inPlace = !textsWritten;
    if ((hadUserFile || !base.userBytes.empty()) && !userSame) {
        const mode_t mode =
            existingMode(dir / (hadUserFile ? diet::kUserFoodFileName : diet::kFoodFileName));
        set.add(diet::kUserFoodFileName, std::move(base.userBytes), mode);
    }
    // So is "fd": a change of a food of "userfoods" keeps its entry, and commits "userfoods" alone.
    std::string indexBytes = diet::indexText(index);
    if (readFileBoundedIfPresent(dir / diet::kIndexFileName, file_limit::kRecordFile,
                                 diet::kIndexFileName) != indexBytes) {
        set.add(diet::kIndexFileName, std::move(indexBytes),
                existingMode(dir / diet::kIndexFileName));
    }
    set.setWrites(inPlace ? SetWrites::InPlace : SetWrites::Renamed);
    set.commit();
}

}  // namespace dietrix::dbedit
