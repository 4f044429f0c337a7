// Decoding with validation, and encoding, of the level file layout.
#include "LevelFile.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <tuple>

namespace {

// F32 and PutU32 reinterpret the same 32 bits as a float, so the file layout only means what it
// says where float is a 4-byte IEEE single; the assert stops the build anywhere else instead of
// letting the format silently change.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// Reads little-endian fields from a byte buffer whose length was checked beforehand.
class CByteReader {
public:
    // Only a reference to the vector is kept, so the bytes must outlive the reader; reading starts
    // at offset 0 and moves forward only through U32.
    explicit CByteReader(const std::vector<unsigned char>& bytes) : bytes(bytes) {}

    uint32_t U32()
    {
        // Lowest byte first: bytes 01 00 00 00 give 1. Nothing checks the bounds here, so the
        // caller must first prove the buffer covers every read, as ParseLevel does with the header
        // length and then the computed record total.
        uint32_t v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                     uint32_t(bytes[at + 3]) << 24;
        at += 4;
        return v;
    }
    // A bit reinterpretation rather than a conversion: bytes ff ff ff ff give -1, so negative
    // counts reach CheckCount as negatives.
    int32_t I32() { return std::bit_cast<int32_t>(U32()); }
    // NaN and infinities come through unchanged; ParseLevel's Finite checks are what reject them.
    float F32() { return std::bit_cast<float>(U32()); }
    // Each F32 advances the cursor, so x must be read before y to follow file order.
    SLevelPoint Point()
    {
        SLevelPoint p;
        p.x = F32();
        p.y = F32();
        return p;
    }

private:
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
};

void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    // Lowest byte first, the mirror of CByteReader::U32.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutPoint(std::vector<unsigned char>& out, const SLevelPoint& p)
{
    // The exact bits are written, so a level that ParseLevel accepted encodes back to the same
    // bytes it came from.
    PutU32(out, std::bit_cast<uint32_t>(p.x));
    PutU32(out, std::bit_cast<uint32_t>(p.y));
}

std::string Number(float v)
{
    char text[32];
    // %g keeps error lines short: 1e30f prints as "1e+30", NaN as "nan", 10.0f as "10".
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

bool Finite(const SLevelPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool FarOutside(const SLevelPoint& p, const SLevelData& level)
{
    const float m = levelCoordinateMargin;
    // The edges are inclusive: in a 1200-wide level x = 2200 passes and 2201 fails. Every
    // comparison with NaN is false, so a NaN point is never "far outside"; callers test Finite
    // first for that reason.
    return p.x < -m || p.y < -m || p.x > level.width + m || p.y > level.height + m;
}

// The error for a finite point that lies too far out: "<what> (x, y) lies more than ...".
std::string FarOutsideProblem(const std::string& what, const SLevelPoint& p, const SLevelData& level)
{
    return what + " (" + Number(p.x) + ", " + Number(p.y) + ") lies more than " + Number(levelCoordinateMargin) +
           " pixels outside the " + Number(level.width) + " x " + Number(level.height) + " level";
}

SLevelLoadResult Fail(const std::string& name, const std::string& problem)
{
    // ok stays false and level stays empty, so callers can rely on ok alone.
    SLevelLoadResult result;
    result.error = name + ": " + problem;
    return result;
}

// Returns an empty string when the count is acceptable.
std::string CheckCount(const char* what, int32_t count, int32_t limit)
{
    // The sign is tested first, so -1 is reported as negative and is never compared with the
    // limit.
    if (count < 0) return std::string(what) + " count " + std::to_string(count) + " is negative";
    if (count > limit)
        return std::string(what) + " count " + std::to_string(count) + " exceeds the limit of " + std::to_string(limit);
    return {};
}

}  // namespace

SLevelLoadResult ParseLevel(const std::vector<unsigned char>& bytes, const std::string& name)
{
    // This makes the ten header reads below safe; a 39-byte file stops here.
    if (bytes.size() < levelHeaderBytes)
        return Fail(name, "file is " + std::to_string(bytes.size()) + " bytes, shorter than the " +
                              std::to_string(levelHeaderBytes) + "-byte header");

    CByteReader in(bytes);
    SLevelData level;
    level.width = in.F32();
    level.height = in.F32();
    level.start = in.Point();
    level.end = in.Point();
    const int32_t quadCount = in.I32();
    const int32_t presentCount = in.I32();
    const int32_t waypointCount = in.I32();
    level.enemyCount = in.I32();

    // Written as !(w > 0) rather than w <= 0 so that NaN fails too; the upper bound keeps width +
    // margin within a range where the FarOutside comparisons stay meaningful.
    if (!std::isfinite(level.width) || !std::isfinite(level.height) || !(level.width > 0.0f) ||
        !(level.height > 0.0f) || level.width > maxLevelSide || level.height > maxLevelSide)
        return Fail(name, "level size " + Number(level.width) + " x " + Number(level.height) +
                              " is not a positive finite size");
    // Finiteness has to come first because FarOutside lets NaN through.
    if (!Finite(level.start)) return Fail(name, "start point is not finite");
    if (FarOutside(level.start, level)) return Fail(name, FarOutsideProblem("start point", level.start, level));
    if (!Finite(level.end)) return Fail(name, "exit point is not finite");
    if (FarOutside(level.end, level)) return Fail(name, FarOutsideProblem("exit point", level.end, level));

    // The counts are checked in header order, so the first bad one is the one reported. They must
    // be known non-negative and bounded before the size_t casts below, where -1 would become an
    // enormous size.
    for (const auto& [what, count, limit] :
         {std::tuple{"quad", quadCount, maxLevelQuads}, std::tuple{"present", presentCount, maxLevelPresents},
          std::tuple{"waypoint", waypointCount, maxLevelWaypoints},
          std::tuple{"snowball", level.enemyCount, maxLevelEnemies}}) {
        std::string problem = CheckCount(what, count, limit);
        if (!problem.empty()) return Fail(name, problem);
    }
    // Snowball i starts on waypoint i, so 2 snowballs with 1 waypoint are refused.
    if (waypointCount < level.enemyCount)
        return Fail(name, "waypoint count " + std::to_string(waypointCount) + " is less than the snowball count " +
                              std::to_string(level.enemyCount));

    // The counts are bounded, so this sum cannot overflow.
    const std::size_t needed = levelHeaderBytes + levelQuadBytes * std::size_t(quadCount) +
                               levelPointBytes * (std::size_t(presentCount) + std::size_t(waypointCount));
    // The reader has no bounds checks, so the whole record area is proved present before any
    // record is read. For the sample level that is 40 + 32·2 + 8·(1 + 3) = 136 bytes; any bytes
    // after that are never read.
    if (bytes.size() < needed)
        return Fail(name,
                    "file is " + std::to_string(bytes.size()) + " bytes but its counts need " + std::to_string(needed));

    level.quads.resize(std::size_t(quadCount));
    for (std::size_t i = 0; i < level.quads.size(); ++i) {
        for (SLevelPoint& corner : level.quads[i].corners) {
            corner = in.Point();
            // Each corner is checked as soon as it is read, so the error names the first bad quad,
            // counted from 0.
            if (!Finite(corner)) return Fail(name, "quad " + std::to_string(i) + " has a corner that is not finite");
            if (FarOutside(corner, level))
                return Fail(name, FarOutsideProblem("quad " + std::to_string(i) + " corner", corner, level));
        }
    }
    level.presents.resize(std::size_t(presentCount));
    for (std::size_t i = 0; i < level.presents.size(); ++i) {
        level.presents[i] = in.Point();
        if (!Finite(level.presents[i]))
            return Fail(name, "present " + std::to_string(i) + " is not at a finite position");
        if (FarOutside(level.presents[i], level))
            return Fail(name, FarOutsideProblem("present " + std::to_string(i), level.presents[i], level));
    }
    level.waypoints.resize(std::size_t(waypointCount));
    for (std::size_t i = 0; i < level.waypoints.size(); ++i) {
        level.waypoints[i] = in.Point();
        if (!Finite(level.waypoints[i]))
            return Fail(name, "waypoint " + std::to_string(i) + " is not at a finite position");
        if (FarOutside(level.waypoints[i], level))
            return Fail(name, FarOutsideProblem("waypoint " + std::to_string(i), level.waypoints[i], level));
    }

    SLevelLoadResult result;
    result.ok = true;
    result.level = std::move(level);
    return result;
}

SLevelLoadResult ReadLevelFile(const std::string& path)
{
    // C stdio rather than streams: a read error (a folder given as the path, a
    // failing disk) then comes back as a status instead of an exception.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Fail(path, std::string("cannot open the file: ") + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may overwrite it.
    const int readError = errno;
    std::fclose(file);
    if (failed) return Fail(path, std::string("cannot read the file: ") + std::strerror(readError));
    // The path also serves as the file name in every error line.
    return ParseLevel(bytes, path);
}

std::vector<unsigned char> EncodeLevel(const SLevelData& level)
{
    std::vector<unsigned char> out;
    // The same sizes ParseLevel adds up as needed, so the buffer is allocated once.
    out.reserve(levelHeaderBytes + levelQuadBytes * level.quads.size() +
                levelPointBytes * (level.presents.size() + level.waypoints.size()));
    PutU32(out, std::bit_cast<uint32_t>(level.width));
    PutU32(out, std::bit_cast<uint32_t>(level.height));
    PutPoint(out, level.start);
    PutPoint(out, level.end);
    // These counts come from the vector sizes, so the header always matches the records that
    // follow. enemyCount is written as it is, and nothing here checks it against the waypoints or
    // the limits.
    PutU32(out, uint32_t(level.quads.size()));
    PutU32(out, uint32_t(level.presents.size()));
    PutU32(out, uint32_t(level.waypoints.size()));
    PutU32(out, std::bit_cast<uint32_t>(level.enemyCount));
    // Quads, then presents, then waypoints: the order ParseLevel reads them in.
    for (const SLevelQuad& quad : level.quads)
        for (const SLevelPoint& corner : quad.corners) PutPoint(out, corner);
    for (const SLevelPoint& p : level.presents) PutPoint(out, p);
    for (const SLevelPoint& p : level.waypoints) PutPoint(out, p);
    return out;
}

bool WriteLevelFile(const std::string& path, const SLevelData& level, std::string& error)
{
    const std::vector<unsigned char> bytes = EncodeLevel(level);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = path + ": cannot create the file: " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a failed write is only known once the stream has been
    // checked after close.
    file.close();
    if (!file) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}
