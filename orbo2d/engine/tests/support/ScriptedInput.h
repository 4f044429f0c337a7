// An input source for tests: keys and mouse are whatever the test sets.
#pragma once

#include <array>
#include <deque>
#include <functional>

#include "engine/IInputSource.h"

class CScriptedInput final : public IInputSource {
public:
    // Runs the script first, so a test can change keys and mouse frame by frame. Answers the
    // next queued event; with none queued, an event of no particular kind (the test may have
    // changed keys or mouse) unless the input is quiet.
    SInputEvent PumpOneEvent() override;
    // Counts the waits; the test's script may queue events meanwhile, as a player would.
    void WaitForEvent(std::uint32_t milliseconds) override
    {
        ++waits;
        waited += milliseconds;
    }
    const std::uint8_t* GetKeyState() override { return keys.data(); }
    std::uint32_t GetMouseState(int* x, int* y) override;

    void SetKey(int key, bool held) { keys.at(key) = held ? 1 : 0; }
    void ReleaseAllKeys() { keys.fill(0); }
    void SetMouse(int x, int y)
    {
        mouseX = x;
        mouseY = y;
    }
    void SetMouseButtons(std::uint32_t mask) { buttons = mask; }
    void SetLeftButton(bool held) { buttons = held ? (buttons | 1u) : (buttons & ~1u); }
    int Pumps() const { return pumps; }
    int Waits() const { return waits; }
    std::uint32_t WaitedMilliseconds() const { return waited; }
    // Queues an event for a later pump; PressKey queues a key press.
    void QueueEvent(SInputEvent event) { events.push_back(event); }
    void PressKey(int key) { events.push_back(SInputEvent{INPUT_KEY_DOWN, key}); }
    // A quiet input reports an empty queue when nothing is queued, as an idle player's would.
    void SetQuiet(bool quiet) { this->quiet = quiet; }

    // Called with the pump's number (from 1) at every PumpOneEvent.
    std::function<void(int)> onPump;

private:
    std::array<std::uint8_t, 512> keys{};
    std::uint32_t buttons = 0;
    int mouseX = 0;
    int mouseY = 0;
    int pumps = 0;
    int waits = 0;
    std::uint32_t waited = 0;
    std::deque<SInputEvent> events;
    bool quiet = false;
};
