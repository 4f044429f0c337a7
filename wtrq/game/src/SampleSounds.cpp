// Loading and playing the game screen's three sounds.
#include "game/SampleSounds.h"

#include <stdexcept>

#include "jwe/Package.h"
#include "jwe/ScratchFolder.h"
#include "jwe/SoundMute.h"

namespace wtrq {

// Only the path is stored; nothing is read until load.
SampleSounds::SampleSounds(std::string packagePath) : packagePath(std::move(packagePath))
{
}

SampleSounds::~SampleSounds()
{
    release();
}

// Releases the old samples first, so loading again does not leak. Each member goes through the
// scratch file into the slot of its index in members, and play finds a slot by the GameSound
// value. If any sample fails, all are freed before the throw, so no half set stays loaded.
void SampleSounds::load()
{
    release();
    static const char* const members[] = {"pop.wav", "build.wav", "walk.wav"};
    Package sounds(packagePath);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sounds.extract(members[i]);
        samples[i] = FSOUND_Sample_Load(FSOUND_FREE, scratchPath("temp.tmp").c_str(), FSOUND_LOOP_OFF, 0, 0);
    }
    sounds.close();
    for (FSOUND_SAMPLE* sample : samples) {
        if (sample == nullptr) {
            release();
            throw std::runtime_error("Failed to load sounds!");
        }
    }
}

// A sample that is not loaded plays nothing.
void SampleSounds::play(GameSound sound)
{
    FSOUND_SAMPLE* sample = samples[static_cast<std::size_t>(sound)];
    // With the sound switched off (M) a sound is not started at all.
    if (sample != nullptr && !soundMute().muted()) {
        FSOUND_PlaySound(FSOUND_FREE, sample);
    }
}

// Each pointer is set to null after it is freed, so the explicit release and the destructor's
// release never free a sample twice.
void SampleSounds::release()
{
    for (FSOUND_SAMPLE*& sample : samples) {
        if (sample != nullptr) {
            FSOUND_Sample_Free(sample);
            sample = nullptr;
        }
    }
}

}  // namespace wtrq
