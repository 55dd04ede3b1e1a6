#include "reports/report_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/file_layer.h"
#include "reports/csv_writer.h"
#include "reports/pdf_writer.h"
#include "reports/text_writer.h"

extern char** environ;

namespace dietrix::reports {

namespace {

std::string reason() {
    return std::strerror(errno);
}

// A finished, synced temporary file in `dir`; returns its path. Unlike writeFileAtomic's rename,
// the caller links it into place, so that a report never replaces another one.
std::filesystem::path writeTemporary(const std::filesystem::path& dir, std::string_view bytes,
                                     mode_t mode, const std::string& shownName) {
    std::string pattern = (dir / ".report-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error(shownName + ": " + reason());
    std::filesystem::path tmp(name.data());
    try {
        if (::fchmod(fd, mode) != 0) throw std::runtime_error(shownName + ": " + reason());
        if (!writeAllBytes(fd, bytes.data(), bytes.size()))
            throw std::runtime_error(shownName + ": " + reason());
        if (::fsync(fd) != 0) throw std::runtime_error(shownName + ": " + reason());
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        std::string why = reason();
        ::unlink(tmp.c_str());
        throw std::runtime_error(shownName + ": " + why);
    }
    return tmp;
}

void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool stemTaken(const std::filesystem::path& dir, const std::string& base) {
    for (const char* ext : {"pdf", "txt", "csv"}) {
        struct stat st {};
        if (::lstat((dir / (base + "." + ext)).c_str(), &st) == 0) return true;
    }
    return false;
}

}  // namespace

std::string safeFileStem(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (!keep) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += static_cast<char>(u >= 'a' && u <= 'z' ? u - 32 : u);
        if (out.size() >= 40) break;
    }
    return out.empty() ? "UNTITLED" : out;
}

std::string renderReport(const Report& report, ReportFormat format,
                         const InstallationSettings& settings) {
    switch (format) {
        case ReportFormat::Text:
            return writeText(report, settings.printerCharset);
        case ReportFormat::Csv:
            return writeCsv(report);
        default:
            return writePdf(report, settings.pageSize);
    }
}

mode_t reportFileMode(const std::filesystem::path& dataDir) {
    return privateFileMode(dataDir);
}

void writeReportFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
    writeFileAtomic(file, bytes, mode);
}

std::filesystem::path saveReport(const std::filesystem::path& dataDir, std::string_view stem,
                                 const std::string& isoDate, ReportFormat format,
                                 std::string_view bytes) {
    std::filesystem::path dir = dataDir / "reports";
    mode_t mode = reportFileMode(dataDir);
    if (::mkdir(dir.c_str(), mode == 0660 ? 0770 : 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error(dir.string() + ": " + reason());
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw std::runtime_error(dir.string() + ": not a directory");
    }
    std::string safe = safeFileStem(stem);
    std::string ext = reportFormatExtension(format);
    std::filesystem::path tmp =
        writeTemporary(dir, bytes, mode, (dir / (safe + "." + ext)).string());
    for (int n = 1; n < 100000; ++n) {
        std::string base = safe + "-" + isoDate + "-" + std::to_string(n);
        if (stemTaken(dir, base)) continue;
        std::filesystem::path file = dir / (base + "." + ext);
        // link() never replaces a file: a name taken meanwhile makes it try the next number.
        if (::link(tmp.c_str(), file.c_str()) == 0) {
            ::unlink(tmp.c_str());
            syncDirectory(dir);
            return file;
        }
        if (errno != EEXIST) {
            std::string why = reason();
            ::unlink(tmp.c_str());
            throw std::runtime_error(file.string() + ": " + why);
        }
    }
    ::unlink(tmp.c_str());
    throw std::runtime_error(dir.string() + ": no free report number for " + safe);
}

std::string sendToPrinter(const std::string& printer, const std::filesystem::path& file) {
    if (!validPrinterName(printer)) return "printer name \"" + printer + "\" refused";
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) return "lp: " + reason();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::string path = std::filesystem::absolute(file).string();
    std::vector<std::string> args = {"lp", "-d", printer, path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (rc != 0) {
        ::close(err[0]);
        return std::string("lp: ") + std::strerror(rc);
    }
    std::string output;
    char buf[512];
    while (true) {
        ssize_t n = ::read(err[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (output.size() < 2000) output.append(buf, static_cast<size_t>(n));
    }
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    size_t eol = output.find('\n');
    std::string first = output.substr(0, eol);
    if (!first.empty()) return first;
    if (WIFEXITED(status)) return "lp ended with status " + std::to_string(WEXITSTATUS(status));
    return "lp did not end normally";
}

ReportOutcome produceReport(const std::filesystem::path& dataDir, const Report& report,
                            ReportFormat format, const InstallationSettings& settings) {
    ReportOutcome out;
    try {
        std::string bytes = renderReport(report, format, settings);
        out.path = saveReport(dataDir, report.fileStem, report.date, format, bytes);
        out.written = true;
        out.message = "Report written to " + out.path.string();
    } catch (const std::exception& e) {
        out.message = std::string("Report not written: ") + e.what();
        return out;
    }
    if (!settings.printer.empty()) {
        out.printerError = sendToPrinter(settings.printer, out.path);
        if (!out.printerError.empty()) out.message += "; not printed: " + out.printerError;
    }
    return out;
}

}  // namespace dietrix::reports
