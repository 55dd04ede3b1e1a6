#include "bench/tour_reach.h"

#include <algorithm>
#include <fstream>

#include "common/commands.h"

namespace dietrix::bench {

namespace fs = std::filesystem;

namespace {

// The folders of the suite's own code; tests and benchmarks look tables up too, but not as the
// suite does.
const char* const kCodeFolders[] = {"app",    "common",  "launcher", "diet",    "sort",
                                    "editor", "fitness", "dbedit",   "reports", "tools"};

std::string relativeToSources(const std::string& file) {
    const std::string root = std::string(DIETRIX_SOURCE_DIR) + "/";
    return file.compare(0, root.size(), root) == 0 ? file.substr(root.size()) : file;
}

// The bare name of a function, also of a whole signature ("Choice diet::readMenuKey(Ui&)").
std::string shortFunctionName(const std::string& signature) {
    std::string name = signature.substr(0, signature.find('('));
    const size_t space = name.rfind(' ');
    if (space != std::string::npos) name = name.substr(space + 1);
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

class ReachObserver : public CommandObserver {
  public:
    explicit ReachObserver(std::map<std::string, LookupSite>& sites) : sites_(sites) {}

    void lookedUp(const LookupPlace& where, const std::vector<KeyRow>& rows, int chosen) override {
        LookupSite& site = sites_[relativeToSources(where.file) + ":" + std::to_string(where.line)];
        if (site.function.empty()) site.function = shortFunctionName(where.function);
        for (size_t k = 0; k < rows.size(); ++k) {
            const std::string row = rows[k].keys + "  " + rows[k].label;
            auto [at, isNew] = site.rows.emplace(row, false);
            if (isNew) site.rowOrder.push_back(row);
            if (static_cast<int>(k) == chosen) at->second = true;
        }
    }

  private:
    std::map<std::string, LookupSite>& sites_;
};

bool isAllowed(const std::vector<Unreachable>& allowed, const std::string& site,
               const std::string& row) {
    const std::string file = site.substr(0, site.rfind(':'));
    return std::any_of(allowed.begin(), allowed.end(), [&](const Unreachable& u) {
        return u.file == file && row.compare(0, u.keys.size() + 2, u.keys + "  ") == 0;
    });
}

}  // namespace

TourReach reachOfTour(const Tour& tour, const fs::path& dataDir) {
    TourReach reach;
    ReachObserver observer(reach.sites);
    {
        const ObserveCommands observe(observer);
        reach.record = runTour(tour, dataDir);
    }
    for (const std::string& topic : reach.record.topics) {
        if (!topic.empty()) reach.topics.insert(topic);
    }
    return reach;
}

std::vector<std::string> lookupSites(const fs::path& sourceDir) {
    std::vector<std::string> sites;
    for (const char* folder : kCodeFolders) {
        if (!fs::is_directory(sourceDir / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(sourceDir / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = e.path().lexically_relative(sourceDir).generic_string();
            if (file == "common/commands.h") continue;
            std::ifstream in(e.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const size_t at = line.find("findCommand(");
                const size_t comment = line.find("//");
                if (at != std::string::npos && (comment == std::string::npos || comment > at)) {
                    sites.push_back(file + ":" + std::to_string(number));
                }
            }
        }
    }
    std::sort(sites.begin(), sites.end());
    return sites;
}

std::vector<std::string> unreached(const TourReach& reach, const std::vector<std::string>& sites,
                                   const std::vector<std::string>& helpSections,
                                   const std::vector<Unreachable>& allowed) {
    std::vector<std::string> out;
    for (const std::string& site : sites) {
        if (!reach.sites.count(site)) {
            out.push_back(site + ": no command table was looked up here");
        }
    }
    for (const auto& [name, site] : reach.sites) {
        for (const std::string& row : site.rowOrder) {
            if (site.rows.at(row) || isAllowed(allowed, name, row)) continue;
            out.push_back(name + " (" + site.function + "): the row \"" + row +
                          "\" was never chosen");
        }
    }
    for (const std::string& topic : helpSections) {
        if (!reach.topics.count(topic)) {
            out.push_back("the screen \"" + topic + "\" of the help file was never shown");
        }
    }
    return out;
}

}  // namespace dietrix::bench
