// Streams: FSOUND_Stream_Open, _Play, _Stop and _Close.
#include "Library.h"
#include "fsound.h"

using namespace fmodlite;

FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int, int offset, int length)
{
    if (!name || offset != 0 || length != 0) return nullptr;
    std::unique_ptr<Stream> stream = Stream::Open(name);
    if (!stream) return nullptr;
    Library& lib = Lib();
    // streamMutex guards the set, which the feeder thread also walks in TopUpStreams.
    std::lock_guard<std::mutex> guard(lib.streamMutex);
    lib.streams.insert(stream.get());
    return reinterpret_cast<FSOUND_STREAM*>(stream.release());
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* sptr)
{
    Library& lib = Lib();
    auto* stream = reinterpret_cast<Stream*>(sptr);
    if (!lib.Running()) return 0;
    int handle;
    {
        std::lock_guard<std::mutex> guard(lib.streamMutex);
        if (!lib.streams.count(stream)) return 0;
        // A stream has one playback: playing it again starts it over from the top.
        {
            std::lock_guard<AudioLock> audio(lib.audio);
            // Every earlier playback of this ring ends before the stream is rewound, so only one
            // playback reads it.
            lib.mixer.StopAllOf(&stream->ring);
        }
        // A stream that cannot rewind stays not decoding, and the call answers 0.
        stream->decoding = stream->Rewind(lib.audio);
        if (!stream->decoding) return 0;
        // One top-up here gives the ring data before it starts playing, rather than waiting for
        // the feeder.
        stream->TopUp(lib.audio);
        std::lock_guard<AudioLock> audio(lib.audio);
        handle = lib.mixer.Play(channel, &stream->ring);
    }
    // The feeder is woken only after streamMutex is released, since its top-up takes that mutex.
    lib.feeder.Wake();
    return handle;
}

signed char FSOUND_Stream_Stop(FSOUND_STREAM* sptr)
{
    Library& lib = Lib();
    auto* stream = reinterpret_cast<Stream*>(sptr);
    std::lock_guard<std::mutex> guard(lib.streamMutex);
    if (!lib.streams.count(stream)) return 0;
    // With decoding false, TopUpStreams skips this stream and leaves its ring unfilled.
    stream->decoding = false;
    std::lock_guard<AudioLock> audio(lib.audio);
    lib.mixer.StopAllOf(&stream->ring);
    return 1;
}

signed char FSOUND_Stream_Close(FSOUND_STREAM* sptr)
{
    Library& lib = Lib();
    auto* stream = reinterpret_cast<Stream*>(sptr);
    std::lock_guard<std::mutex> guard(lib.streamMutex);
    // erase answers 0 for a handle not in the set, so a second Close answers 0 instead of deleting
    // twice.
    if (!lib.streams.erase(stream)) return 0;
    {
        std::lock_guard<AudioLock> audio(lib.audio);
        lib.mixer.StopAllOf(&stream->ring);
    }
    // The delete comes after its playbacks stop and still under streamMutex, so neither the mixer
    // nor the feeder can touch it.
    delete stream;
    return 1;
}
