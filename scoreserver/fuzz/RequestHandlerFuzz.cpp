// The handler behind the parser: one keeper, reader and limits for the whole fuzz run.
#include "RequestHandlerFuzz.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "RequestHandler.h"
#include "Target.h"

namespace scores::fuzzing {

namespace {

// A few rows in memory; fails every call while `failing` is set.
class MemoryStore : public ScoreStore {
public:
    // The flag is shared with World, so one bit of the control byte switches every store,
    // including those the reader makes later.
    explicit MemoryStore(std::shared_ptr<std::atomic<bool>> failing) : storeFailing(std::move(failing)) {}
    void addAll(const std::vector<ScoreEntry>& entries) override
    {
        if (*storeFailing) throw StoreError("failing on purpose");
        std::lock_guard lock(rowsMutex);
        // Kept short: a long fuzz run must not grow without end.
        for (const ScoreEntry& entry : entries) {
            // Rows past 120 are silently dropped.
            if (rows.size() < 120) rows.push_back(entry);
        }
    }
    std::vector<ScoreEntry> ranked(std::int64_t offset, std::int64_t limit) override
    {
        if (*storeFailing) throw StoreError("failing on purpose");
        std::lock_guard lock(rowsMutex);
        std::vector<ScoreEntry> out;
        // Rows come back in the order they were added, from offset on, at most limit of them.
        for (auto i = offset; i < offset + limit && i < static_cast<std::int64_t>(rows.size()); ++i) {
            out.push_back(rows[static_cast<std::size_t>(i)]);
        }
        return out;
    }
    std::int64_t count() override
    {
        if (*storeFailing) throw StoreError("failing on purpose");
        std::lock_guard lock(rowsMutex);
        return static_cast<std::int64_t>(rows.size());
    }

private:
    std::shared_ptr<std::atomic<bool>> storeFailing;
    // Both members are static, so the keeper's store and each store the reader's factory makes all
    // see one list; the mutex guards it across those instances.
    static inline std::mutex rowsMutex;
    static inline std::vector<ScoreEntry> rows{{"anna", 1200}, {"joe b", 950}};
};

struct World {
    std::shared_ptr<std::atomic<bool>> failing = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<std::int64_t>> ticks = std::make_shared<std::atomic<std::int64_t>>(0);
    Metrics metrics;
    AddressLimits limits{AddressLimitSettings{4, 5},
                         [ticks = ticks] { return TimePoint(std::chrono::seconds(ticks->load())); }};
    ScoreKeeper keeper{std::make_unique<MemoryStore>(failing), &metrics};
    ScoreReader reader{[failing = failing] { return std::make_unique<MemoryStore>(failing); }};
    RequestHandler handler{keeper, reader, limits, metrics};
};

World& world()
{
    // Never destroyed: the threads live as long as the fuzzing process.
    static World* w = new World;
    return *w;
}

// The code follows "HTTP/1.x ", which is 9 characters; an answer shorter than 12 or without that
// prefix gives -1, which the range check then refuses.
int statusOf(const std::string& answer)
{
    if (answer.size() < 12 || answer.compare(0, 7, "HTTP/1.") != 0) return -1;
    return std::atoi(answer.c_str() + 9);
}

}  // namespace

// Control bits: bit 7 makes the store fail, the low five advance the clock by 0 to 31 seconds, and
// bits 5 and 6 pick one of four addresses. Example: 0xA5 fails the store, adds 5 seconds and uses
// 192.0.2.1.
void checkHandler(const Request& request, unsigned char control)
{
    World& w = world();
    w.failing->store((control & 0x80) != 0);
    w.ticks->fetch_add(control & 0x1f);
    std::string address = "192.0.2." + std::to_string((control >> 5) & 3);

    // Whether the request stored a score is read from the keeper's tally changing across the call.
    std::uint64_t before = w.keeper.tally().scores;
    std::promise<std::string> answered;
    auto answer = answered.get_future();
    auto calls = std::make_shared<std::atomic<int>>(0);
    w.handler.handle(
        request, ClientAddress::fromText(address),
        [calls, answered = std::make_shared<std::promise<std::string>>(std::move(answered))](std::string bytes) {
            // The counter catches a second call of the answer callback.
            if (calls->fetch_add(1) != 0) std::abort();  // answered twice
            answered->set_value(std::move(bytes));
        });
    // A handler that has not answered within 20 seconds aborts, so the fuzzer sees a hang as a
    // crash.
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) std::abort();
    std::string bytes = answer.get();
    bool stored = w.keeper.tally().scores != before;

    auto target = splitTarget(request.target);
    bool save = target && target->path == "/teamweb/wtrq/save.php";
    if (request.form == RequestForm::simple) {
        // The game's form: "!" closes the answer exactly when the score was stored.
        if (!bytes.empty() && bytes.back() == '!' && !stored) std::abort();
        if (stored && (bytes.empty() || bytes.back() != '!')) std::abort();
        // In the simple form, a target other than save gets an empty answer.
        if (!save && !bytes.empty()) std::abort();
        return;
    }
    // Every other form must begin with an HTTP status line from 200 to 599.
    int status = statusOf(bytes);
    if (status < 200 || status > 599) std::abort();
    // A GET to save answers 200 exactly when the score was stored.
    if (save && request.method == "GET" && (status == 200) != stored) std::abort();
    // No other request may store anything.
    if (stored && !(save && request.method == "GET")) std::abort();
    bool reads = request.method == "GET" || request.method == "HEAD";
    if (reads && target && target->path == "/teamweb/wtrq/") {
        auto page = target->parameter("page");
        // A page number past the cap is not found, whatever the store holds.
        if (page && !page->empty() && page->find_first_not_of("0123456789") == std::string::npos) {
            // Leading zeros are stripped: "000201" gives "201", past the cap; "000" gives an empty
            // string, which is not. More than three digits counts as past the cap, so stoi never
            // sees a long number.
            std::string digits = page->substr(std::min(page->find_first_not_of('0'), page->size()));
            bool pastCap = digits.size() > 3 || (!digits.empty() && std::stoi(digits) > 200);
            if (pastCap && status != 404) std::abort();
        }
    }
}

}  // namespace scores::fuzzing
