// The game's pausable clock: it stands still while paused, goes on from where it stopped, and
// keeps doing so across the tick count's wrap and repeated pauses.
#include <gtest/gtest.h>

#include "support/ManualClock.h"
#include "world/PausableClock.h"

namespace wtrq {
namespace {

TEST(PausableClock, StandsStillWhilePausedAndGoesOnFromWhereItStopped)
{
    test::ManualClock source(5000);
    PausableClock clock(source);
    EXPECT_EQ(clock.now(), 5000u);
    source.advance(250);
    EXPECT_EQ(clock.now(), 5250u);
    clock.pause();
    EXPECT_TRUE(clock.isPaused());
    source.advance(10 * 60 * 1000);
    EXPECT_EQ(clock.now(), 5250u) << "ten minutes of pause count for nothing";
    clock.resume();
    EXPECT_FALSE(clock.isPaused());
    EXPECT_EQ(clock.now(), 5250u);
    source.advance(40);
    EXPECT_EQ(clock.now(), 5290u);
}

TEST(PausableClock, RepeatedPausesAddUpAndDoubleCallsChangeNothing)
{
    test::ManualClock source(0);
    PausableClock clock(source);
    struct Step {
        int advance;
        bool pauseBefore;
        Ticks expected;
    };
    // Pausing a paused clock keeps its first stop; resuming a running one moves nothing.
    const Step steps[] = {{100, false, 100}, {300, true, 100}, {200, true, 100},
                          {50, false, 150},  {70, false, 220}, {1000, true, 220}};
    for (const Step& s : steps) {
        if (s.pauseBefore) {
            clock.pause();
        } else {
            clock.resume();
        }
        source.advance(static_cast<Ticks>(s.advance));
        EXPECT_EQ(clock.now(), s.expected) << "after " << s.advance;
    }
}

TEST(PausableClock, WorksAcrossTheTickCountsWrap)
{
    test::ManualClock source(0xFFFFFFFFu - 500);
    PausableClock clock(source);
    source.advance(200);
    clock.pause();
    const Ticks stopped = clock.now();
    source.advance(1000);  // the source wraps while paused
    clock.resume();
    EXPECT_EQ(clock.now(), stopped);
    source.advance(600);  // and the clock itself wraps once it runs again
    EXPECT_EQ(clock.now(), stopped + 600);
    EXPECT_EQ(ticksSince(clock.now(), stopped), 600u);
}

}  // namespace
}  // namespace wtrq
