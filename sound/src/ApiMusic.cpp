// Tracker modules: the FMUSIC_ calls.
#include <algorithm>

#include "Library.h"
#include "fsound.h"

using namespace fmodlite;

namespace {

// Answers the module only if it is in the library's register of loaded modules, else null, so
// every FMUSIC_ call turns away handles never given out or already freed.
Module* Known(FMUSIC_MODULE* mod)
{
    auto* module = reinterpret_cast<Module*>(mod);
    return Lib().modules.count(module) ? module : nullptr;
}

}  // namespace

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    if (!name) return nullptr;
    std::unique_ptr<Module> module = Module::Load(name);
    if (!module) return nullptr;
    Library& lib = Lib();
    {
        std::lock_guard<AudioLock> guard(lib.audio);
        // Registered under the audio lock because the audio callback walks the mixer's module list
        // while it mixes.
        lib.mixer.AddModule(module.get());
    }
    lib.modules.insert(module.get());
    return reinterpret_cast<FMUSIC_MODULE*>(module.release());
}

signed char FMUSIC_FreeSong(FMUSIC_MODULE* mod)
{
    Module* module = Known(mod);
    if (!module) return 0;
    Library& lib = Lib();
    {
        std::lock_guard<AudioLock> guard(lib.audio);
        // Taken out of the mixer before the delete below, so the callback cannot mix a destroyed
        // module.
        lib.mixer.RemoveModule(module);
    }
    lib.modules.erase(module);
    delete module;
    return 1;
}

signed char FMUSIC_PlaySong(FMUSIC_MODULE* mod)
{
    Module* module = Known(mod);
    Library& lib = Lib();
    if (!module || !lib.Running()) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    // Restart and the playing flag change together under the lock, so the callback never resumes
    // from a stale frame.
    module->Restart();
    module->playing = true;
    return 1;
}

signed char FMUSIC_StopSong(FMUSIC_MODULE* mod)
{
    Module* module = Known(mod);
    if (!module) return 0;
    Library& lib = Lib();
    std::lock_guard<AudioLock> guard(lib.audio);
    module->playing = false;
    return 1;
}

signed char FMUSIC_IsPlaying(FMUSIC_MODULE* mod)
{
    Module* module = Known(mod);
    Library& lib = Lib();
    if (!module || !lib.Running()) return 0;
    std::lock_guard<AudioLock> guard(lib.audio);
    return module->playing ? 1 : 0;
}

signed char FMUSIC_SetMasterVolume(FMUSIC_MODULE* mod, int volume)
{
    Module* module = Known(mod);
    if (!module) return 0;
    Library& lib = Lib();
    std::lock_guard<AudioLock> guard(lib.audio);
    // 256 is unity: MixInto multiplies each sample by this and shifts right by 8, so 128 halves
    // it.
    module->masterVolume = std::clamp(volume, 0, 256);
    return 1;
}
