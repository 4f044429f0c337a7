// The command lines of the operators' commands: init, list, remove and export.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StoreOptions.h"

namespace scores {

enum class StoreCommand { init, list, remove, exportScores };
enum class ExportFormat { json, csv };

struct CommandOptions {
    StoreCommand command = StoreCommand::list;
    StoreOptions store;
    std::string grantRole;                 // init
    std::int64_t limit = 50;               // list
    std::optional<std::int64_t> removeId;  // remove: exactly one of these
    std::optional<std::string> removeName;
    ExportFormat format = ExportFormat::json;  // export
    bool help = false;
};

// The command a first argument names, if it names one.
std::optional<StoreCommand> storeCommandNamed(const std::string& word);

// `arguments` are those after the command's name. Throws std::invalid_argument with a message
// naming the command and the option at fault.
CommandOptions parseCommandOptions(StoreCommand command, const std::vector<std::string>& arguments,
                                   const EnvironmentLookup& environment);

const char* commandUsage(StoreCommand command);

}  // namespace scores
