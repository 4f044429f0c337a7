// Whether the program's sound and music are off; the M key switches it on every screen that
// does not take M as a letter.
#pragma once

#include <SDL.h>

#include <functional>

class SoundMute {
public:
    using Listener = std::function<void(bool muted)>;

    bool muted() const { return isMuted; }
    // Sets the state quietly: the choice remembered from the last run, before anything plays.
    void set(bool muted) { isMuted = muted; }
    // Switches the state and tells the listener, which turns the music down or up and keeps
    // the choice for the next start.
    void toggle();
    // One listener at a time; an empty one stops telling.
    void setListener(Listener newListener) { listener = std::move(newListener); }

private:
    bool isMuted = false;
    Listener listener;
};

// The program's one switch.
SoundMute& soundMute();

// Switches the sound when the event is a press of M (key repeat included); true when it was.
bool handleMuteKey(const SDL_Event& event);
