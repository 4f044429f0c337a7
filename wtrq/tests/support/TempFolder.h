// A folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    // Throws std::runtime_error when no folder can be made, rather than leaving the test to
    // write into whatever folder it runs in.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
    // Writes bytes to the named file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    static std::string read(const std::string& fileName);

    std::filesystem::path path;
};
