// The engine's sound system: the library's start and the list of sound objects.
#include "sound/CSoundSystem.h"

#include <algorithm>

CSoundSystem::CSoundSystem()
{
    // Started in the constructor, so the library is up before any object can be loaded through
    // this system.
    FSOUND_Init(44100, 32, 0);
}

CSoundSystem::~CSoundSystem()
{
    FreeAll();
}

CSample* CSoundSystem::LoadSample(std::string path)
{
    auto* sample = new CSample(path);
    // A fresh object starts unmuted, so it takes the system's state here; a sound made while muted
    // is then silent from its first Play.
    sample->SetMuted(muted);
    objects.push_back(sample);
    return sample;
}

CMusic* CSoundSystem::LoadMusic(std::string path)
{
    auto* music = new CMusic(path);
    music->SetMuted(muted);
    objects.push_back(music);
    return music;
}

CStream* CSoundSystem::CreateStream(std::string path)
{
    auto* stream = new CStream(path);
    stream->SetMuted(muted);
    objects.push_back(stream);
    return stream;
}

void CSoundSystem::_Free(ISoundObject* object, SoundType type)
{
    // A pointer of another kind (a stream handed to FreeSample) must not match.
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&](ISoundObject* o) { return o->GetType() == type && o == object; });
    // nullptr, unlisted and wrong-kind pointers end here; they are only compared, never
    // dereferenced.
    if (it == objects.end()) return;
    ISoundObject* found = *it;
    // Erased before the delete so the list never holds a dangling pointer.
    objects.erase(it);
    delete found;
}

void CSoundSystem::FreeSample(CSample* sample)
{
    _Free(sample, SOUND_SAMPLE);
}

void CSoundSystem::FreeMusic(CMusic* music)
{
    _Free(music, SOUND_MUSIC);
}

void CSoundSystem::FreeStream(CStream* stream)
{
    _Free(stream, SOUND_STREAM);
}

void CSoundSystem::FreeAll()
{
    for (ISoundObject* o : objects) delete o;
    objects.clear();
}

void CSoundSystem::SetMuted(bool mute)
{
    muted = mute;
    // Objects already in that state skip their volume update, since ISoundObject::SetMuted acts
    // only on a change.
    for (ISoundObject* o : objects) o->SetMuted(mute);
}
