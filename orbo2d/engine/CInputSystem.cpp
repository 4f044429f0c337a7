// CInputSystem: refreshes and answers the frame's key and mouse state.
#include "CInputSystem.h"

CInputSystem::CInputSystem(IInputSource& source) : source(source)
{
}

void CInputSystem::UpdateState()
{
    // The previous array is valid only until the next PumpOneEvent, so its pointer is dropped
    // before pumping.
    keys = nullptr;
    // Taking the event first is what lets SDL refresh the key and mouse state read next.
    event = source.PumpOneEvent();
    keys = source.GetKeyState();
    // Only eight button bits are kept, so a mask of 0x100 stores 0.
    buttons = static_cast<int>(source.GetMouseState(&mouseX, &mouseY) & 0xFF);
}

bool CInputSystem::GetKey(unsigned char key)
{
    return keys != nullptr && keys[key] != 0;
}

void CInputSystem::GetMousePosition(int* x, int* y)
{
    *x = mouseX;
    *y = mouseY;
}

bool CInputSystem::GetMouseButton(int button)
{
    if (button < 1 || button > 8) {
        return false;
    }
    // For example, button 3 tests bit 2, which is 0x4.
    return (buttons & (1 << (button - 1))) != 0;
}
