// Linear conversion of the sample rate.
#include "Resampler.h"

namespace fmodlite {

// step is the input rate per output frame in 16.16 fixed point. For example, a 22050 Hz input
// against the 44100 Hz mix rate gives 0x8000, which is half an input frame per output frame.
Resampler::Resampler(int inputRate) : step(static_cast<uint32_t>((static_cast<uint64_t>(inputRate) << 16) / mixRate))
{
}

void Resampler::Reset()
{
    phase = 0;
    havePrev = false;
}

void Resampler::Push(const int16_t* in, size_t frames, Pcm& out)
{
    // At the mix rate the frames are copied as they are, and phase and prev are left untouched.
    if (step == 0x10000) {
        out.insert(out.end(), in, in + frames * 2);
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* cur = in + 2 * i;
        // The first frame only primes prev. The outputs between prev and cur are made when cur
        // arrives, so a frame split across Push calls joins without a seam.
        if (!havePrev) {
            prev[0] = cur[0];
            prev[1] = cur[1];
            havePrev = true;
            continue;
        }
        // phase is the offset past prev in 1/65536 frames. Outputs are emitted until it reaches
        // cur.
        while (phase < 0x10000) {
            for (int c = 0; c < 2; ++c) {
                // The values are 64-bit because a difference of up to 65535 times a phase of up to
                // 0xFFFF exceeds 32 bits.
                int64_t a = prev[c];
                int64_t b = cur[c];
                out.push_back(static_cast<int16_t>(a + (((b - a) * phase) >> 16)));
            }
            phase += step;
        }
        // This keeps the overshoot so that the next interval starts at the right fraction.
        phase -= 0x10000;
        prev[0] = cur[0];
        prev[1] = cur[1];
    }
}

void Resampler::Finish(Pcm& out)
{
    if (step == 0x10000 || !havePrev) return;
    // The last input frame still owns the output frames that fall before the next one would.
    while (phase < 0x10000) {
        out.push_back(prev[0]);
        out.push_back(prev[1]);
        phase += step;
    }
    // Clearing these lets the same object take a new input without calling Reset.
    havePrev = false;
    phase = 0;
}

}  // namespace fmodlite
