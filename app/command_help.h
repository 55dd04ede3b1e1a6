#pragma once
// What `dietrix --help` and a wrong command line print. Each form of the command and each option
// is one entry of the tables in command_help.cpp, so that a new subcommand adds its lines there.
#include <string>

namespace dietrix {

// The synopsis: one or more lines "usage: dietrix ...", then the --help and --version forms.
std::string usageText();

// The whole help of --help: the synopsis, the options, the key-script tokens and the exit
// statuses.
std::string helpText();

// "dietrix 1.0.0" and a line break.
std::string versionText();

}  // namespace dietrix
