// The sound objects: stored volumes, overlapping playbacks, playing state, the three kinds.
#include "SoundFixture.h"

namespace {

// Each test starts from SoundFixture's SetUp, which gives it a fresh pulled output and sound
// system and writes the test files, so no playback carries over from one test to the next.
class SoundObjectTest : public SoundFixture {};

TEST_F(SoundObjectTest, VolumeSetBeforePlayIsStoredUntilThePlay)
{
    CSample* s = system->LoadSample(wav);
    // A freshly loaded sample reports 255, the volume at which the test sine peaks at `full`.
    EXPECT_EQ(s->GetVolume(), 255);
    s->SetVolume(40);
    EXPECT_EQ(s->GetVolume(), 40);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(PeakOf(1000), 0) << "storing a volume plays nothing";
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // At(40) is 16384 * 40 / 255, about 2570; the peak matches it only if Play applied the stored
    // 40 to the new playback.
    EXPECT_NEAR(PeakOf(2000), At(40), 2.0);
}

TEST_F(SoundObjectTest, VolumeReachesARunningPlaybackAtOnce)
{
    CSample* s = system->LoadSample(wav);
    s->Play();
    EXPECT_NEAR(PeakOf(1000), full, 2.0);
    s->SetVolume(100);
    EXPECT_NEAR(PeakOf(1000), At(100), 2.0);

    s->Stop();
    s->SetVolume(200);
    EXPECT_EQ(PeakOf(1000), 0) << "a stopped sample only keeps the value";
    s->Play();
    EXPECT_NEAR(PeakOf(1000), At(200), 2.0);
}

TEST_F(SoundObjectTest, SecondPlayOverlapsAndStopEndsOnlyIt)
{
    CSample* s = system->LoadSample(wav);
    s->Play();
    s->Play();
    // The two copies of the same sine add sample by sample: 2 * 16384 would be 32768, one past the
    // largest int16_t, so the expected peak is 32767, that is 2 * full - 1.
    EXPECT_NEAR(PeakOf(1000), 2 * full - 1, 2.0);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying()) << "the object follows its latest playback";
    EXPECT_NEAR(PeakOf(1000), full, 2.0) << "the first playback runs on";
    s->Stop();
    EXPECT_NEAR(PeakOf(1000), full, 2.0) << "and cannot be reached through the object";
}

TEST_F(SoundObjectTest, IsPlayingFromPlayUntilTheEndOrStop)
{
    CSample* s = system->LoadSample(shortWav);  // 3000 frames
    EXPECT_FALSE(s->IsPlaying()) << "no playback before the first Play";
    s->Play();
    // 2999 of the sample's 3000 frames are rendered, so one frame is still due and it still plays;
    // the 2 frames that follow take it past its end.
    Render(2999);
    EXPECT_TRUE(s->IsPlaying());
    Render(2);
    EXPECT_FALSE(s->IsPlaying());

    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundObjectTest, ContinuousSoundByReplayingWhenItEnds)
{
    // The game keeps its wind going this way: Play in every frame in which it is not playing.
    CSample* wind = system->LoadSample(shortWav);
    wind->SetVolume(80);
    int plays = 0;
    // Each loop pass stands for a game frame of 441 output frames; the 3000-frame sample spans
    // frames 0 to 6 (7 * 441 = 3087), so replays begin at frames 0, 7, 14 and so on up to 98.
    for (int frame = 0; frame < 100; ++frame) {
        if (!wind->IsPlaying()) {
            wind->Play();
            ++plays;
        }
        // At(80) is about 5140; every frame, replays included, must carry the stored volume of 80
        // to reach it.
        EXPECT_NEAR(PeakOf(441), At(80), 2.0) << "frame " << frame;
    }
    EXPECT_EQ(plays, 15) << "3000 frames last 6.8 frames of 441; the replay starts at the next";
}

TEST_F(SoundObjectTest, StreamFollowsTheSameVolumeRules)
{
    CStream* st = system->CreateStream(wav);
    EXPECT_EQ(st->GetType(), SOUND_STREAM);
    st->SetVolume(40);
    EXPECT_FALSE(st->IsPlaying());
    st->Play();
    EXPECT_TRUE(st->IsPlaying());
    EXPECT_NEAR(PeakOf(2000), At(40), 2.0);
    st->SetVolume(255);
    EXPECT_NEAR(PeakOf(2000), full, 2.0);
    st->Stop();
    EXPECT_FALSE(st->IsPlaying());
    EXPECT_EQ(PeakOf(1000), 0);
    // A full second of output is at least as long as the whole file, so nothing Stop left behind
    // can bring the stream back to playing.
    Render(44100);
    EXPECT_FALSE(st->IsPlaying());
}

TEST_F(SoundObjectTest, MusicVolumeAlwaysReachesTheModule)
{
    CMusic* loud = system->LoadMusic(module);
    loud->Play();
    const auto reference = Render(10000);
    loud->Stop();
    EXPECT_FALSE(loud->IsPlaying());

    CMusic* quiet = system->LoadMusic(module);
    EXPECT_EQ(quiet->GetType(), SOUND_MUSIC);
    quiet->SetVolume(128);  // not playing yet: still handed to the module
    EXPECT_EQ(quiet->GetVolume(), 128);
    quiet->Play();
    EXPECT_TRUE(quiet->IsPlaying());
    const auto out = Render(10000);
    // Every 101st value is compared; volume 128 must give the loud run's output shifted right by
    // one, which needs the volume set before Play to have reached the module.
    for (size_t i = 0; i < out.size(); i += 101) ASSERT_EQ(out[i], reference[i] >> 1) << i;
}

TEST_F(SoundObjectTest, ObjectsOfFilesThatFailedToLoadAreHarmless)
{
    soundtest::WriteCorruptWav(dir.File("bad.wav"));
    // A missing or corrupt file of each kind still yields an object: every call on it must go
    // through, play nothing and keep the stored volume.
    std::vector<ISoundObject*> broken = {
        system->LoadSample(dir.File("missing.wav")), system->LoadSample(dir.File("bad.wav")),
        system->CreateStream(dir.File("missing.ogg")), system->LoadMusic(dir.File("bad.wav"))};
    for (ISoundObject* o : broken) {
        o->SetVolume(40);
        o->Play();
        EXPECT_FALSE(o->IsPlaying());
        o->Stop();
        EXPECT_EQ(o->GetVolume(), 40);
    }
    EXPECT_EQ(PeakOf(1000), 0);
    // The four objects whose loads failed are still held by the system, and nothing else was
    // loaded in this test.
    EXPECT_EQ(system->GetObjects().size(), 4u);
}

}  // namespace
