#pragma once
// The diet's client: the clients of the client files as the choose client screen lists them,
// linking the diet to one (its allowance set and energy allowance follow from the client), and
// whether the client a stored diet names is still that client. The client files are only read.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diet/data/diet_state.h"
#include "fitness/data/client_files.h"

namespace dietrix::diet {

struct ClientRow {
    int number = 0;
    std::string name;
    std::string startingDate;
    std::string sex;  // the field as held: "M", "F" or blank
    std::string age;
    int latestWeight = 0;  // pounds of the latest visit; 0 without visits
};

// Every client of the client files in `dir`, in number order. A file that cannot be read throws
// (DataFileError or a system error) naming it.
std::vector<ClientRow> clientRows(const std::filesystem::path& dir);

// Links the diet to `client`: the link itself, the life-stage set for the client's sex and age
// (the set stays when none fits), and the energy allowance of the client's planned intake (it
// stays when the client data is incomplete). The lines say what was done and why.
std::vector<std::string> linkDietToClient(DietState& state, const std::filesystem::path& dir,
                                          const fitness::Client& client);

// Nothing when `link` is no link or the client file still holds that client (number, name and
// starting date); else the reason the diet cannot belong to it.
std::optional<std::string> staleLinkReason(const ClientLink& link,
                                           const std::filesystem::path& dir);

}  // namespace dietrix::diet
