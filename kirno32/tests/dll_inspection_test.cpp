// Inspects the cross-compiled kirno32.dll with the mingw binutils: machine, exports, imports, resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Runs the command through the shell and reads its standard output in 4096-byte chunks until fread
// returns 0. If popen fails the result is an empty string, so a test fails on its expectations
// instead of stopping.
std::string Run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

std::string Objdump(const std::string& options)
{
    // The DLL path is wrapped in single quotes so a path with spaces reaches objdump as one
    // argument. 2>&1 folds objdump's error messages into the text that failing expectations print.
    return Run(std::string(KIRNO_OBJDUMP) + " " + options + " '" + KIRNO_DLL_PATH + "' 2>&1");
}

std::string DllBytes()
{
    std::ifstream in(KIRNO_DLL_PATH, std::ios::binary);
    // Reads the whole file as raw bytes. If the file cannot be opened the string is empty, which
    // VersionBlockNamesTheLibrary asserts against.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns ASCII text into little-endian UTF-16 by following each byte with a zero byte. For example
// "Ab" becomes 'A', 0, 'b', 0, the form version strings take inside the resource.
std::string Utf16(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// name -> ordinal, from the export table of objdump -p.
std::map<std::string, int> Exports(const std::string& dump, int* addressCount)
{
    std::map<std::string, int> exports;
    std::smatch m;
    int base = 0;
    // The name table gives indices relative to the ordinal base, so each ordinal is the index plus
    // the base. For example, base 1 and index 1 give ordinal 2. If no base line is found, the base
    // stays 0.
    if (std::regex_search(dump, m, std::regex(R"(Ordinal Base (\d+))"))) base = std::stoi(m[1]);
    std::istringstream lines(dump);
    std::string line;
    bool inNames = false;
    *addressCount = 0;
    // Counts every row of the address table, named or not, so an export reachable only by ordinal
    // still raises the count above the number of names.
    const std::regex address(R"(^\s*\[\s*\d+\] \+base\[\s*\d+\] [0-9a-f]+ Export RVA)");
    const std::regex name(R"(^\s*\[\s*(\d+)\] (\S+)\s*$)");
    while (std::getline(lines, line)) {
        if (std::regex_search(line, address)) ++*addressCount;
        // Name rows are read only after this table header. The first non-empty line that is not a
        // "[index] name" row ends the table, while blank lines inside it are passed over.
        if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
            inNames = true;
            continue;
        }
        if (inNames) {
            if (std::regex_match(line, m, name))
                exports[m[2]] = std::stoi(m[1]) + base;
            else if (!line.empty())
                inNames = false;
        }
    }
    return exports;
}

// (type id, name id) -> size of the resource's data, from objdump -p's resource directory.
std::map<std::pair<int, int>, long> Resources(const std::string& dump)
{
    std::map<std::pair<int, int>, long> sizes;
    std::istringstream lines(dump);
    std::string line;
    // The run of spaces after the three-digit offset gives the nesting depth. Up to 3 spaces is
    // the type level, 4 or 5 is the name level, and deeper entries (languages) change neither id.
    const std::regex entry(R"(^[0-9a-f]{3}( +)Entry: ID: 0x([0-9a-f]+))");
    const std::regex leaf(R"(Leaf: Addr: 0x[0-9a-f]+, Size: 0x([0-9a-f]+))");
    std::smatch m;
    // Both ids start at -1, so a leaf met before any entry is stored under (-1, -1). That extra
    // key makes the size check in the resource test fail.
    int type = -1, name = -1;
    bool inResources = false;
    while (std::getline(lines, line)) {
        // Everything before the resource directory is ignored, and once the directory is seen the
        // flag stays set for the rest of the dump.
        if (line.find("Resource Directory section") != std::string::npos) inResources = true;
        if (!inResources) continue;
        if (std::regex_search(line, m, entry)) {
            size_t depth = m[1].length();
            int id = std::stoi(m[2], nullptr, 16);
            if (depth <= 3)
                type = id;
            else if (depth <= 5)
                name = id;
        } else if (std::regex_search(line, m, leaf)) {
            // Each leaf is stored under the latest type and name ids. A second leaf under the same
            // pair, such as another language, overwrites the first.
            sizes[{type, name}] = std::stol(m[1], nullptr, 16);
        }
    }
    return sizes;
}

TEST(KirnoDll, IsA32BitWindowsDll)
{
    std::string header = Objdump("-f");
    EXPECT_NE(header.find("file format pei-i386"), std::string::npos) << header;
    EXPECT_NE(header.find("architecture: i386"), std::string::npos) << header;
    std::string dump = Objdump("-p");
    // Matches the Characteristics line, then any number of indented flag lines, one of which must
    // be exactly "DLL".
    EXPECT_TRUE(std::regex_search(dump, std::regex(R"(Characteristics[^\n]*\n(\s+[^\n]+\n)*\s+DLL\n)"))) << dump;
}

TEST(KirnoDll, ExportsEachNameAtItsOrdinalAndNothingElse)
{
    const std::map<std::string, int> expected = {
        {"EnumFile", 2},
        {"Ctl3dGetVer", 201},
        {"Ctl3dSubclassDlg", 202},
        {"Ctl3dSubclassCtl", 203},
        {"Ctl3dCtlColor", 204},
        {"Ctl3dEnabled", 205},
        {"Ctl3dColorChange", 206},
        {"BtnWndProc3d", 207},
        {"EditWndProc3d", 208},
        {"ListWndProc3d", 209},
        {"ComboWndProc3d", 210},
        {"StaticWndProc3d", 211},
        {"Ctl3dRegister", 212},
        {"Ctl3dUnregister", 213},
        {"Ctl3dAutoSubclass", 216},
        {"Ctl3dDlgProc", 217},
        {"Ctl3dCtlColorEx", 218},
        {"Ctl3dSetStyle", 219},
        {"Ctl3dDlgFramePaint", 220},
        {"Ctl3dSubclassDlgEx", 221},
        {"Ctl3dWinIniChange", 222},
    };
    int addressCount = 0;
    std::map<std::string, int> exports = Exports(Objdump("-p"), &addressCount);
    // Comparing whole maps checks every name, every ordinal, and that no extra named export
    // exists.
    EXPECT_EQ(exports, expected);
    // No export by ordinal alone, and none at 214 or 215.
    EXPECT_EQ(addressCount, static_cast<int>(expected.size()));
}

TEST(KirnoDll, ImportsOnlyTheSystemLibraries)
{
    std::string dump = Objdump("-p");
    std::set<std::string> libraries;
    std::smatch m;
    // Each search restarts at the end of the previous match, so every "DLL Name:" line is
    // collected. The set drops repeats.
    for (auto it = dump.cbegin(); std::regex_search(it, dump.cend(), m, std::regex(R"(DLL Name: (\S+))"));
         it = m.suffix().first)
        libraries.insert(m[1]);
    EXPECT_EQ(libraries, (std::set<std::string>{"GDI32.dll", "KERNEL32.dll", "USER32.dll"}));
}

TEST(KirnoDll, CarriesTheCheckBitmapAndVersionResources)
{
    auto resources = Resources(Objdump("-p"));
    // The check stops here if the count is wrong, before the lookups below. The bitmap size works
    // out to 40 + 64 + 1404 = 1508 bytes.
    ASSERT_EQ(resources.size(), 2u);
    // RT_BITMAP 26567: 40-byte header, 16 colours, 39 rows of 36 bytes (70 four-bit pixels, padded).
    EXPECT_EQ(resources[std::make_pair(2, 26567)], 40 + 16 * 4 + 39 * 36);
    // RT_VERSION 1: large enough for the fixed block and the strings below.
    EXPECT_GT(resources[std::make_pair(16, 1)], 0x100);
}

// The value of a version string: it follows its key after the terminator and padding to 4 bytes.
bool HasVersionString(const std::string& bytes, const std::string& key, const std::string& value)
{
    // The key must be followed by a two-byte UTF-16 terminator. Only the first occurrence of the
    // key in the file is examined.
    size_t at = bytes.find(Utf16(key) + std::string(2, '\0'));
    if (at == std::string::npos) return false;
    size_t valueAt = bytes.find(Utf16(value) + std::string(2, '\0'), at);
    // The value must start no more than the key's bytes plus 6 past the key's start: room for the
    // terminator and padding. For "FileVersion" (11 characters) that is 28 bytes.
    return valueAt != std::string::npos && valueAt <= at + 2 * key.size() + 6;
}

TEST(KirnoDll, VersionBlockNamesTheLibrary)
{
    std::string bytes = DllBytes();
    // An unreadable file would make every search below fail; this assertion reports that cause
    // directly.
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(HasVersionString(bytes, "FileDescription", "Zendo Setup Library"));
    EXPECT_TRUE(HasVersionString(bytes, "InternalName", "kirno.dll"));
    EXPECT_TRUE(HasVersionString(bytes, "FileVersion", "1.0.0.0"));
    // VS_FIXEDFILEINFO: signature, structure version, then file version 1.0.0.0 as two words.
    const std::string fixed("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00", 16);
    EXPECT_NE(bytes.find(fixed), std::string::npos);
}

}  // namespace
