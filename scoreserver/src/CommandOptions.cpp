// Reading the operators' commands; each takes the server's options for choosing the store.
#include "CommandOptions.h"

#include <charconv>
#include <stdexcept>

namespace scores {

namespace {

const char* nameOf(StoreCommand command)
{
    switch (command) {
    case StoreCommand::init: return "init";
    case StoreCommand::list: return "list";
    case StoreCommand::remove: return "remove";
    case StoreCommand::exportScores: return "export";
    }
    // A value outside the enum gets the empty name.
    return "";
}

std::int64_t number(const std::string& where, const std::string& text, std::int64_t low)
{
    std::int64_t value = 0;
    // from_chars accepts no sign but a leading minus and no spaces, and it reports overflow as an
    // error. The end check rejects trailing text, so "12x" fails even though 12 was read.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With low at 1, "0" and "-3" are refused just like text that is not a number.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low) {
        throw std::invalid_argument(where + ": expected a whole number from " + std::to_string(low) + ", got \"" +
                                    text + "\"");
    }
    return value;
}

}  // namespace

std::optional<StoreCommand> storeCommandNamed(const std::string& word)
{
    for (StoreCommand command :
         {StoreCommand::init, StoreCommand::list, StoreCommand::remove, StoreCommand::exportScores}) {
        // Matching against nameOf keeps the accepted word the same as the command's name in
        // messages; "export" gives exportScores.
        if (word == nameOf(command)) return command;
    }
    return std::nullopt;
}

CommandOptions parseCommandOptions(StoreCommand command, const std::vector<std::string>& arguments,
                                   const EnvironmentLookup& environment)
{
    CommandOptions options;
    options.command = command;
    const std::string name = nameOf(command);
    bool formatGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Every message starts with the command and the option, as in "list --id: not an option of
        // list; see list --help".
        const std::string where = name + " " + option;
        // This advances i past the value so the value is never read as an option. "list --limit"
        // with nothing after it throws "list --limit: a value is missing".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(where + ": a value is missing");
            return arguments[++i];
        };
        // This check runs before value() is called, so an option of another command is reported as
        // foreign, not as missing its value.
        auto onlyFor = [&](StoreCommand owner) {
            if (command != owner) {
                throw std::invalid_argument(where + ": not an option of " + name + "; see " + name + " --help");
            }
        };
        // --help does not end the loop, so later arguments are still checked and an unknown one
        // still throws.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (readStoreOption(option, value, options.store)) {
            // --db or --postgres
        } else if (option == "--grant") {
            onlyFor(StoreCommand::init);
            options.grantRole = value();
            // --grant "" is refused here, which keeps an empty grantRole meaning that no role was
            // given at the check below.
            if (options.grantRole.empty()) throw std::invalid_argument(where + ": the role's name is empty");
        } else if (option == "--limit") {
            onlyFor(StoreCommand::list);
            // A repeated --limit or --grant keeps the last value given.
            options.limit = number(where, value(), 1);
        } else if (option == "--id" || option == "--name") {
            onlyFor(StoreCommand::remove);
            // A second --id or --name, in any mix of the two, is refused.
            if (options.removeId || options.removeName) {
                throw std::invalid_argument(name + ": give one --id or one --name, not more");
            }
            if (option == "--id") {
                options.removeId = number(where, value(), 1);
            } else {
                options.removeName = value();
                if (options.removeName->empty()) throw std::invalid_argument(where + ": the name is empty");
            }
        } else if (option == "--json" || option == "--csv") {
            onlyFor(StoreCommand::exportScores);
            // --json and --csv may come only once between them. formatGiven also tells the check
            // after the loop that a format was chosen, since format defaults to json.
            if (formatGiven) throw std::invalid_argument(name + ": give one of --json and --csv, not both");
            formatGiven = true;
            options.format = option == "--json" ? ExportFormat::json : ExportFormat::csv;
        } else {
            throw std::invalid_argument(name + ": unknown option \"" + option + "\"; see " + name + " --help");
        }
    }
    // When help is asked for, the required-option checks and settleStoreOptions are skipped, so
    // "remove --help" works without --id or --name.
    if (options.help) return options;
    if (command == StoreCommand::remove && !options.removeId && !options.removeName) {
        throw std::invalid_argument("remove: say which scores: --id N or --name NAME");
    }
    if (command == StoreCommand::exportScores && !formatGiven) {
        throw std::invalid_argument("export: choose the format: --json or --csv");
    }
    // This check reads usePostgres as the arguments left it, since settleStoreOptions runs only
    // after.
    if (command == StoreCommand::init && !options.grantRole.empty() && !options.store.usePostgres) {
        throw std::invalid_argument("init --grant: roles are PostgreSQL's; an SQLite file has none");
    }
    settleStoreOptions(options.store, environment);
    return options;
}

const char* commandUsage(StoreCommand command)
{
    switch (command) {
    case StoreCommand::init:
        return "usage: wtrq-scores init [--db FILE | --postgres CONNINFO] [--grant ROLE]\n"
               "  Creates the scores table where missing, or brings an older one up to date, and\n"
               "  records its version. On PostgreSQL run it as the role that is to own the table;\n"
               "  --grant ROLE lets the role the server runs as read and add scores, nothing more.\n";
    case StoreCommand::list:
        return "usage: wtrq-scores list [--db FILE | --postgres CONNINFO] [--limit N]\n"
               "  Shows the best N scores (default 50): rank, id, name, score, time (UTC).\n";
    case StoreCommand::remove:
        return "usage: wtrq-scores remove [--db FILE | --postgres CONNINFO] (--id N | --name NAME)\n"
               "  Removes the score with that id, or every score under that name, and says how\n"
               "  many; ends with status 1 when none matched.\n";
    case StoreCommand::exportScores:
        return "usage: wtrq-scores export [--db FILE | --postgres CONNINFO] (--json | --csv)\n"
               "  Writes every score, ranked, to standard output: a JSON array of objects (rank,\n"
               "  id, name, score, submitted) or CSV with a header line.\n";
    }
    // Reached only for a value outside the enum.
    return "";
}

}  // namespace scores
