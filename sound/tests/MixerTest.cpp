// The mixer on its own: handle generations, channel limits, saturation.
#include <gtest/gtest.h>

#include "Mixer.h"

using namespace fmodlite;

namespace {

// Every interleaved value of the frames * 2 is set to value, so both sides carry the same
// constant.
Sample Constant(int16_t value, size_t frames)
{
    Sample s;
    s.pcm.assign(frames * 2, value);
    return s;
}

// The buffer starts zeroed, so frames that no playback covers come back as 0.
std::vector<int16_t> Mix(Mixer& m, int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    m.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, SumSaturatesInsteadOfWrapping)
{
    Mixer m;
    const Sample loud = Constant(30000, 100);
    const Sample low = Constant(-30000, 100);
    m.Play(-1, &loud);
    m.Play(-1, &loud);
    // Two playbacks of 30000 sum to 60000, which is clamped to 32767. The negative pair below
    // reaches -32768 the same way.
    EXPECT_EQ(Mix(m, 10)[0], 32767);
    m.StopAll();
    m.Play(-1, &low);
    m.Play(-1, &low);
    EXPECT_EQ(Mix(m, 10)[0], -32768);
}

TEST(MixerTest, FewerChannelsLimitPlaybacks)
{
    Mixer m;
    m.SetChannelCount(4);
    const Sample s = Constant(100, 1000);
    int handles[5];
    // With four channels, the fifth Play on -1 evicts the oldest playback.
    for (int& h : handles) h = m.Play(-1, &s);
    EXPECT_FALSE(m.IsPlaying(handles[0])) << "the fifth took the oldest channel";
    EXPECT_EQ(handles[4] % 32, handles[0] % 32);
    // Four playbacks of 100 sound, so the evicted one is no longer summed.
    EXPECT_EQ(Mix(m, 1)[0], 400);
    // Channels 0 to 3 are valid here, and -2 is neither a channel nor -1.
    EXPECT_EQ(m.Play(4, &s), 0) << "channel 4 is beyond the count";
    EXPECT_EQ(m.Play(-2, &s), 0);
    EXPECT_NE(m.Play(2, &s), 0) << "a named channel is taken over";
    EXPECT_FALSE(m.IsPlaying(handles[2]));
}

TEST(MixerTest, HandlesStayUniqueAcrossManyReuses)
{
    Mixer m;
    m.SetChannelCount(1);
    const Sample s = Constant(1, 1);
    int previous = 0;
    for (int i = 0; i < 1000; ++i) {
        const int h = m.Play(-1, &s);
        // Even with one channel reused each time, every new handle is greater than the last, so an
        // old handle never matches.
        ASSERT_GT(h, previous);
        EXPECT_FALSE(m.IsPlaying(previous));
        previous = h;
    }
}

TEST(MixerTest, BlocksLongerThanTheScratchAreMixedWhole)
{
    Mixer m;
    // The sample outlasts three scratch blocks, and its last frame is index blockFrames * 3 + 4.
    const Sample s = Constant(7, blockFrames * 3 + 5);
    const int h = m.Play(-1, &s);
    const auto out = Mix(m, blockFrames * 3 + 10);
    EXPECT_EQ(out[2 * (blockFrames * 3 + 4)], 7);
    EXPECT_EQ(out[2 * (blockFrames * 3 + 5)], 0);
    EXPECT_FALSE(m.IsPlaying(h));
}

TEST(MixerTest, StreamRunningDryWaitsUntilTheEnd)
{
    Mixer m;
    // Eight frames are allocated and four are written, so a pass of 6 plays 4 frames and then 2
    // silent ones.
    StreamRing ring(8);
    ring.pcm.assign(ring.pcm.size(), 1000);
    ring.written = 4;
    const int h = m.Play(-1, &ring);
    auto out = Mix(m, 6);
    EXPECT_EQ(out[2 * 3], 1000);
    EXPECT_EQ(out[2 * 4], 0) << "an underrun is silence";
    EXPECT_TRUE(m.IsPlaying(h)) << "the decoder is only late";
    // After the first pass read is 4, so frames 4 and 5 play next and the ended flag then lets the
    // playback stop.
    ring.written = 6;
    ring.ended = true;
    out = Mix(m, 6);
    EXPECT_EQ(out[2 * 1], 1000);
    EXPECT_FALSE(m.IsPlaying(h));
}

TEST(MixerTest, HeldPlaybackWaitsForItsVolumeOrOnePass)
{
    Mixer m;
    m.HoldNewPlaybacks(true);
    const Sample s = Constant(1000, 100);

    // A pass between the play call and the volume call plays nothing of it...
    const int h = m.Play(-1, &s);
    EXPECT_EQ(Mix(m, 10)[0], 0);
    EXPECT_TRUE(m.IsPlaying(h));
    // ...and the volume applies from the first frame on.
    m.SetVolume(h, 51);
    auto out = Mix(m, 10);
    // The volume gives 1000 * 51 / 255 = 200.
    EXPECT_NEAR(out[0], 200, 1);

    // Set at once, the volume lets it play in the very next pass.
    m.StopAll();
    m.SetVolume(m.Play(-1, &s), 51);
    EXPECT_NEAR(Mix(m, 10)[0], 200, 1);

    // Nobody sets a volume: it starts one pass late, from its start.
    m.StopAll();
    const int late = m.Play(-1, &s);
    // This pass plays nothing of the held sample. The next one starts it at frame 0, and its 100
    // frames fill exactly the 100-frame pass.
    Mix(m, 10);
    out = Mix(m, 100);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[2 * 99], 1000);
    EXPECT_FALSE(m.IsPlaying(late));
}

}  // namespace
