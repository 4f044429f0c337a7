// CSettingsFile: where the settings live, reading them leniently and writing them without losing any line.
#include "CSettingsFile.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char muteName[] = "mute";

// Strips spaces, tabs and carriage returns from both ends, so a file saved with CRLF line ends
// parses the same: "  mute = yes\r" gives "mute = yes". A line of only such characters gives the
// empty string.
std::string _Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The setting's name on a "name = value" line; empty for blank lines, comments and lines
// without '='.
std::string _NameOf(const std::string& line)
{
    // Applies the same trimming, comment and '=' rules as Load. Save therefore recognises as the
    // mute line exactly the lines that Load reads as mute.
    const std::string trimmed = _Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') {
        return "";
    }
    const std::size_t equals = trimmed.find('=');
    return equals == std::string::npos ? "" : _Trim(trimmed.substr(0, equals));
}

// A missing or unreadable file gives no lines. Save then writes a file holding only the mute line.
std::vector<std::string> _ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::filesystem::path CSettingsFile::DefaultPath()
{
    // An XDG_CONFIG_HOME that is set but relative is passed over for HOME. An empty result makes
    // Load and Save do nothing.
    std::filesystem::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            return {};
        }
        base = std::filesystem::path(home) / ".config";
    }
    return base / "talvijahti" / "talvijahti.conf";
}

SSettings CSettingsFile::Load(std::ostream& warnings) const
{
    SSettings settings;
    if (path.empty()) {
        return settings;
    }
    std::error_code error;
    // The error_code form does not throw. A path whose status cannot be read counts as missing and
    // gives the defaults without a warning.
    if (!std::filesystem::exists(path, error)) {
        return settings;
    }
    std::ifstream in(path);
    if (!in) {
        warnings << "talvijahti: cannot read the settings file " << path.string() << "; using the defaults\n";
        return settings;
    }
    std::string line;
    // Counts every line, blank and comment lines included, so a warning's number matches the line
    // in the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string trimmed = _Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos) {
            warnings << "talvijahti: " << path.string() << ":" << number << ": expected \"name = value\", found \""
                     << trimmed << "\"; line ignored\n";
            continue;
        }
        const std::string name = _Trim(trimmed.substr(0, equals));
        const std::string value = _Trim(trimmed.substr(equals + 1));
        // Only the exact lower-case words are taken, and a later mute line overrides an earlier
        // one. With "mute = yes" then "mute = maybe", mute stays true and the warning says sound
        // stays off.
        if (name == muteName) {
            if (value == "yes") {
                settings.mute = true;
            } else if (value == "no") {
                settings.mute = false;
            } else {
                warnings << "talvijahti: " << path.string() << ":" << number << ": mute is \"yes\" or \"no\", not \""
                         << value << "\"; sound stays " << (settings.mute ? "off" : "on") << "\n";
            }
        }
        // Other names may belong to another version of the game: they are kept, not judged.
    }
    return settings;
}

bool CSettingsFile::Save(const SSettings& settings, std::ostream& warnings) const
{
    if (path.empty()) {
        return false;
    }
    std::vector<std::string> lines;
    bool written = false;
    const std::string muteLine = std::string(muteName) + " = " + (settings.mute ? "yes" : "no");
    // The first mute line is replaced in place and any later ones are dropped, so the file ends
    // with exactly one. For "# c", "mute = no", "mute=yes" and mute true, it writes "# c", "mute =
    // yes".
    for (const std::string& line : _ReadLines(path)) {
        if (_NameOf(line) != muteName) {
            lines.push_back(line);
        } else if (!written) {
            lines.push_back(muteLine);
            written = true;
        }
    }
    if (!written) {
        lines.push_back(muteLine);
    }

    // Written beside the old file and then put in its place, so that a full disk or a crash
    // never leaves half a file.
    std::error_code error;
    // A failure here is not checked on its own. It surfaces when the temporary file cannot be
    // opened, which then takes the warning path.
    std::filesystem::create_directories(path.parent_path(), error);
    // The process id in the name keeps two running games from writing the same temporary file.
    const std::filesystem::path temporary = path.string() + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << '\n';
        }
        // Flushing before the check makes a write that failed in the buffer show up in the
        // stream's state. A stream that never opened fails the same check.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            warnings << "talvijahti: cannot write the settings file " << path.string()
                     << "; the choice holds until the game ends\n";
            return false;
        }
    }
    // Renaming over the old file replaces it in one step. On failure the old file is left as it
    // was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        warnings << "talvijahti: cannot write the settings file " << path.string()
                 << "; the choice holds until the game ends\n";
        return false;
    }
    return true;
}
