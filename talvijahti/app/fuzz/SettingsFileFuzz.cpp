// Arbitrary bytes as the settings file: reading never fails, and the mute saved reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CSettingsFile.h"

namespace {

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The file holds exactly one line naming mute (a "mute = ..." line that is no comment), and it
// says `mute`.
bool oneCleanMuteLine(const std::filesystem::path& path, bool mute)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        const std::string trimmed = trim(line);
        const std::size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == '#' || equals == std::string::npos ||
            trim(trimmed.substr(0, equals)) != "mute") {
            continue;
        }
        ++found;
        if (line != (mute ? "mute = yes" : "mute = no")) {
            return false;
        }
    }
    return found == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talvijahti_settings_fuzz_" + std::to_string(::getpid()));
    const std::filesystem::path path = folder / "talvijahti.conf";
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const CSettingsFile file(path);
    std::ostringstream warnings;
    const SSettings read = file.Load(warnings);
    for (const bool mute : {!read.mute, read.mute}) {
        // Lines that are no setting are kept as the player wrote them; the mute line is
        // written once and reads back.
        if (!file.Save(SSettings{mute}, warnings) || !oneCleanMuteLine(path, mute) ||
            file.Load(warnings).mute != mute) {
            std::abort();
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
