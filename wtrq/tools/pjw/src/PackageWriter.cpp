// Package assembly and writing.
#include "pjw/PackageWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>

namespace pjw {

namespace {

// Every limit is checked before any byte is built, so buildPackage either returns a whole package
// or throws, and the first member that breaks a rule decides the message.
void checkMembers(const std::vector<PackageMember>& members)
{
    // The count has to fit the single header byte at index 5.
    if (members.size() > 255) {
        throw std::invalid_argument("a package holds at most 255 members, not " + std::to_string(members.size()));
    }
    std::set<std::string> seen;
    for (const PackageMember& member : members) {
        if (member.name.empty()) {
            throw std::invalid_argument("a member name cannot be empty");
        }
        if (member.name.size() > 63) {
            throw std::invalid_argument("member name \"" + member.name + "\" is longer than 63 characters");
        }
        // Spaces separate the fields of the directory, so a name with one would split into two
        // fields.
        if (member.name.find(' ') != std::string::npos) {
            throw std::invalid_argument("member name \"" + member.name + "\" contains a space");
        }
        // insert's second is false when the name is already in the set.
        if (!seen.insert(member.name).second) {
            throw std::invalid_argument("member name \"" + member.name + "\" appears twice");
        }
        if (member.data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            throw std::invalid_argument("member \"" + member.name + "\" is larger than 2147483647 bytes");
        }
    }
}

}  // namespace

std::vector<uint8_t> buildPackage(const std::vector<PackageMember>& members, uint8_t key, uint8_t separator)
{
    checkMembers(members);
    // Header: four magic bytes, the key, then the member count as one byte.
    std::vector<uint8_t> bytes = {'P', 'J', 'W', '1', key, static_cast<uint8_t>(members.size())};
    for (const PackageMember& member : members) {
        // Each directory entry is the name, a space, the size in decimal and a space; "a.png" with
        // 3 bytes gives "a.png 3 ".
        const std::string entry = member.name + " " + std::to_string(member.data.size()) + " ";
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    for (size_t i = 0; i < members.size(); ++i) {
        // The separator goes only between members: n members give n - 1 separators, and none
        // follows the last.
        if (i > 0) {
            bytes.push_back(separator);
        }
        for (uint8_t plain : members[i].data) {
            // The sum wraps modulo 256: with key 2, the byte 0xFF becomes 0x01.
            bytes.push_back(static_cast<uint8_t>(plain + key));
        }
    }
    return bytes;
}

void writePackage(const std::string& path, const std::vector<PackageMember>& members, uint8_t key)
{
    // Built first, so members the format cannot hold throw before any file is created.
    const std::vector<uint8_t> bytes = buildPackage(members, key);
    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write \"" + path + "\": " + std::strerror(errno));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs even after a short write, so the handle is closed on every path.
    const bool closed = std::fclose(out) == 0;
    // The package appears under its name only through rename, after a full write and close; on any
    // failure the partial file is removed.
    if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        // errno is read before std::remove, which may change it.
        const std::string reason = std::strerror(errno);
        std::remove(partial.c_str());
        throw std::runtime_error("cannot write \"" + path + "\": " + reason);
    }
}

}  // namespace pjw
