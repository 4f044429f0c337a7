// Test folders under the system's temporary folder, one per test.
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder()
{
    // mkdtemp replaces the trailing six X's in place, so the string's own buffer is passed and
    // afterwards holds the name of the folder it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "wtrq-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a test folder " + pattern + ": " + std::strerror(errno));
    path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload keeps remove_all from throwing out of a destructor; a folder that
    // cannot be removed is simply left behind.
    std::filesystem::remove_all(path, error);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    // The unnamed stream is flushed and closed at the end of this statement, before the path is
    // returned; a failed open or write is not reported.
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
}

std::string TempFolder::read(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
