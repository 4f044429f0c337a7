// Playing files one after another, to a device or into a WAV file.
#include "Player.h"

#include <chrono>
#include <memory>
#include <thread>

#include <sndfile.h>

#include "fsound.h"
#include "fsound_pull.h"

namespace sndplay {

namespace {

// The mix rate for the device and for the WAV file alike; Clock's pieces are measured against it.
constexpr int rate = 44100;

// Waits for audio to pass: on a device by sleeping, into a file by rendering it.
class Clock {
public:
    // The buffer holds one piece of interleaved stereo, two shorts a frame; a null file means a
    // device plays the mix by itself.
    explicit Clock(SNDFILE* file) : file(file), buffer(piece * 2) {}
    void Advance()
    {
        if (!file) {
            // 1000 * 2205 / 44100 is exactly 50, so each sleep lasts one piece.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * piece / rate));
            return;
        }
        // In a file the mix only moves when rendered here, so the WAV grows by whole pieces of
        // 2205 frames.
        FSOUNDX_Render(buffer.data(), piece);
        sf_writef_short(file, buffer.data(), piece);
    }
    // For example 20 pieces make 1.0 seconds.
    double Seconds(int pieces) const { return static_cast<double>(pieces) * piece / rate; }

private:
    static constexpr int piece = 2205;  // 50 ms
    SNDFILE* file;
    std::vector<short> buffer;
};

bool ParseNumber(const std::string& text, double low, double high, double& value)
{
    try {
        size_t used = 0;
        // used must cover the whole text, so "4x" fails; stod's exceptions for text without a
        // number or out of range also become false. value is written even when the answer is
        // false.
        value = std::stod(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

bool PlayOne(const std::string& path, const Options& options, Clock& clock, std::ostream& log)
{
    if (FMUSIC_MODULE* song = FMUSIC_LoadSong(path.c_str())) {
        log << "module " << path << "\n";
        // Integer scaling onto 0..256: 255 gives 256, 40 gives 10240 / 255 = 40.
        FMUSIC_SetMasterVolume(song, options.volume * 256 / 255);
        FMUSIC_PlaySong(song);
        // The module plays until its time is up or it stops by itself; the default 20 seconds is
        // 400 pieces.
        for (int pieces = 0; clock.Seconds(pieces) < options.moduleSeconds && FMUSIC_IsPlaying(song); ++pieces)
            clock.Advance();
        FMUSIC_FreeSong(song);
        return true;
    }
    // Tried only when the file loads as no module; with the loop off the sample ends, so the wait
    // below ends.
    if (FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_UNMANAGED, path.c_str(), FSOUND_LOOP_OFF, 0, 0)) {
        log << "sample " << path << "\n";
        const int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
        FSOUND_SetVolume(channel, options.volume);
        while (FSOUND_IsPlaying(channel)) clock.Advance();
        FSOUND_Sample_Free(sample);
        return true;
    }
    log << "sndplay: cannot load " << path << "\n";
    return false;
}

}  // namespace

std::string Usage()
{
    return "usage: sndplay [--volume 0..255] [--seconds S] [--wav OUT.wav] FILE...\n"
           "  plays each sound file (WAV, FLAC, Ogg) or tracker module (XM, MOD, S3M, IT) in turn;\n"
           "  modules play for S seconds (20); --wav writes the mix to a file instead of the speakers\n";
}

bool ParseArgs(const std::vector<std::string>& args, Options& options, std::string& error)
{
    // An option takes the next argument as its value whatever it looks like, options may come
    // between files, a later repeat overrides an earlier one, and a lone "-" counts as a file.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        double value = 0;
        if (a == "--volume" || a == "--seconds" || a == "--wav") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (a == "--wav") {
                options.wavOut = v;
            } else if (a == "--volume") {
                if (!ParseNumber(v, 0, 255, value)) {
                    error = "--volume takes 0..255, not " + v;
                    return false;
                }
                // A fraction is cut off: 40.7 gives 40.
                options.volume = static_cast<int>(value);
            } else {
                if (!ParseNumber(v, 0, 3600, value)) {
                    error = "--seconds takes 0..3600, not " + v;
                    return false;
                }
                options.moduleSeconds = value;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else {
            options.files.push_back(a);
        }
    }
    if (options.files.empty()) {
        error = "no files to play";
        return false;
    }
    return true;
}

int Run(const Options& options, std::ostream& log)
{
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(nullptr, sf_close);
    if (!options.wavOut.empty()) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        file.reset(sf_open(options.wavOut.c_str(), SFM_WRITE, &info));
        if (!file) {
            log << "sndplay: cannot write " << options.wavOut << "\n";
            return 1;
        }
    }
    // When writing a file no device runs: the library is started pulled, and Clock renders every
    // frame.
    const bool started = file ? FSOUNDX_InitPulled(32) : FSOUND_Init(rate, 32, 0);
    if (!started) {
        log << "sndplay: cannot start sound output\n";
        return 1;
    }
    Clock clock(file.get());
    bool allPlayed = true;
    // PlayOne stands before the &&, so a failed file does not skip the files after it.
    for (const std::string& path : options.files) allPlayed = PlayOne(path, options, clock, log) && allPlayed;
    FSOUND_Close();
    return allPlayed ? 0 : 1;
}

}  // namespace sndplay
