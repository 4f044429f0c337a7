// The player's choices kept from one run to the next, in a small text file of "name = value" lines.
#pragma once

#include <filesystem>
#include <iosfwd>

struct SSettings {
    bool mute = false;
};

class CSettingsFile {
public:
    // An empty path keeps nothing: Load gives the defaults and Save writes nowhere.
    explicit CSettingsFile(std::filesystem::path path = {}) : path(std::move(path)) {}

    // $XDG_CONFIG_HOME/talvijahti/talvijahti.conf, with ~/.config when XDG_CONFIG_HOME is not
    // set (or not an absolute path); empty when there is no home either.
    static std::filesystem::path DefaultPath();

    // The settings in the file; a missing file gives the defaults quietly, a line that cannot
    // be read keeps the default of its setting and is reported on `warnings`, naming the file
    // and the line.
    SSettings Load(std::ostream& warnings) const;
    // Writes the settings, keeping the file's other lines (comments, settings of other
    // versions); a file that cannot be written (a read-only home) is reported on `warnings`
    // and answers false, the old file intact.
    bool Save(const SSettings& settings, std::ostream& warnings) const;

    const std::filesystem::path& GetPath() const { return path; }

private:
    std::filesystem::path path;
};
