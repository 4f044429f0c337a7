// CScriptedInput: answers mouse queries from the values a test set.
#include "ScriptedInput.h"

std::uint32_t CScriptedInput::GetMouseState(int* x, int* y)
{
    // Either pointer may be null, so a caller can ask for one coordinate only.
    if (x != nullptr) {
        *x = mouseX;
    }
    if (y != nullptr) {
        *y = mouseY;
    }
    return buttons;
}

SInputEvent CScriptedInput::PumpOneEvent()
{
    // The count rises before the script runs, so the first pump passes 1.
    ++pumps;
    if (onPump) {
        // The script runs before the queue is read, so an event it queues is returned by this same
        // pump.
        onPump(pumps);
    }
    if (!events.empty()) {
        const SInputEvent next = events.front();
        events.pop_front();
        return next;
    }
    return quiet ? SInputEvent() : SInputEvent{INPUT_OTHER, 0};
}
