// Channel bookkeeping and mixing.
#include "Mixer.h"

#include <algorithm>

namespace fmodlite {

namespace {

// Generations stay below this so a handle always fits a positive int.
constexpr uint32_t generationLimit = 1u << 25;

// Maps 0..255 to a 16.16 gain: 255 gives 65536 (unity), and 128 gives (128 << 16) / 255 = 32896,
// about half.
int32_t GainOf(int volume)
{
    volume = std::clamp(volume, 0, 255);
    return static_cast<int32_t>((static_cast<int64_t>(volume) << 16) / 255);
}

}  // namespace

Mixer::Mixer() : acc(blockFrames * 2)
{
}

void Mixer::SetChannelCount(int count)
{
    // Everything stops first, so no old handle can name a channel beyond the new count.
    StopAll();
    channelCount = std::clamp(count, 1, maxChannels);
}

int Mixer::Pick(int channel)
{
    // An index at or past channelCount is refused, and so is any negative other than -1.
    if (channel >= 0) return channel < channelCount ? channel : -1;
    if (channel != -1) return -1;
    // With every channel busy, the one with the smallest startOrder, started longest ago, gives
    // way.
    int oldest = 0;
    for (int i = 0; i < channelCount; ++i) {
        if (!channels[i].active) return i;
        if (channels[i].startOrder < channels[oldest].startOrder) oldest = i;
    }
    return oldest;
}

int Mixer::Start(int index, const Sample* sample, StreamRing* ring)
{
    if (index < 0) return 0;
    Channel& ch = channels[index];
    // The generation wraps to 1 rather than 0, so a handle is always at least maxChannels and 0
    // never names a playback.
    ch.generation = ch.generation + 1 < generationLimit ? ch.generation + 1 : 1;
    ch.sample = sample;
    ch.ring = ring;
    ch.position = 0;
    ch.gain = GainOf(255);
    ch.startOrder = nextStartOrder++;
    ch.active = true;
    ch.held = holdNew;
    // For example, generation 3 on channel 5 gives 3 * 32 + 5 = 101.
    return static_cast<int>(ch.generation * maxChannels) + index;
}

int Mixer::Play(int channel, const Sample* sample)
{
    return sample ? Start(Pick(channel), sample, nullptr) : 0;
}

int Mixer::Play(int channel, StreamRing* ring)
{
    return ring ? Start(Pick(channel), nullptr, ring) : 0;
}

const Mixer::Channel* Mixer::Find(int handle) const
{
    // Below 32 the generation would be 0, which no playback has.
    if (handle < maxChannels) return nullptr;
    int index = handle % maxChannels;
    const Channel& ch = channels[index];
    // Handle 101 gives channel 5 and generation 3; a later start on channel 5 raises the
    // generation and makes 101 stale.
    if (index >= channelCount || !ch.active || static_cast<uint32_t>(handle / maxChannels) != ch.generation)
        return nullptr;
    return &ch;
}

Mixer::Channel* Mixer::Find(int handle)
{
    return const_cast<Channel*>(static_cast<const Mixer*>(this)->Find(handle));
}

bool Mixer::IsPlaying(int handle) const
{
    return Find(handle) != nullptr;
}

void Mixer::Stop(int handle)
{
    if (Channel* ch = Find(handle)) ch->active = false;
}

bool Mixer::SetVolume(int handle, int volume)
{
    Channel* ch = Find(handle);
    if (!ch) return false;
    ch->gain = GainOf(volume);
    // Setting the volume releases a held playback, so it mixes from the next pass.
    ch->held = false;
    return true;
}

void Mixer::StopAllOf(const Sample* sample)
{
    for (Channel& ch : channels)
        if (ch.active && ch.sample == sample) ch.active = false;
}

void Mixer::StopAllOf(const StreamRing* ring)
{
    for (Channel& ch : channels)
        if (ch.active && ch.ring == ring) ch.active = false;
}

void Mixer::StopAll()
{
    for (Channel& ch : channels) ch.active = false;
    for (Module* m : modules) m->playing = false;
}

void Mixer::AddModule(Module* module)
{
    modules.push_back(module);
}

void Mixer::RemoveModule(Module* module)
{
    modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
}

void Mixer::MixSample(Channel& ch, int frames)
{
    const Sample& s = *ch.sample;
    const size_t total = s.Frames();
    int32_t* dst = acc.data();
    while (frames > 0) {
        // A looping sample wraps to frame 0; an empty one ends instead, since it would otherwise
        // loop here forever.
        if (ch.position >= total) {
            if (!s.loop || total == 0) {
                ch.active = false;
                return;
            }
            ch.position = 0;
        }
        const size_t n = std::min(static_cast<size_t>(frames), total - ch.position);
        const int16_t* src = s.pcm.data() + ch.position * 2;
        // At gain 65536 each value passes through unchanged, and at 32896 it is roughly halved.
        for (size_t i = 0; i < n * 2; ++i) dst[i] += (src[i] * ch.gain) >> 16;
        dst += n * 2;
        ch.position += n;
        frames -= static_cast<int>(n);
    }
    // A sample that ends exactly at the block's end stops now rather than on the next pass.
    if (ch.position >= total && !s.loop) ch.active = false;
}

void Mixer::MixStream(Channel& ch, int frames)
{
    StreamRing& r = *ch.ring;
    int32_t* dst = acc.data();
    size_t want = static_cast<size_t>(frames);
    while (want > 0 && r.Available() > 0) {
        // read counts every frame ever taken, so modulo capacity gives the ring position; n also
        // stops at the ring's end, so a wrapped span is copied in two pieces.
        const size_t at = static_cast<size_t>(r.read % r.capacity);
        const size_t n = std::min({want, r.Available(), r.capacity - at});
        const int16_t* src = r.pcm.data() + at * 2;
        for (size_t i = 0; i < n * 2; ++i) dst[i] += (src[i] * ch.gain) >> 16;
        dst += n * 2;
        r.read += n;
        want -= n;
    }
    // Running dry before the end only means the decoder is late: the channel waits.
    if (r.ended && r.Available() == 0) ch.active = false;
}

void Mixer::Mix(int16_t* out, int frames)
{
    while (frames > 0) {
        const int n = std::min(frames, blockFrames);
        // The 32-bit accumulator lets channels and modules sum past the 16-bit range before
        // Saturate clamps each value.
        std::fill(acc.begin(), acc.begin() + n * 2, 0);
        for (int i = 0; i < channelCount; ++i) {
            Channel& ch = channels[i];
            if (!ch.active) continue;
            // A held playback sits out exactly one pass and then plays even if its volume was
            // never set.
            if (ch.held) {
                ch.held = false;
                continue;
            }
            if (ch.sample)
                MixSample(ch, n);
            else
                MixStream(ch, n);
        }
        // Modules add into the same block after the channels, before the block is clamped to 16
        // bits.
        for (Module* m : modules)
            if (m->playing) m->MixInto(acc.data(), n);
        for (int i = 0; i < n * 2; ++i) out[i] = Saturate(acc[i]);
        out += n * 2;
        frames -= n;
    }
}

}  // namespace fmodlite
