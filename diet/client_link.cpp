#include "diet/client_link.h"

#include <cmath>

#include "common/ui.h"
#include "diet/data/client_allowances.h"
#include "fitness/data/client_checks.h"
#include "fitness/data/planned_intake.h"
#include "fitness/data/settings.h"

namespace dietrix::diet {

std::vector<ClientRow> clientRows(const std::filesystem::path& dir) {
    std::vector<ClientRow> rows;
    for (const fitness::ClientListing& l : fitness::listClients(dir)) {
        const fitness::Client c = fitness::loadClient(dir, l.number);
        ClientRow row;
        row.number = l.number;
        row.name = trimRight(c.field(2));
        row.startingDate = trimRight(c.field(1));
        row.sex = trimRight(c.field(3));
        row.age = trimRight(c.field(4));
        row.latestWeight = l.latestWeight;
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// 'M' or 'F' of the sex field; nothing when it holds neither.
std::optional<char> sexKind(const std::string& field) {
    const std::string s = trimRight(field);
    if (s == "M" || s == "m") return 'M';
    if (s == "F" || s == "f") return 'F';
    return std::nullopt;
}

std::string lacks(const char* field) {
    return std::string("the client data lacks ") + field;
}

}  // namespace

std::vector<std::string> linkDietToClient(DietState& state, const std::filesystem::path& dir,
                                          const fitness::Client& client) {
    // Everything is read before the state changes: a file that cannot be read leaves the diet
    // as it was.
    std::vector<std::string> lines;
    AllowanceSet set = state.allowances;
    RecordFile& allowances = allowanceFileOf(state.foods);

    const std::optional<char> kind = sexKind(client.field(3));
    const std::optional<long> age = fitness::wholeNumber(client.field(4));
    int record = 0;
    if (!kind) {
        lines.push_back("The allowance set stays: " + lacks(fitness::fieldName(3)) + ".");
    } else if (!age) {
        lines.push_back("The allowance set stays: " + lacks(fitness::fieldName(4)) + ".");
    } else if ((record = lifeStageRecord(allowances, *kind, static_cast<int>(*age))) == 0) {
        lines.push_back(std::string("No allowance set is for a ") +
                        (*kind == 'M' ? "man" : "woman") + " of " + std::to_string(*age) +
                        " years: the set stays as chosen.");
    } else {
        set = readAllowanceSet(allowances, record);
        lines.push_back(trimRight(set.name) + ": the client's sex and age");
    }

    fitness::PlannedIntake intake;
    try {
        intake = fitness::plannedIntake(client, fitness::readSettings(dir));
    } catch (const std::exception& e) {
        intake.missing = std::string("program settings that can be read: ") + e.what();
    }
    if (intake.known) {
        setEnergyAllowance(set, intake.kcal, lifeStageOfRecord(allowances, set.recordNumber));
        lines.push_back(std::to_string(std::lround(intake.kcal)) + " kcal: the client's planned " +
                        (intake.atFloor ? "intake, held at the safe floor" : "intake"));
    } else {
        lines.push_back("Energy not from the client: " + lacks(intake.missing.c_str()) + ".");
    }
    state.allowances = std::move(set);
    state.client = {client.number, trimRight(client.field(2)), trimRight(client.field(1))};
    return lines;
}

std::optional<std::string> staleLinkReason(const ClientLink& link,
                                           const std::filesystem::path& dir) {
    if (!link.linked()) return std::nullopt;
    const std::string who = "client " + clientLinkText(link);
    std::vector<fitness::ClientListing> clients;
    try {
        clients = fitness::listClients(dir);
    } catch (const std::exception& e) {
        return "the client files cannot be read (" + std::string(e.what()) + ")";
    }
    for (const fitness::ClientListing& c : clients) {
        if (c.number != link.number) continue;
        if (trimRight(c.name) == link.name && trimRight(c.startingDate) == link.startingDate)
            return std::nullopt;
        return who + " is now another client";
    }
    return who + " is no longer in the client files";
}

}  // namespace dietrix::diet
