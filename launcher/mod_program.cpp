#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/handover_file.h"
#include "common/handovers.h"
#include "common/ui.h"
#include "launcher/program_selection.h"

namespace dietrix::launcher {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool externalModProgramNamed() {
    const char* setting = std::getenv("DIETRIX_DQMOD");
    return setting != nullptr && *setting != '\0';
}

std::string findModProgram() {
    // Only the setting names it: neither the data directory nor the executable's folder is
    // searched for programs.
    if (!externalModProgramNamed()) return {};
    const char* setting = std::getenv("DIETRIX_DQMOD");
    return isExecutableFile(setting) ? std::string(setting) : std::string();
}

std::string runModProgram(Session& session) {
    std::string program = findModProgram();
    if (program.empty()) throw ProgramNotAvailable(program::DataBaseEditor);

    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/dietrix-handover-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    std::string handover(path.data());
    if (fd >= 0) {
        ::close(fd);
        try {
            std::ostringstream text;
            writeHandOverFile(text, session.area);
            writeFileAtomic(handover, text.str(), 0600);
        } catch (const FileWriteError&) {
            ::unlink(handover.c_str());
            fd = -1;
        }
    }
    if (fd < 0) {
        // Without its hand-over file the program cannot start; the counsellor is told so and
        // the selection menu comes back.
        messageScreen(session.ui, "The Mod Program cannot start: no hand-over file can be made.");
        return program::Launcher;
    }

    session.ui.terminal().suspend();
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(session.options.dataDir.c_str()) != 0) _exit(127);
        ::execl(program.c_str(), program.c_str(), handover.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    session.ui.terminal().resume();
    ::unlink(handover.c_str());
    return program::Launcher;  // the selection menu starts afresh and reloads everything
}

}  // namespace dietrix::launcher
