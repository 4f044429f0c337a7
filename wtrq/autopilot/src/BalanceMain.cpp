// wtrq-balance: plays whole games headless in simulated time with several strategies and prints
// each strategy's lowest, median and highest score over the seeds, so that what each industry
// is worth can be seen again after a number of the economy changes.
//
//   wtrq-balance [--seeds N] [--first-seed K] [--data FOLDER] [--seconds S] [--strategy NAME] [--each]
//
// The seeds are K (default 1) to K + N - 1; --each also prints every game's score and what stood
// on its map at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "autopilot/SimulatedGame.h"
#include "jwe/Exceptions.h"
#include "world/World.h"

namespace {

struct Arguments {
    int seeds = 20;
    int firstSeed = 1;
    int seconds = wtrq::fullGameSeconds;
    std::string data = WTRQ_BALANCE_DATA;
    bool eachGame = false;
    std::string only;  // one strategy by name, or all
};

bool positive(const char* text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 1 || parsed > 100000) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parse(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seeds") == 0 && hasValue && positive(argv[i + 1], arguments.seeds)) {
            ++i;
        } else if (std::strcmp(argv[i], "--first-seed") == 0 && hasValue &&
                   positive(argv[i + 1], arguments.firstSeed)) {
            ++i;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue && positive(argv[i + 1], arguments.seconds)) {
            ++i;
        } else if (std::strcmp(argv[i], "--strategy") == 0 && hasValue) {
            arguments.only = argv[++i];
        } else if (std::strcmp(argv[i], "--each") == 0) {
            arguments.eachGame = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
            arguments.data = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "wtrq-balance: cannot use \"%s\"\nusage: wtrq-balance [--seeds N] [--first-seed K] [--data FOLDER] [--seconds S] [--strategy NAME] [--each]\n",
                argv[i]);
            return false;
        }
    }
    return true;
}

// One game's end: the score and what stood on the map.
void describe(const wtrq::pilot::Strategy& strategy, int seed, const wtrq::GameScreen& game,
              const wtrq::pilot::GameRecord& record)
{
    int count[9] = {};
    for (const wtrq::Building& b : game.world.buildings) ++count[static_cast<int>(b.type)];
    int elves[4] = {};
    for (const wtrq::Elf& e : game.world.elves) ++elves[static_cast<int>(e.type)];
    std::printf("  %s seed %d: score %d (money %d wood %d steel %d plastic %d); offices %d woodworkers %d "
                "factories %d plastics %d foundries %d mines %d iron %d oil %d; workers %d geologists %d "
                "carriers %d; %d presses\n",
                strategy.name.c_str(), seed, record.score, game.world.money, game.world.wood, game.world.steel,
                game.world.plastic, count[1], count[2], count[3], count[4], count[5], count[6], count[7], count[8],
                elves[1], elves[2], elves[3], record.presses);
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parse(argc, argv, arguments)) return 2;
    try {
        // Nobody sees these games: a screen of a few pixels saves most of the drawing.
        wtrq::pilot::HeadlessSession session(arguments.data, 16, 16);
        std::printf("%-16s %10s %10s %10s   (%d seeds, %d s games)\n", "strategy", "min", "median", "max",
                    arguments.seeds, arguments.seconds);
        bool played = false;
        for (const wtrq::pilot::Strategy& strategy : wtrq::pilot::allStrategies()) {
            if (!arguments.only.empty() && strategy.name != arguments.only) continue;
            played = true;
            std::vector<int> scores;
            for (int seed = arguments.firstSeed; seed < arguments.firstSeed + arguments.seeds; ++seed) {
                wtrq::pilot::SimulatedGame game(static_cast<unsigned>(seed), strategy, arguments.seconds);
                const wtrq::pilot::GameRecord record = game.play();
                if (!record.reachedScoreBoard) {
                    std::fprintf(stderr, "wtrq-balance: %s, seed %d: the game ended before its time\n",
                                 strategy.name.c_str(), seed);
                    return 1;
                }
                scores.push_back(record.score);
                if (arguments.eachGame) describe(strategy, seed, game.screen(), record);
            }
            std::sort(scores.begin(), scores.end());
            const std::size_t n = scores.size();
            const double median = n % 2 == 1 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
            std::printf("%-16s %10d %10.0f %10d\n", strategy.name.c_str(), scores.front(), median, scores.back());
            std::fflush(stdout);
        }
        if (!played) {
            std::fprintf(stderr, "wtrq-balance: no strategy is called \"%s\"\n", arguments.only.c_str());
            return 2;
        }
    } catch (const JWEException& failure) {
        std::fprintf(stderr, "wtrq-balance: %s %s\n", failure.what(), failure.getDetail().c_str());
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "wtrq-balance: %s\n", failure.what());
        return 1;
    }
    return 0;
}
