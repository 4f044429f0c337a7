// Streams through the public calls: whole-file playback decoded ahead, restart, close.
#include <cstdio>

#include "PulledLibrary.h"

using soundtest::Peak;

namespace {

// Each test opens a stream on a generated file, plays it on a free channel and pulls the mix
// through Render, whose result is read here as interleaved stereo: sample 2*i is frame i's left
// side.
class StreamTest : public PulledLibrary {
protected:
    // Renders until the channel ends; answers the frames rendered and the last non-silent one.
    std::pair<int, int> PlayOut(int channel, int limit)
    {
        // Counts whole pieces of 1000 frames, so the answer is always a multiple of 1000, and a
        // channel ending on its 20000th frame gives 20000 only if it stops inside that same piece.
        int frames = 0;
        int lastSound = -1;
        while (FSOUND_IsPlaying(channel) && frames < limit) {
            const auto out = Render(1000);
            for (int i = 0; i < 1000; ++i)
                if (out[2 * i] != 0) lastSound = frames + i;
            frames += 1000;
        }
        return {frames, lastSound};
    }
};

TEST_F(StreamTest, PlaysItsWholeFileLongerThanTheDecodeAhead)
{
    // Three seconds: several times what is ever decoded ahead.
    const int length = 3 * 44100;
    FSOUND_STREAM* st = FSOUND_Stream_Open(Sine("long.wav", length).c_str(), 0, 0, 0);
    ASSERT_NE(st, nullptr);
    const int ch = FSOUND_Stream_Play(FSOUND_FREE, st);
    ASSERT_NE(ch, 0);
    FSOUND_SetVolume(ch, 255);

    std::vector<int16_t> all;
    // all.size() counts samples, two a frame, so the cap is two file lengths of frames; a stream
    // that never ends stops here and then fails the next check.
    while (FSOUND_IsPlaying(ch) && all.size() < static_cast<size_t>(length) * 4) {
        const auto out = Render(4410);
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_FALSE(FSOUND_IsPlaying(ch));
    // Every tenth of a second of the file came out at full level, without gaps.
    for (int t = 0; t < 30; ++t)
        EXPECT_NEAR(Peak(all.data() + t * 4410 * 2, 4410), 16384, 2) << "at " << t / 10.0 << " s";
    // Thirty pieces of 4410 frames are exactly the file, so if the channel stops with the last of
    // them this span is empty and Peak answers 0.
    EXPECT_EQ(Peak(all.data() + length * 2, all.size() / 2 - length), 0) << "silence after the end";
    FSOUND_Stream_Close(st);
}

TEST_F(StreamTest, StopThenPlayStartsOverFromTheTop)
{
    FSOUND_STREAM* st = FSOUND_Stream_Open(Sine("s.wav", 20000).c_str(), 0, 0, 0);
    const int first = FSOUND_Stream_Play(FSOUND_FREE, st);
    const auto start = Render(100);
    Render(5000);
    EXPECT_EQ(FSOUND_Stream_Stop(st), 1);
    EXPECT_FALSE(FSOUND_IsPlaying(first));
    EXPECT_EQ(Peak(Render(500).data(), 500), 0);

    const int second = FSOUND_Stream_Play(FSOUND_FREE, st);
    EXPECT_NE(second, first);
    EXPECT_EQ(Render(100), start);
    // Render(100) already took frames 0..99, so the file's last frame 19999 falls at PlayOut's
    // frame 19899, inside its twentieth piece: hence 20000 frames and lastSound below 19900.
    auto [frames, lastSound] = PlayOut(second, 100000);
    EXPECT_EQ(frames, 20000) << "the playback ends in the piece holding its last frame";
    EXPECT_LT(lastSound, 20000 - 100);
    FSOUND_Stream_Close(st);
}

TEST_F(StreamTest, ResampledStreamKeepsItsDuration)
{
    soundtest::SineWav sine;
    sine.rate = 22050;
    sine.frames = 22050;  // one second
    const std::string path = dir.File("slow.wav");
    ASSERT_TRUE(soundtest::WriteSineWav(path, sine));
    FSOUND_STREAM* st = FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
    const int ch = FSOUND_Stream_Play(FSOUND_FREE, st);
    auto [frames, lastSound] = PlayOut(ch, 200000);
    // The 22050-frame file lasts one second, 44100 output frames, so the channel stops inside the
    // 45th piece; the tolerance of 4 leaves room for resampling at the ends.
    EXPECT_EQ(frames, 45000);
    EXPECT_NEAR(lastSound, 44100, 4);
    FSOUND_Stream_Close(st);
}

TEST_F(StreamTest, ClosingAPlayingStreamSilencesIt)
{
    FSOUND_STREAM* st = FSOUND_Stream_Open(Sine("s.wav", 44100).c_str(), 0, 0, 0);
    const int ch = FSOUND_Stream_Play(FSOUND_FREE, st);
    Render(100);
    EXPECT_EQ(FSOUND_Stream_Close(st), 1);
    EXPECT_FALSE(FSOUND_IsPlaying(ch));
    EXPECT_EQ(Peak(Render(1000).data(), 1000), 0);
    EXPECT_EQ(FSOUND_Stream_Close(st), 0) << "a second close is ignored";
    // Playing a closed stream answers 0, no channel.
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_FREE, st), 0);
}

TEST_F(StreamTest, BadFilesGiveNoStream)
{
    const std::string corrupt = dir.File("bad.wav");
    soundtest::WriteCorruptWav(corrupt);
    EXPECT_EQ(FSOUND_Stream_Open(corrupt.c_str(), 0, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_Stream_Open(dir.File("missing.wav").c_str(), 0, 0, 0), nullptr);
    EXPECT_EQ(FSOUND_Stream_Open(nullptr, 0, 0, 0), nullptr);
}

}  // namespace
