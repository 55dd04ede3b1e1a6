#include "tools/commands.h"

#include <filesystem>

#include "common/errors.h"
#include "common/exit_status.h"
#include "tools/build.h"
#include "tools/check.h"
#include "tools/column_labels.h"
#include "tools/dump.h"
#include "tools/file_output.h"
#include "tools/ifct_reader.h"
#include "tools/usda_import.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: dietrix-data build SRC OUT      make the data directory OUT from the sources in SRC\n"
    "       dietrix-data dump FILE [OUT]    write demovals, rda3vals or trim1/2/3 as readable "
    "text\n"
    "                                       (to OUT, or to standard output)\n"
    "       dietrix-data check DIR          report every missing, short or inconsistent file\n"
    "       dietrix-data import-usda [--max N] [--first-item N] SR24DIR OUT\n"
    "       dietrix-data import-usda [--max N] [--first-item N] ABBREV.txt WEIGHT.txt OUT\n"
    "                                       USDA Standard Reference foods as a food source\n"
    "                                       (SR24DIR: the per-food XML files unpacked from\n"
    "                                       usda_sr24.jar; ABBREV.txt and WEIGHT.txt: SR Legacy)\n"
    "       dietrix-data import-ifct [--max N] [--first-item N] index.csv OUT\n"
    "                                       the Indian Food Composition Tables 2017 as a food\n"
    "                                       source (index.csv of the IFCT 2017 compositions)\n";

int usage(std::ostream& err, const std::string& problem) {
    err << "dietrix-data: " << problem << "\n" << kUsage;
    return 1;
}

int runBuild(const std::vector<std::string>& a, std::ostream& out) {
    BuildSummary s = buildDataDirectory(a[1], a[2]);
    out << a[2] << ": " << s.foods << " foods, " << s.allowanceSets << " allowance sets, "
        << s.copiedFiles << " text files";
    if (s.clients > 0) out << ", " << s.clients << " client records";
    out << "\n";
    return 0;
}

int runDump(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
    fs::path file = a[1];
    auto kind = kindOfFileName(file.filename().string());
    if (!kind) {
        return usage(err, file.filename().string() +
                              ": cannot tell what this file holds; dump reads demovals, "
                              "rda3vals and trim1, trim2, trim3");
    }
    std::string text = dumpFile(file, *kind);
    if (a.size() == 3) {
        writeFileAtomically(a[2], text);
    } else {
        out << text;
    }
    return 0;
}

int runCheck(const std::vector<std::string>& a, std::ostream& out) {
    fs::path dir = a[1];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw DataFileError(a[1], "is not a directory");
    std::vector<Problem> problems = checkDataDirectory(dir);
    for (const Problem& p : problems) out << p.file << ": " << p.what << "\n";
    if (problems.empty()) {
        out << a[1] << ": complete; every file is there, whole and consistent\n";
        return 0;
    }
    out << a[1] << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
        << " found\n";
    return 2;
}

// import-usda and import-ifct: the same options, different tables.
int runImport(std::vector<std::string> a, std::ostream& out, std::ostream& err) {
    const bool ifct = a[0] == "import-ifct";
    ImportOptions options;
    bool maxGiven = false;
    std::vector<std::string> positional;
    for (size_t k = 1; k < a.size(); ++k) {
        if (a[k] == "--max" || a[k] == "--first-item") {
            if (k + 1 >= a.size()) return usage(err, a[k] + " needs a number");
            int v = 0;
            try {
                size_t used = 0;
                v = std::stoi(a[k + 1], &used);
                if (used != a[k + 1].size()) throw std::invalid_argument("");
            } catch (const std::exception&) {
                return usage(err, a[k] + " needs a whole number, not \"" + a[k + 1] + "\"");
            }
            (a[k] == "--max" ? options.maxFoods : options.firstItem) = v;
            maxGiven = maxGiven || a[k] == "--max";
            ++k;
        } else {
            positional.push_back(a[k]);
        }
    }
    // Without --max the foods fill the item numbers from the first one to 2025.
    if (!maxGiven) options.maxFoods = 2025 - options.firstItem + 1;
    if (options.firstItem < 0 || options.maxFoods < 1 ||
        options.firstItem + options.maxFoods - 1 > 2025) {
        return usage(err, "the foods must fit the item numbers 0-2025");
    }
    std::vector<TableFood> foods;
    fs::path output;
    if (ifct) {
        if (positional.size() != 2) return usage(err, "import-ifct needs index.csv OUT");
        foods = readIfctCompositions(positional[0]);
        output = positional[1];
        options.release = TableRelease::Ifct2017;
    } else if (positional.size() == 2) {
        foods = readSr24Xml(positional[0]);
        output = positional[1];
        options.release = TableRelease::Sr24Xml;
    } else if (positional.size() == 3) {
        foods = readSrAbbrev(positional[0], positional[1]);
        output = positional[2];
        options.release = TableRelease::SrLegacyAbbrev;
    } else {
        return usage(err, "import-usda needs SR24DIR OUT, or ABBREV.txt WEIGHT.txt OUT");
    }
    fs::path outDir = output.parent_path().empty() ? fs::path(".") : output.parent_path();
    ImportResult result = importFoods(std::move(foods), options);
    writeFileAtomically(output, foodSourceText(result, columnLabelsFor(outDir)));
    out << output.string() << ": " << result.foods.size() << " foods imported of " << result.offered
        << " (" << result.generic << " generic, "
        << result.foods.size() - static_cast<size_t>(result.generic)
        << " brand-name or restaurant)\n";
    return 0;
}

}  // namespace

int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "no command given");
    const std::string& cmd = args[0];
    try {
        if (cmd == "build") {
            if (args.size() != 3) return usage(err, "build needs SRC and OUT");
            return runBuild(args, out);
        }
        if (cmd == "dump") {
            if (args.size() != 2 && args.size() != 3) return usage(err, "dump needs FILE");
            return runDump(args, out, err);
        }
        if (cmd == "check") {
            if (args.size() != 2) return usage(err, "check needs DIR");
            return runCheck(args, out);
        }
        if (cmd == "import-usda" || cmd == "import-ifct") return runImport(args, out, err);
        if (cmd == "--help" || cmd == "-h" || cmd == "help") {
            out << kUsage;
            return 0;
        }
        return usage(err, "unknown command \"" + cmd + "\"");
    } catch (...) {
        Ending ending = endingFor(std::current_exception());
        err << "dietrix-data: " << ending.message << "\n";
        return ending.status;
    }
}

}  // namespace dietrix::tools
