#include "common/runner.h"

#include <algorithm>
#include <ctime>

namespace dietrix {

std::string systemDate() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
    return buf;
}

std::string Session::today() const {
    return options.today.empty() ? systemDate() : options.today;
}

void runPrograms(Session& session, const std::string& first) {
    std::string name = first;
    // The first program finds the area as it stands: empty at a real start, or as a test
    // prepared it.
    int senderTiers = 3;
    while (!name.empty()) {
        const Program* program = session.programs->find(name);
        if (program == nullptr) throw ProgramNotAvailable(name);
        session.area.emptyTiersAbove(std::min(senderTiers, program->tiers));
        name = program->run(session);
        senderTiers = program->tiers;
    }
}

}  // namespace dietrix
