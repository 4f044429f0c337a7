// What the event a frame took from the queue was, as far as the screens care about it.
#pragma once

enum EInputEventType {
    INPUT_NONE,          // the queue was empty
    INPUT_KEY_DOWN,      // a key was pressed: key holds its SDL key code
    INPUT_FOCUS_LOST,    // the window lost the keyboard focus or was minimised
    INPUT_FOCUS_GAINED,  // the window has the keyboard focus again, or was restored
    INPUT_OTHER,         // anything else: the mouse, a key released, the window shown anew
};

struct SInputEvent {
    EInputEventType type = INPUT_NONE;
    int key = 0;
};
