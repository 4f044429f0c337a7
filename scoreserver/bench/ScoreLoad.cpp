// wtrq-scores-load: submissions per second against a running wtrq-scores (loopback only).
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "LoadClient.h"

namespace {

// Help goes to standard error; 2 is the exit status for bad arguments, as at the other refusals.
int usage()
{
    std::fputs("usage: wtrq-scores-load [--port N] [--clients N] [--requests N] [--seconds S] [--tag T]\n"
               "                        [--addresses FIRST-LAST]\n"
               "Sends the game's line from N concurrent clients to 127.0.0.1, one connection each,\n"
               "and prints the submissions answered per second. Names are T followed by a number.\n"
               "--addresses spreads the clients over loopback source addresses (127.0.0.2-127.0.0.50),\n"
               "so that the server's per-address limits see many clients.\n"
               "Only answers that end in \"!\" (stored) count as answered.\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // These defaults replace the plan's own: port 8642, 200000 requests and 20 seconds, so a
    // default run usually ends at the time limit rather than the count.
    scores::LoadPlan plan;
    plan.port = 8642;
    plan.requests = 200000;
    plan.timeLimit = std::chrono::seconds(20);
    std::string tag = "load";
    // Options come in pairs; the step at the end of the loop skips the value just read.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // An option given last, without its value, is refused.
        if (i + 1 >= argc) return usage();
        // atol reads text that is not a number as 0, which the check after the loop refuses for
        // --clients and --requests.
        long value = std::atol(argv[i + 1]);
        if (option == "--port") {
            plan.port = static_cast<unsigned short>(value);
        } else if (option == "--clients") {
            plan.concurrency = static_cast<std::size_t>(value);
        } else if (option == "--requests") {
            plan.requests = static_cast<std::size_t>(value);
        } else if (option == "--seconds") {
            plan.timeLimit = std::chrono::seconds(value);
        } else if (option == "--tag") {
            tag = argv[i + 1];
        } else if (option == "--addresses") {
            try {
                plan.sources = scores::addressRange(argv[i + 1]);
            } catch (const std::invalid_argument& error) {
                std::fprintf(stderr, "wtrq-scores-load: --addresses: %s\n", error.what());
                return 2;
            }
            for (const std::string& source : plan.sources) {
                // A source address must start with "127.": loopback only.
                if (source.compare(0, 4, "127.") != 0) {
                    std::fprintf(stderr, "wtrq-scores-load: --addresses: only loopback addresses, not %s\n",
                                 source.c_str());
                    return 2;
                }
            }
        } else {
            return usage();
        }
        ++i;
    }
    // A tag may be at most 8 characters long.
    if (plan.concurrency == 0 || plan.requests == 0 || tag.size() > 8) return usage();
    // The tag is captured by reference; it outlives runLoad because both belong to main. Request
    // 123456 with tag "load" is named "load123456" and scores 123456 mod 100000 = 23456.
    plan.request = [&tag](std::size_t index) {
        return scores::gameLine(tag + std::to_string(index), static_cast<int>(index % 100000));
    };
    scores::LoadResult result = scores::runLoad(plan);
    std::printf("clients %zu, answered %zu, failed %zu, %.2f s, %.0f submissions/s\n", plan.concurrency,
                result.answered.size(), result.failed, result.seconds, result.answered.size() / result.seconds);
    if (result.failed) std::printf("first failure: %s\n", result.firstFailure.c_str());
    // Any failure, even with most requests answered, makes the exit status 1.
    return result.failed ? 1 : 0;
}
