#include "tools/commands.h"

#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "common/exit_status.h"
#include "common/version.h"
#include "diet/data/food_index.h"
#include "diet/data/food_texts.h"
#include "tools/build.h"
#include "tools/check.h"
#include "tools/column_labels.h"
#include "tools/dump.h"
#include "tools/file_output.h"
#include "tools/ifct_reader.h"
#include "tools/upgrade.h"
#include "tools/usda_import.h"

namespace dietrix::tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: dietrix-data build SRC OUT      make the data directory OUT from the sources in SRC\n"
    "       dietrix-data dump FILE [OUT]    write demovals, rda3vals or trim1/2/3 as readable "
    "text,\n"
    "                                       or the lines of descriptions or measures that the\n"
    "                                       base reads (to OUT, or to standard output)\n"
    "       dietrix-data check DIR          report every missing, short or inconsistent file\n"
    "       dietrix-data import-usda [--max N] [--first-item N] SR24DIR OUT\n"
    "       dietrix-data import-usda [--max N] [--first-item N] ABBREV.txt WEIGHT.txt OUT\n"
    "                                       USDA Standard Reference foods as a food source\n"
    "                                       (SR24DIR: the per-food XML files unpacked from\n"
    "                                       usda_sr24.jar; ABBREV.txt and WEIGHT.txt: SR Legacy)\n"
    "       dietrix-data import-ifct [--max N] [--first-item N] index.csv OUT\n"
    "                                       the Indian Food Composition Tables 2017 as a food\n"
    "                                       source (index.csv of the IFCT 2017 compositions)\n"
    "       dietrix-data upgrade DIR [--from SHIPPED]\n"
    "                                       the food data base and allowance sets of the\n"
    "                                       installation (or SHIPPED) in the data directory DIR,\n"
    "                                       keeping the foods and sets made there\n";

// A description or measure name for a line of its file: no tabs or other control characters,
// no blanks at either end.
std::string plainText(const std::string& s) {
    std::string out;
    for (char c : s) out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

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
                              "rda3vals, trim1, trim2, trim3, descriptions and measures");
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

// The installation's shipped data: ../share/dietrix beside this executable, or demo/ beside it
// in a build tree; the first that holds the configuration.
std::optional<fs::path> installedData() {
    std::error_code ec;
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    for (const fs::path& d :
         {self.parent_path() / ".." / "share" / "dietrix", self.parent_path() / "demo"}) {
        if (fs::is_regular_file(d / "nut$file.usr", ec)) return d.lexically_normal();
    }
    return std::nullopt;
}

int runUpgrade(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
    std::optional<fs::path> from;
    std::vector<std::string> positional;
    for (size_t k = 1; k < a.size(); ++k) {
        if (a[k] == "--from") {
            if (k + 1 >= a.size()) return usage(err, "--from needs the shipped data directory");
            from = a[++k];
        } else {
            positional.push_back(a[k]);
        }
    }
    if (positional.size() != 1) return usage(err, "upgrade needs DIR");
    if (!from) from = installedData();
    if (!from) {
        return usage(err,
                     "the installation's shipped data is not found beside dietrix-data; "
                     "name it with --from SHIPPED");
    }
    std::error_code ec;
    if (fs::equivalent(*from, positional[0], ec)) {
        return usage(err, positional[0] + " is the shipped data itself");
    }
    for (const std::string& line : upgradeDataDirectory(positional[0], *from)) out << line << "\n";
    return 0;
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
    // Without --max every food of the table is taken, within the item numbers up to 9999.
    if (options.firstItem < 0 || options.firstItem > diet::kMaxItemNumber ||
        (maxGiven && (options.maxFoods < 1 ||
                      options.firstItem + options.maxFoods - 1 > diet::kMaxItemNumber))) {
        return usage(err, "the foods must fit the item numbers 0-9999");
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
    // An earlier import's descriptions beside the output give the item numbers foods keep.
    for (const diet::FoodDescription& d : diet::loadDescriptions(outDir)) {
        if (!d.tableNumber.empty()) options.keptItems[d.tableNumber] = d.item;
    }
    ImportResult result = importFoods(std::move(foods), options);
    std::vector<diet::FoodDescription> descriptions;
    std::vector<diet::FoodMeasure> measures;
    for (size_t k = 0; k < result.foods.size(); ++k) {
        const FoodProvenance& p = result.provenance[k];
        const int item = result.foods[k].item;
        descriptions.push_back({item, p.ndb, plainText(p.description)});
        for (const TableMeasure& m : p.measures) {
            if (!plainText(m.name).empty())
                measures.push_back({item, m.amount, m.grams, plainText(m.name)});
        }
    }
    // The three files are made in memory before the first is written.
    const std::string foodText = foodSourceText(result, columnLabelsFor(outDir));
    const std::string descriptionText = diet::writeDescriptions(descriptions);
    const std::string measureText = diet::writeMeasures(measures);
    writeFileAtomically(output, foodText);
    writeFileAtomically(outDir / diet::kDescriptionsFileName, descriptionText);
    writeFileAtomically(outDir / diet::kMeasuresFileName, measureText);
    out << output.string() << ": " << result.foods.size() << " foods imported of " << result.offered
        << " (" << result.generic << " generic, "
        << result.foods.size() - static_cast<size_t>(result.generic)
        << " brand-name or restaurant; " << result.kept << " kept their item numbers)\n";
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
        if (cmd == "upgrade") return runUpgrade(args, out, err);
        if (cmd == "--help" || cmd == "-h" || cmd == "help") {
            out << kUsage;
            return 0;
        }
        if (cmd == "--version") {
            out << "dietrix-data " << DIETRIX_VERSION << "\n";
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
