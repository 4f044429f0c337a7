// The frame's input snapshot: keys, mouse position and the eight-bit button mask.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/CInputSystem.h"
#include "engine/tests/support/ScriptedInput.h"

TEST(CInputSystem, KeysAreReadFromTheSnapshotTakenByUpdateState)
{
    CScriptedInput source;
    CInputSystem input(source);
    // Before the first UpdateState the system holds no key array, so every key reads as released.
    EXPECT_FALSE(input.GetKey('u')) << "no snapshot yet";
    source.SetKey('u', true);
    // A key set on the source is not seen until an UpdateState takes the source's array.
    EXPECT_FALSE(input.GetKey('u'));
    input.UpdateState();
    EXPECT_TRUE(input.GetKey('u'));
    EXPECT_FALSE(input.GetKey('j'));
    EXPECT_EQ(source.Pumps(), 1) << "one event per frame";
}

TEST(CInputSystem, MousePositionIsTheSnapshot)
{
    CScriptedInput source;
    CInputSystem input(source);
    source.SetMouse(272, 220);
    input.UpdateState();
    // The position was copied at UpdateState, so this later move must not show.
    source.SetMouse(5, 5);
    int x = 0, y = 0;
    input.GetMousePosition(&x, &y);
    EXPECT_EQ(x, 272);
    EXPECT_EQ(y, 220);
}

TEST(CInputSystem, MouseButtonsMapBitNMinusOneToButtonN)
{
    struct Case {
        std::uint32_t mask;
        int button;
        bool held;
    };
    // 0x80 (bit 7) is button 8. 0x100 is cut off by the eight-bit mask. Even with every bit set,
    // buttons 9, 0 and -1 fail the range check.
    const Case cases[] = {
        {0x1, 1, true},    {0x1, 2, false},        {0x4, 3, true},         {0x80, 8, true},
        {0x100, 9, false}, {0xFFFFFFFF, 9, false}, {0xFFFFFFFF, 0, false}, {0x1, -1, false},
    };
    for (const Case& c : cases) {
        CScriptedInput source;
        // Each case uses a fresh source and system, so no mask carries over from the case before
        // it.
        CInputSystem input(source);
        source.SetMouseButtons(c.mask);
        input.UpdateState();
        EXPECT_EQ(input.GetMouseButton(c.button), c.held) << "mask " << c.mask << " button " << c.button;
    }
}

// SDL's events as the screens see them: key presses, focus changes, and everything else.
TEST(SdlInputSource, DescribesTheEventItTakes)
{
    // SdlInputSource reads SDL's real event queue, so SDL video and a small software window are
    // needed.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(64, 48, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
    IInputSource& source = SdlInputSource();
    // Drains the events the video start-up queued, so each event pushed below is the very next one
    // pumped.
    while (source.PumpOneEvent().type != INPUT_NONE) {
        // whatever the video start queued
    }

    const auto active = [](Uint8 state, Uint8 gain) {
        SDL_Event event{};
        event.type = SDL_ACTIVEEVENT;
        event.active.state = state;
        event.active.gain = gain;
        return event;
    };
    const auto key = [](Uint8 type, SDLKey sym) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        return event;
    };
    const auto plain = [](Uint8 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    };
    // The expected key codes are written as characters, matching SDL 1.2's letter key symbols.
    // Events that change only the pointer's focus carry neither the input-focus bit nor the active
    // bit, so they must read as INPUT_OTHER.
    const struct {
        const char* what;
        SDL_Event event;
        EInputEventType type;
        int key;
    } cases[] = {
        {"P pressed", key(SDL_KEYDOWN, SDLK_p), INPUT_KEY_DOWN, 'p'},
        {"M pressed", key(SDL_KEYDOWN, SDLK_m), INPUT_KEY_DOWN, 'm'},
        {"P released", key(SDL_KEYUP, SDLK_p), INPUT_OTHER, 0},
        {"focus lost", active(SDL_APPINPUTFOCUS, 0), INPUT_FOCUS_LOST, 0},
        {"minimised", active(SDL_APPACTIVE, 0), INPUT_FOCUS_LOST, 0},
        {"focus back", active(SDL_APPINPUTFOCUS, 1), INPUT_FOCUS_GAINED, 0},
        {"restored", active(SDL_APPACTIVE | SDL_APPINPUTFOCUS, 1), INPUT_FOCUS_GAINED, 0},
        {"the pointer leaves", active(SDL_APPMOUSEFOCUS, 0), INPUT_OTHER, 0},
        {"the pointer comes", active(SDL_APPMOUSEFOCUS, 1), INPUT_OTHER, 0},
        {"shown anew", plain(SDL_VIDEOEXPOSE), INPUT_OTHER, 0},
    };
    for (const auto& c : cases) {
        SDL_Event event = c.event;
        ASSERT_EQ(SDL_PushEvent(&event), 0) << c.what;
        // Each event is pushed and pumped straight away, so the queue holds only that case's
        // event.
        const SInputEvent described = source.PumpOneEvent();
        EXPECT_EQ(described.type, c.type) << c.what;
        if (c.type == INPUT_KEY_DOWN) {
            EXPECT_EQ(described.key, c.key) << c.what;
        }
    }
    EXPECT_EQ(source.PumpOneEvent().type, INPUT_NONE) << "an empty queue";

    // A wait ends at once when an event is there, and leaves it for the next pump.
    SDL_Event waiting = key(SDL_KEYDOWN, SDLK_p);
    SDL_PushEvent(&waiting);
    const Uint32 start = SDL_GetTicks();
    // The 5000 ms limit is never reached because an event is already waiting. The 1000 ms bound
    // leaves room for a slow machine.
    source.WaitForEvent(5000);
    EXPECT_LT(SDL_GetTicks() - start, 1000u);
    // The wait only peeked, so this pump still takes the key press.
    EXPECT_EQ(source.PumpOneEvent().type, INPUT_KEY_DOWN);
    SDL_Quit();
}

TEST(CInputSystem, KeepsTheFramesEventAndForwardsWaits)
{
    CScriptedInput source;
    CInputSystem input(source);
    // A quiet source reports INPUT_NONE for an empty queue rather than INPUT_OTHER.
    source.SetQuiet(true);
    source.PressKey('p');
    input.UpdateState();
    EXPECT_TRUE(input.KeyPressed('p'));
    EXPECT_FALSE(input.KeyPressed('m'));
    // This second update finds the queue empty.
    input.UpdateState();
    EXPECT_EQ(input.GetEvent().type, INPUT_NONE) << "a press counts in its own frame only";
    EXPECT_FALSE(input.KeyPressed('p'));
    // The scripted source only counts the wait and adds up the milliseconds. No time passes.
    input.WaitForEvent(250);
    EXPECT_EQ(source.Waits(), 1);
    EXPECT_EQ(source.WaitedMilliseconds(), 250u);
}
