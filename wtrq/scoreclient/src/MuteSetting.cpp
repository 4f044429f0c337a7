// Writing the sound choice back into the settings file.
#include "wtrq/scoreclient/MuteSetting.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

namespace wtrq {

namespace {

// True only for a non-comment line with "=" whose trimmed key is exactly "mute". "  mute\t= yes\r"
// matches; "# mute = no" and "muted = 1" do not.
bool isMuteLine(std::string_view line)
{
    // The same reading of a line as the settings reader's: spaces, tabs and CRs around the key.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') return false;
    const std::size_t equals = line.find('=', first);
    if (equals == std::string_view::npos) return false;
    std::string_view key = line.substr(first, equals - first);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t' || key.back() == '\r')) key.remove_suffix(1);
    return key == "mute";
}

}  // namespace

// Goes line by line. For "a=1\r\nmute = no\r\nmute=yes" with mute true, the result is "a=1\r\nmute
// = yes\r\n": the first mute line is replaced keeping its CR and line feed, and the last is
// dropped.
std::string withMuteLine(const std::string& text, bool mute)
{
    const std::string wanted = std::string("mute = ") + (mute ? "yes" : "no");
    std::string result;
    bool written = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lineBreak = end != std::string::npos;
        // The last line may have no line feed; it is still read, but none is added after it.
        if (!lineBreak) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (isMuteLine(line)) {
            if (!written) {
                // Keep the line's own ending, so a file saved on Windows stays one.
                const bool carriageReturn = !line.empty() && line.back() == '\r';
                result += wanted;
                if (carriageReturn) result += '\r';
                if (lineBreak) result += '\n';
                written = true;
            }
        } else {
            result.append(line);
            if (lineBreak) result += '\n';
        }
        // Text ending in "\n" leaves start at its size, so no empty last line is made.
        start = end + 1;
    }
    if (!written) {
        // An empty text becomes just "mute = yes\n"; a last line without a line feed gets one
        // before the added line.
        if (!result.empty() && result.back() != '\n') result += '\n';
        result += wanted + "\n";
    }
    return result;
}

bool storeMuteSetting(const EnvironmentLookup& environment, bool mute, std::string& problem)
{
    namespace fs = std::filesystem;
    const std::string path = scoreSettingsPath(environment);
    if (path.empty()) {
        problem = "wtrq.conf: neither XDG_CONFIG_HOME nor HOME is set; the sound choice is not kept";
        return false;
    }
    std::string old;
    {
        // A missing or unreadable file leaves old empty, so the new file holds only the mute line;
        // binary mode keeps CRs for withMuteLine.
        std::ifstream in(path, std::ios::binary);
        if (in) old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code error;
    // An existing folder is not an error here.
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) {
        problem = path + ": " + error.message() + "; the sound choice is not kept";
        return false;
    }
    // The temporary file sits beside the target, so the rename below replaces it within the same
    // folder.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            problem = temporary + ": " + std::strerror(errno) + "; the sound choice is not kept";
            return false;
        }
        out << withMuteLine(old, mute);
        // Closing before the check makes a failed final flush show in the stream state.
        out.close();
        if (!out) {
            problem = temporary + ": the write failed; the sound choice is not kept";
            std::remove(temporary.c_str());
            return false;
        }
    }
    // On failure the old file is left as it was and the temporary one removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = path + ": " + std::strerror(errno) + "; the sound choice is not kept";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace wtrq
