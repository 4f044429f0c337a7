// The frame pacer gives back what is left of the budget, and nothing after a slow pass.
#include "jwe/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Time moves only when a test adds to now or the pacer delays; each delay is recorded and advances
// now by its length.
class ManualClock : public TickSource {
public:
    explicit ManualClock(Uint32 start) : now(start) {}
    Uint32 ticks() override { return now; }
    void delay(Uint32 milliseconds) override
    {
        delays.push_back(milliseconds);
        now += milliseconds;
    }
    Uint32 now;
    std::vector<Uint32> delays;
};

TEST(BudgetFramePacer, SleepsTheRestOfEachFrame)
{
    // For fast passes from 1000: a 0 ms pass leaves all 10 ms, a 3 ms pass 7, a 9 ms pass 1.
    // Passes of 10 and 25 ms get nothing, as spent is not under the budget. Wrapping: 0xFFFFFFFA
    // plus 2, then a delay of 8, wraps the clock to 4, and an 8 ms pass then waits 2.
    const struct {
        const char* label;
        Uint32 start;
        std::vector<Uint32> passTimes;
        std::vector<Uint32> expectedDelays;
    } cases[] = {
        {"fast passes", 1000, {0, 3, 9}, {10, 7, 1}},
        {"slow passes are not held back", 1000, {10, 25, 4}, {6}},
        {"tick count wrapping", 0xFFFFFFFAu, {2, 8}, {8, 2}},
    };
    for (const auto& c : cases) {
        ManualClock clock(c.start);
        // The pacer takes the clock's start as the end of the previous pass.
        BudgetFramePacer pacer(clock, 10);
        for (Uint32 passTime : c.passTimes) {
            clock.now += passTime;
            pacer.passDone();
        }
        EXPECT_EQ(clock.delays, c.expectedDelays) << c.label;
    }
}

}  // namespace

namespace {

// SDL's event queue on the dummy video driver, emptied before and after.
class RestingPacer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
        // Whatever setting the mode queued is thrown away, so each test starts from an empty
        // queue.
        drain();
    }
    void TearDown() override { SDL_Quit(); }
    static void drain()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
    }
    static void pushUserEvent()
    {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
};

// A clock whose delays can push an event once enough of them have passed.
class EventAfterDelays : public ManualClock {
public:
    EventAfterDelays(Uint32 start, size_t delaysBeforeEvent) : ManualClock(start), due(delaysBeforeEvent) {}
    void delay(Uint32 milliseconds) override
    {
        ManualClock::delay(milliseconds);
        // Pushed once, right after the delay that brings the count to due.
        if (delays.size() == due) {
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        }
    }
    size_t due;
};

TEST_F(RestingPacer, AQueuedEventEndsTheWaitAtOnceAndStaysQueued)
{
    ManualClock clock(500);
    BudgetFramePacer pacer(clock, 10);
    pushUserEvent();
    pacer.waitForEvents();
    // The peek found the event before the first delay.
    EXPECT_TRUE(clock.delays.empty());
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1) << "the wait only looks at the queue";
    EXPECT_EQ(event.type, SDL_USEREVENT);
}

TEST_F(RestingPacer, WaitsInBudgetSlicesUntilAnEventArrives)
{
    // The tick count wraps after the second delay, yet waited stays 10, 20 and so on; the event
    // pushed by the seventh delay ends the wait.
    EventAfterDelays clock(0xFFFFFFF0u, 7);  // the tick count wraps during the wait
    BudgetFramePacer pacer(clock, 10);
    pacer.waitForEvents();
    EXPECT_EQ(clock.delays, (std::vector<Uint32>(7, 10)));
}

TEST_F(RestingPacer, ATimeoutEndsAnEmptyWaitOnTime)
{
    const struct {
        Uint32 timeout;
        std::vector<Uint32> delays;
    } cases[] = {{35, {10, 10, 10, 5}}, {10, {10}}, {3, {3}}, {0, {}}};
    for (const auto& c : cases) {
        ManualClock clock(1000);
        BudgetFramePacer pacer(clock, 10);
        pacer.waitForEvents(c.timeout);
        EXPECT_EQ(clock.delays, c.delays) << "timeout " << c.timeout;
    }
}

// A pacer that cannot wait (a test's script, say) just ends the pass.
TEST(FramePacerDefault, WaitingEndsThePassLikePassDone)
{
    // Only passDone is overridden, so both calls use the base waitForEvents, which ignores the
    // timeout.
    struct Counting : FramePacer {
        void passDone() override { ++passes; }
        int passes = 0;
    } pacer;
    pacer.waitForEvents();
    pacer.waitForEvents(50);
    EXPECT_EQ(pacer.passes, 2);
}

}  // namespace
