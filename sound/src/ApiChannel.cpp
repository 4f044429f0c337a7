// Channels: FSOUND_PlaySound and the calls that take a channel handle.
#include "Library.h"
#include "fsound.h"

using namespace fmodlite;

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    Library& lib = Lib();
    auto* sample = reinterpret_cast<Sample*>(sptr);
    // The handle is looked up in the library's register of live samples, so a freed or unknown
    // sample answers 0 and never reaches the mixer.
    if (!lib.Running() || !lib.samples.count(sample)) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    return lib.mixer.Play(channel, sample);
}

signed char FSOUND_SetVolume(int channel, int vol)
{
    Library& lib = Lib();
    if (!lib.Running()) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    return lib.mixer.SetVolume(channel, vol) ? 1 : 0;
}

signed char FSOUND_IsPlaying(int channel)
{
    Library& lib = Lib();
    if (!lib.Running()) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    return lib.mixer.IsPlaying(channel) ? 1 : 0;
}

signed char FSOUND_StopSound(int channel)
{
    Library& lib = Lib();
    if (!lib.Running()) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    // This is read before Stop so the answer tells whether a playback actually ended; a stale or
    // unknown handle answers 0.
    const bool was = lib.mixer.IsPlaying(channel);
    lib.mixer.Stop(channel);
    return was ? 1 : 0;
}
