// Choosing how many times larger than its own picture a game's window opens, and telling SDL.
#pragma once

// A desktop's usable size in pixels; 0 x 0 when it is not known.
struct SScreenArea {
    int width = 0;
    int height = 0;
};

// The largest scale the window may be given by --scale.
constexpr int maxWindowScale = 8;

// Reads a --scale value: a whole number from 1 to maxWindowScale, nothing else.
bool ParseWindowScale(const char* text, int* scale);

// The whole-number scale of a gameWidth x gameHeight picture in a window: `requested` when it
// is 1 or more, otherwise the largest that fits into `area` (at least 1; 1 when the area is
// not known).
int ChooseWindowScale(int gameWidth, int gameHeight, SScreenArea area, int requested);

// The usable area of the X display named by DISPLAY: the window manager's work area of the
// current desktop (without panels and docks) when it publishes one, otherwise the size of the
// screen. 0 x 0 when no X display can be opened.
SScreenArea UsableDesktopArea();

// Prepares SDL's video, before it starts, for a window `scale` times the game's size with
// sharp (nearest-neighbour) pixels, and full screen with the same sharp pixels. Settings the
// user has put into the environment are kept. Only an SDL 1.2 that runs over SDL 2
// (sdl12-compat) reads them; a plain SDL 1.2 opens the window at the game's own size.
void SetWindowScaling(int scale, bool fullscreen);

// All of the above for a game about to open its video: the scale it chose (requested, or the
// largest that fits the desktop) after handing it to SDL. Nothing asks X when one is requested.
int PrepareWindowScale(int gameWidth, int gameHeight, int requested, bool fullscreen);
