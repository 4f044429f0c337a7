// The recording stand-in for the sound library's calls.
#include "RecordingFsound.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "fsound.h"

namespace recording_fsound {

namespace {

// Handles and channels have their own counters, so the first sample is s1 and its first playback
// channel 1; Reset sets both back to 1.
int nextChannel = 1;
int nextHandle = 1;

// Writes a handle as its kind letter followed by the number NewHandle packed into the pointer,
// e.g. the first handle as s1, and a null handle as "null".
std::string Handle(const void* handle, char kind)
{
    if (handle == nullptr) {
        return "null";
    }
    return kind + std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

template <typename T>
T* NewHandle()
{
    // A handle is only the counter's value cast to a pointer; here it is never dereferenced, only
    // printed and used as a key. Samples, streams and modules share the counter, so a sample
    // loaded before a stream gives s1 and then t2.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(nextHandle++));
}

void Record(const std::string& call)
{
    Calls().push_back(call);
}

}  // namespace

// Declared here, ahead of its definition, and not in the header: only the stream calls below use
// it.
std::map<std::uintptr_t, int>& StreamChannels();

std::vector<std::string>& Calls()
{
    // Function-local statics exist by their first use, whatever order the other statics are
    // initialised in.
    static std::vector<std::string> calls;
    return calls;
}

void Clear()
{
    Calls().clear();
}

std::map<std::uintptr_t, int>& StreamChannels()
{
    static std::map<std::uintptr_t, int> channels;  // a stream plays on the channel of its latest play
    return channels;
}

std::set<int>& PlayingChannels()
{
    static std::set<int> channels;
    return channels;
}

std::set<int>& PlayingModules()
{
    static std::set<int> modules;
    return modules;
}

// Clear only drops the record; Reset also forgets the playing channels, modules and stream
// channels and restarts both counters, which is why the tests call Reset once per test and Clear
// before each action.
void Reset()
{
    Clear();
    PlayingChannels().clear();
    PlayingModules().clear();
    nextChannel = 1;
    nextHandle = 1;
    StreamChannels().clear();
}

}  // namespace recording_fsound

using namespace recording_fsound;

namespace {

std::string Args(int a, int b)
{
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

}  // namespace

signed char FSOUND_Init(int mixrate, int channels, unsigned int flags)
{
    Record("FSOUND_Init(" + std::to_string(mixrate) + ", " + std::to_string(channels) + ", " + std::to_string(flags) +
           ")");
    return 1;
}

void FSOUND_Close(void)
{
    Record("FSOUND_Close()");
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset, int length)
{
    FSOUND_SAMPLE* sample = NewHandle<FSOUND_SAMPLE>();
    Record("FSOUND_Sample_Load(" + std::to_string(index) + ", " + name + ", " + std::to_string(mode) + ", " +
           std::to_string(offset) + ", " + std::to_string(length) + ") = " + Handle(sample, 's'));
    return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr)
{
    Record("FSOUND_Sample_Free(" + Handle(sptr, 's') + ")");
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    // The requested channel is ignored: each play opens the next number, so two plays of one
    // sample run on channels 1 and 2 and overlap.
    const int opened = nextChannel++;
    PlayingChannels().insert(opened);
    Record("FSOUND_PlaySound(" + std::to_string(channel) + ", " + Handle(sptr, 's') + ") = " + std::to_string(opened));
    return opened;
}

signed char FSOUND_SetVolume(int channel, int vol)
{
    // Only recorded: a volume has no effect on which channels count as playing.
    Record("FSOUND_SetVolume" + Args(channel, vol));
    return 1;
}

signed char FSOUND_IsPlaying(int channel)
{
    Record("FSOUND_IsPlaying(" + std::to_string(channel) + ")");
    // A channel plays while it is in PlayingChannels; a test ends a playback as if it had run out
    // by erasing its channel there.
    return PlayingChannels().count(channel) ? 1 : 0;
}

signed char FSOUND_StopSound(int channel)
{
    // Erasing a channel that is not playing changes nothing; the call is recorded either way.
    PlayingChannels().erase(channel);
    Record("FSOUND_StopSound(" + std::to_string(channel) + ")");
    return 1;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int mode, int offset, int length)
{
    FSOUND_STREAM* stream = NewHandle<FSOUND_STREAM>();
    Record(std::string("FSOUND_Stream_Open(") + name + ", " + std::to_string(mode) + ", " + std::to_string(offset) +
           ", " + std::to_string(length) + ") = " + Handle(stream, 't'));
    return stream;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream)
{
    const int opened = nextChannel++;
    PlayingChannels().insert(opened);
    // Keeps only the latest channel of each stream, because Stream_Stop names just the stream.
    StreamChannels()[reinterpret_cast<std::uintptr_t>(stream)] = opened;
    Record("FSOUND_Stream_Play(" + std::to_string(channel) + ", " + Handle(stream, 't') +
           ") = " + std::to_string(opened));
    return opened;
}

signed char FSOUND_Stream_Stop(FSOUND_STREAM* stream)
{
    // For a stream that was never played, operator[] inserts channel 0, which is never playing
    // because numbering starts at 1, so nothing is erased.
    PlayingChannels().erase(StreamChannels()[reinterpret_cast<std::uintptr_t>(stream)]);
    Record("FSOUND_Stream_Stop(" + Handle(stream, 't') + ")");
    return 1;
}

signed char FSOUND_Stream_Close(FSOUND_STREAM* stream)
{
    Record("FSOUND_Stream_Close(" + Handle(stream, 't') + ")");
    return 1;
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    FMUSIC_MODULE* module = NewHandle<FMUSIC_MODULE>();
    Record(std::string("FMUSIC_LoadSong(") + name + ") = " + Handle(module, 'm'));
    return module;
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* mod)
{
    Record("FMUSIC_FreeSong(" + Handle(mod, 'm') + ")");
    return 1;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* mod)
{
    // Modules are tracked by their handle number, m1 as 1.
    PlayingModules().insert(static_cast<int>(reinterpret_cast<std::uintptr_t>(mod)));
    Record("FMUSIC_PlaySong(" + Handle(mod, 'm') + ")");
    return 1;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* mod)
{
    PlayingModules().erase(static_cast<int>(reinterpret_cast<std::uintptr_t>(mod)));
    Record("FMUSIC_StopSong(" + Handle(mod, 'm') + ")");
    return 1;
}

signed char FMUSIC_IsPlaying(FMUSIC_MODULE* mod)
{
    Record("FMUSIC_IsPlaying(" + Handle(mod, 'm') + ")");
    return PlayingModules().count(static_cast<int>(reinterpret_cast<std::uintptr_t>(mod))) ? 1 : 0;
}

signed char FMUSIC_SetMasterVolume(FMUSIC_MODULE* mod, int volume)
{
    // The master volume is recorded whether or not the module plays.
    Record("FMUSIC_SetMasterVolume(" + Handle(mod, 'm') + ", " + std::to_string(volume) + ")");
    return 1;
}
