// levelc: the level tool of talvijahti. Compiles sources, checks level files,
// draws overviews.
#include "CheckBudget.h"
#include "LevelChecks.h"
#include "LevelFile.h"
#include "LevelSource.h"
#include "Overview.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Printed to stderr for any argument shape that main does not match; main then exits with 2, which
// keeps usage mistakes apart from the exit code 1 used for failed levels.
const char* const usage =
    "usage: levelc compile <source.txt> <out.lev>   compile a level source (it must pass the checks)\n"
    "       levelc check <file.lev>...              read level files and print every problem\n"
    "       levelc render <file.lev> <out.png> [max side]  draw an overview for review\n";

// Prints the problems of one level; returns the number found.
std::size_t Report(const std::string& name, const SLevelData& level)
{
    // The size check comes first so that a level too large to check gives one line and never
    // starts the checks. It counts as one problem, so callers treat it as a failure.
    if (const std::string tooLarge = TooLargeForChecks(level); !tooLarge.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), tooLarge.c_str());
        return 1;
    }
    std::vector<std::string> problems = CheckLayout(level);
    // Layout problems come first, then the solvability ones, moved onto the end of the same list.
    for (std::string& p : CheckSolvable(level)) problems.push_back(std::move(p));
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", name.c_str(), p.c_str());
    // Zero means the level is clean; any nonzero count makes the callers fail.
    return problems.size();
}

int Compile(const std::string& source, const std::string& out)
{
    const SLevelSourceResult parsed = ReadLevelSource(source);
    // The parser's error already names the source and the line, for example "s.txt:5: unknown
    // statement 'box'", so it is printed as it stands.
    if (!parsed.ok) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 1;
    }
    // The compiled bytes must read back through the game's own checks.
    const SLevelLoadResult back = ParseLevel(EncodeLevel(parsed.level), out);
    // The bytes are parsed under the output path's name, so a failure here names the file that
    // would have been written. Each step returns before WriteLevelFile, so a level that fails any
    // step leaves no output file.
    if (!back.ok) {
        std::fprintf(stderr, "%s\n", back.error.c_str());
        return 1;
    }
    if (Report(source, parsed.level) > 0) return 1;
    std::string error;
    if (!WriteLevelFile(out, parsed.level, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::vector<std::string>& files)
{
    int status = 0;
    // The loop never stops early: every file is read and reported, and one failure keeps the
    // status at 1 for the whole run.
    for (const std::string& file : files) {
        const SLevelLoadResult loaded = ReadLevelFile(file);
        if (!loaded.ok) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            status = 1;
            continue;
        }
        // The summary line is printed only for a level with no problems; %g prints a 1000 x 800
        // field as "1000 x 800".
        if (Report(file, loaded.level) > 0)
            status = 1;
        else
            std::printf("%s: ok (%g x %g, %zu obstacles, %zu presents, %zu waypoints, %d snowballs)\n", file.c_str(),
                        double(loaded.level.width), double(loaded.level.height), loaded.level.quads.size(),
                        loaded.level.presents.size(), loaded.level.waypoints.size(), loaded.level.enemyCount);
    }
    return status;
}

// An overview larger than this would be no easier to review, only heavier.
constexpr int maxOverviewSide = 8192;

int Render(const std::string& file, const std::string& out, int maxSide)
{
    const SLevelLoadResult loaded = ReadLevelFile(file);
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    // The overview shades the reach grid and draws the snowball runs: the checks' own work.
    if (const std::string tooLarge = TooLargeForChecks(loaded.level); !tooLarge.empty()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), tooLarge.c_str());
        return 1;
    }
    // main has already limited maxSide to 16 to maxOverviewSide.
    const SOverview picture = RenderOverview(loaded.level, maxSide);
    std::string error;
    if (!WriteOverview(out, picture, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
    // At least one file must follow "check"; every argument after it is taken as a level file.
    if (args.size() >= 2 && args[0] == "check") return Check({args.begin() + 1, args.end()});
    if ((args.size() == 3 || args.size() == 4) && args[0] == "render") {
        // Without a fourth argument the largest side is 1200. A word such as "big" parses as 0 and
        // fails the range test, while "900px" parses as 900. The value is tested as a long before
        // it is narrowed to int, so a huge number cannot wrap into the range.
        const long maxSide = args.size() == 4 ? std::strtol(args[3].c_str(), nullptr, 10) : 1200;
        if (maxSide < 16 || maxSide > maxOverviewSide) {
            std::fprintf(stderr, "levelc: the largest side must be 16 to %d pixels\n", maxOverviewSide);
            return 2;
        }
        return Render(args[1], args[2], int(maxSide));
    }
    std::fputs(usage, stderr);
    return 2;
}
