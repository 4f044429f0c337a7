// Reading the score board's settings.
#include "wtrq/scoreclient/ScoreSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace wtrq {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF lines read by getline lose
// their '\r'. Text that is all blank gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const char* space = " \t\r";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// A rejected value leaves settings.server as it was, so an earlier good value still stands.
bool applyServer(std::string_view value, ScoreSettings& settings)
{
    auto server = parseScoreServer(value);
    if (!server) return false;
    settings.server = *server;
    return true;
}

}  // namespace

std::optional<ScoreServerAddress> parseScoreServer(std::string_view text)
{
    text = trimmed(text);
    ScoreServerAddress address;
    // The host is everything before the last colon. With no colon, substr(0, npos) takes the whole
    // text as the host, and the port keeps its default.
    std::size_t colon = text.rfind(':');
    address.host = std::string(text.substr(0, colon));
    // An empty host, or a host with a space, tab or colon, is rejected, so "a:b:1" fails because
    // its host is "a:b".
    if (address.host.empty() || address.host.find_first_of(" \t:") != std::string::npos) return std::nullopt;
    if (colon != std::string_view::npos) {
        std::string_view portText = text.substr(colon + 1);
        unsigned value = 0;
        auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // The port must be all digits, from 1 to 65535. "h:" fails as empty, "h:0" fails on range,
        // and "h:8x" fails because from_chars stops before the end.
        if (portText.empty() || error != std::errc{} || end != portText.data() + portText.size() || value < 1 ||
            value > 65535) {
            return std::nullopt;
        }
        address.port = static_cast<std::uint16_t>(value);
    }
    return address;
}

std::string scoreSettingsPath(const EnvironmentLookup& environment)
{
    // XDG_CONFIG_HOME wins over HOME. A variable that is set but empty counts as unset. With
    // neither one, the empty path tells the caller there is no file.
    auto config = environment("XDG_CONFIG_HOME");
    if (config && !config->empty()) return *config + "/wtrq/wtrq.conf";
    auto home = environment("HOME");
    if (home && !home->empty()) return *home + "/.config/wtrq/wtrq.conf";
    return {};
}

void readScoreSettings(std::istream& in, const std::string& fileName, ScoreSettings& settings,
                       std::vector<std::string>& warnings)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so each warning names the real line of the
        // file.
        ++number;
        std::string_view text = trimmed(line);
        // A line is a comment only when '#' is its first character after trimming.
        if (text.empty() || text.front() == '#') continue;
        std::string where = fileName + ":" + std::to_string(number) + ": ";
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            warnings.push_back(where + "expected \"key = value\"");
            continue;
        }
        std::string_view key = trimmed(text.substr(0, equals));
        std::string_view value = trimmed(text.substr(equals + 1));
        // Unknown keys are skipped without a warning. A key seen again overrides its earlier
        // value, so "mute = no" followed by "mute = yes" ends as yes.
        if (key == "score_server") {
            if (!applyServer(value, settings))
                warnings.push_back(where + "not a host[:port]: \"" + std::string(value) + "\"");
        } else if (key == "score_page") {
            settings.page = std::string(value);
        } else if (key == "mute") {
            // The match is exact and case-sensitive: "YES" or "1" gives a warning and leaves mute
            // as it was.
            if (value == "yes" || value == "no") {
                settings.mute = value == "yes";
            } else {
                warnings.push_back(where + "mute is \"yes\" or \"no\", not \"" + std::string(value) + "\"");
            }
        }
    }
}

ScoreSettings loadScoreSettings(const EnvironmentLookup& environment, std::vector<std::string>& warnings)
{
    ScoreSettings settings;
    std::string path = scoreSettingsPath(environment);
    if (!path.empty()) {
        std::ifstream file(path);
        // A file that is missing or can't be opened is skipped without a warning.
        if (file) readScoreSettings(file, path, settings, warnings);
    }
    // Environment variables are applied after the file, so they override it. WTRQ_SCORE_PAGE is
    // taken as it is, even when empty.
    if (auto server = environment("WTRQ_SCORE_SERVER")) {
        if (!applyServer(*server, settings)) {
            warnings.push_back("WTRQ_SCORE_SERVER: not a host[:port]: \"" + *server + "\"");
        }
    }
    if (auto page = environment("WTRQ_SCORE_PAGE")) settings.page = *page;
    return settings;
}

EnvironmentLookup processEnvironment()
{
    // getenv is called on each lookup, and the value is copied into a string right away.
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace wtrq
