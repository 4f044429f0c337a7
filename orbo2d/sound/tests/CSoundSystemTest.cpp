// The sound system's list: creation, freeing by kind, freeing everything.
#include "SoundFixture.h"

namespace {

// An empty subclass gives these tests their own suite name over the shared fixture.
class CSoundSystemTest : public SoundFixture {};

TEST_F(CSoundSystemTest, ObjectsAreListedInCreationOrderWithTheirKinds)
{
    CSample* s = system->LoadSample(wav);
    CStream* st = system->CreateStream(wav);
    CMusic* m = system->LoadMusic(module);
    const std::vector<ISoundObject*> expected = {s, st, m};
    // Creation order holds across kinds, since every loader appends to the same list.
    EXPECT_EQ(system->GetObjects(), expected);
    EXPECT_EQ(s->GetType(), SOUND_SAMPLE);
    EXPECT_EQ(st->GetType(), SOUND_STREAM);
    EXPECT_EQ(m->GetType(), SOUND_MUSIC);
    // 255 is the volume ISoundObject starts with.
    for (ISoundObject* o : expected) EXPECT_EQ(o->GetVolume(), 255);
}

TEST_F(CSoundSystemTest, SameFileTwiceGivesIndependentObjects)
{
    CSample* a = system->LoadSample(wav);
    CSample* b = system->LoadSample(wav);
    ASSERT_NE(a, b);
    a->SetVolume(40);
    // Volume lives in each object, so changing a leaves b at its default.
    EXPECT_EQ(b->GetVolume(), 255);
    system->FreeSample(a);
    EXPECT_EQ(system->GetObjects(), std::vector<ISoundObject*>{b});
    b->Play();
    EXPECT_TRUE(b->IsPlaying());
    // b still plays, at the level the check calls full, after a and its library handle are gone.
    EXPECT_NEAR(PeakOf(1000), full, 2.0);
}

TEST_F(CSoundSystemTest, FreeAllDestroysEveryObjectAndSilencesThem)
{
    std::vector<ISoundObject*> made = {system->LoadSample(wav), system->LoadSample(shortWav), system->CreateStream(wav),
                                       system->LoadMusic(module), system->LoadMusic(module)};
    for (ISoundObject* o : made) o->Play();
    EXPECT_GT(PeakOf(1000), 0);
    ASSERT_EQ(system->GetObjects().size(), 5u);
    system->FreeAll();
    EXPECT_TRUE(system->GetObjects().empty());
    // Releasing the library handles ends what they played (the sanitizer build checks
    // that nothing is left behind or touched afterwards).
    EXPECT_EQ(PeakOf(4410), 0);
    // A second FreeAll on the emptied list is expected to change nothing.
    system->FreeAll();
    EXPECT_TRUE(system->GetObjects().empty());
}

TEST_F(CSoundSystemTest, FreeingWithTheWrongKindOrAnUnknownPointerDoesNothing)
{
    CSample* s = system->LoadSample(wav);
    CStream* st = system->CreateStream(wav);
    CMusic* m = system->LoadMusic(module);
    const std::vector<ISoundObject*> all = {s, st, m};

    // The casts stand for callers that hand an object to the wrong free call.
    system->FreeSample(reinterpret_cast<CSample*>(st));
    system->FreeSample(reinterpret_cast<CSample*>(m));
    system->FreeStream(reinterpret_cast<CStream*>(s));
    system->FreeStream(reinterpret_cast<CStream*>(m));
    system->FreeMusic(reinterpret_cast<CMusic*>(s));
    system->FreeMusic(reinterpret_cast<CMusic*>(st));
    // nullptr is only compared against listed pointers, so it matches nothing.
    system->FreeSample(nullptr);
    CSample outsider(wav);  // made by hand, never listed
    system->FreeSample(&outsider);
    // Neither a wrong-kind pointer nor an unlisted one removed anything.
    EXPECT_EQ(system->GetObjects(), all);

    st->Play();
    EXPECT_TRUE(st->IsPlaying()) << "the stream handed to FreeSample is alive";
    EXPECT_NEAR(PeakOf(1000), full, 2.0);

    system->FreeStream(st);
    system->FreeMusic(m);
    // Freeing each object with its matching call does remove it.
    EXPECT_EQ(system->GetObjects(), std::vector<ISoundObject*>{s});
}

}  // namespace

namespace {

class CSoundSystemMuteTest : public SoundFixture {};

TEST_F(CSoundSystemMuteTest, MuteSilencesEverythingPlayingAndUnmuteRestoresEachVolume)
{
    CSample* sample = system->LoadSample(wav);
    sample->SetVolume(40);
    // A volume set before Play reaches the channel when Play starts it.
    sample->Play();
    EXPECT_NEAR(PeakOf(1000), At(40), 2.0);

    system->SetMuted(true);
    EXPECT_TRUE(system->IsMuted());
    EXPECT_EQ(PeakOf(4410), 0);
    EXPECT_TRUE(sample->IsPlaying()) << "muted sounds play on, unheard";
    EXPECT_EQ(sample->GetVolume(), 40) << "the object keeps its own volume";

    // A volume set while muted is the one heard afterwards.
    sample->SetVolume(100);
    // SetVolume on a muted, playing sample hands the library _Audible(), which stays 0.
    EXPECT_EQ(PeakOf(1000), 0);
    system->SetMuted(false);
    // Unmuting hands the stored 100 to the playing channel.
    EXPECT_NEAR(PeakOf(1000), At(100), 2.0);
}

TEST_F(CSoundSystemMuteTest, EveryKindStaysSilentIncludingWhatIsMadeOrRestartedWhileMuted)
{
    CMusic* music = system->LoadMusic(module);
    music->Play();
    const int musicPeak = PeakOf(4410);
    ASSERT_GT(musicPeak, 0);

    system->SetMuted(true);
    EXPECT_EQ(PeakOf(4410), 0);
    // Objects made while muted take the system's mute state from the loader, so they start silent.
    CSample* sample = system->LoadSample(wav);
    CStream* stream = system->CreateStream(wav);
    sample->Play();
    stream->Play();
    sample->Stop();
    sample->Play();  // the wind restarts this way every time it ends
    // Each Play sets the new channel's volume through _Audible, so restarting under mute stays at
    // 0.
    EXPECT_EQ(PeakOf(8820), 0);

    // Unmuted, the module is as loud as the library plays it by default, the sounds at 255.
    sample->Stop();
    stream->Stop();
    system->SetMuted(false);
    // CMusic::_ApplyVolume falls back to 256 because SetVolume was never called on the module,
    // which is why the check compares against musicPeak.
    EXPECT_NEAR(PeakOf(4410), musicPeak, musicPeak * 0.1);
    music->Stop();
    sample->Play();
    EXPECT_NEAR(PeakOf(1000), full, 2.0);
}

TEST_F(CSoundSystemMuteTest, MutingTwiceOrUnmutingWhatIsHeardChangesNothing)
{
    CSample* sample = system->LoadSample(wav);
    sample->SetVolume(80);
    // Unmuting an object that is not muted does nothing, as ISoundObject::SetMuted acts only on a
    // change.
    system->SetMuted(false);
    sample->Play();
    EXPECT_NEAR(PeakOf(1000), At(80), 2.0);
    system->SetMuted(true);
    // The second mute is a no-op for the same reason.
    system->SetMuted(true);
    EXPECT_EQ(PeakOf(1000), 0);
    system->SetMuted(false);
    EXPECT_NEAR(PeakOf(1000), At(80), 2.0);
}

}  // namespace
