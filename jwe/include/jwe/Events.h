// The one event poll every screen loop drains the queue with (it never blocks), and which
// events make a resting screen draw again.
#pragma once

#include <SDL.h>

// Non-zero when an event was taken.
int pollEvent(SDL_Event* event);

// True for what leaves the window's picture in doubt (it was uncovered, resized, restored or
// got the focus back): a screen that rests redraws after such an event.
bool asksForRedraw(const SDL_Event& event);
