// Arbitrary bytes as the settings file: reading never fails, and the mute saved reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CSettingsFile.h"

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
        if (!file.Save(SSettings{mute}, warnings)) {
            std::abort();
        }
        std::ostringstream again;
        // Lines that are no setting are kept as the player wrote them, and still warned about;
        // the mute line written is never among them.
        if (file.Load(again).mute != mute || again.str().find("mute is") != std::string::npos) {
            std::abort();
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
