// The pilot's hand on the game's input: gestures as SDL events through the game's own poll, a
// press only after the screen has shown the pointer on its target, a paced pointer for a
// watcher, and a user's key or click that takes the game back.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "autopilot/PilotInput.h"
#include "support/GameFixture.h"

namespace wtrq::pilot {
namespace {

using test::GameFixture;

// The user's side: events the test hands in.
class UserEvents final : public EventSource {
public:
    int poll(SDL_Event* event) override
    {
        if (events.empty()) return 0;
        *event = events.front();
        events.pop_front();
        return 1;
    }
    void push(Uint8 type)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_KEYDOWN) event.key.keysym.sym = SDLK_a;
        if (type == SDL_MOUSEBUTTONDOWN) event.button.button = SDL_BUTTON_LEFT;
        events.push_back(event);
    }
    std::deque<SDL_Event> events;
};

class PilotInputTest : public GameFixture {
protected:
    // The events one pass of the game would take from the input.
    std::vector<SDL_Event> pass(PilotInput& input)
    {
        std::vector<SDL_Event> taken;
        SDL_Event event;
        while (input.poll(&event)) taken.push_back(event);
        return taken;
    }
    // A game in which the pilot has an obvious next click: an elf waits for its office.
    void elfWaitsForItsOffice()
    {
        game->world.addBuilding(BuildingType::Office, 5, 6);
        game->world.pendingHire = static_cast<std::int32_t>(ElfType::Worker);
    }
    Autopilot pilot;
    UserEvents user;
};

TEST_F(PilotInputTest, PointsFirstAndPressesOnTheNextPassWhereThePointerWasShown)
{
    elfWaitsForItsOffice();
    pilot.attach(game.get());
    PilotInput input(pilot, clock);
    const MousePosition office{tilePixelX(5) + 16, tilePixelY(6) + 16};

    const std::vector<SDL_Event> first = pass(input);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(input.mouse().x, office.x);
    EXPECT_EQ(input.mouse().y, office.y);
    EXPECT_TRUE(input.acting());

    const std::vector<SDL_Event> second = pass(input);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(second[0].button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(second[0].button.x, office.x);
    EXPECT_EQ(second[0].button.y, office.y);
    EXPECT_EQ(second[1].type, SDL_MOUSEBUTTONUP);
    EXPECT_FALSE(input.acting());
    EXPECT_EQ(input.presses(), 1);
}

TEST_F(PilotInputTest, APacedPointerTravelsAndRestsBeforeItPresses)
{
    elfWaitsForItsOffice();
    pilot.attach(game.get());
    PilotInput input(pilot, clock, nullptr, PointerPace{1000.0, 200});
    const MousePosition office{tilePixelX(5) + 16, tilePixelY(6) + 16};
    pass(input);  // picks the target; no time has passed yet
    int passes = 0;
    while (input.mouse().x != office.x || input.mouse().y != office.y) {
        clock.advance(20);
        const std::vector<SDL_Event> events = pass(input);
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].type, SDL_MOUSEMOTION);
        ASSERT_LT(++passes, 100) << "the pointer never arrived";
    }
    // From (320, 240) to (176, 240): 144 pixels at 20 pixels a pass.
    EXPECT_EQ(passes, 8);
    clock.advance(100);
    EXPECT_TRUE(pass(input).empty()) << "pressed before resting";
    clock.advance(100);
    const std::vector<SDL_Event> press = pass(input);
    ASSERT_EQ(press.size(), 2u);
    EXPECT_EQ(press[0].type, SDL_MOUSEBUTTONDOWN);
}

TEST_F(PilotInputTest, AUsersKeyOrClickHandsTheGameBackAsEscape)
{
    struct Case {
        const char* name;
        Uint8 type;
        bool handsBack;
    };
    for (const Case& c :
         {Case{"key", SDL_KEYDOWN, true}, Case{"click", SDL_MOUSEBUTTONDOWN, true},
          Case{"pointer move", SDL_MOUSEMOTION, false}, Case{"button release", SDL_MOUSEBUTTONUP, false}}) {
        elfWaitsForItsOffice();
        Autopilot watched;
        watched.attach(game.get());
        PilotInput input(watched, clock, &user);
        pass(input);  // the pilot is pointing at the office
        user.push(c.type);
        const std::vector<SDL_Event> events = pass(input);
        EXPECT_EQ(input.handedBack(), c.handsBack) << c.name;
        if (c.handsBack) {
            ASSERT_EQ(events.size(), 1u) << c.name;
            EXPECT_EQ(events[0].type, SDL_KEYDOWN) << c.name;
            EXPECT_EQ(events[0].key.keysym.sym, SDLK_ESCAPE) << c.name;
            EXPECT_TRUE(pass(input).empty()) << c.name << ": the pilot goes on after handing back";
        } else {
            ASSERT_EQ(events.size(), 2u) << c.name << ": the pilot presses, the user's event is not the game's";
            EXPECT_EQ(events[0].type, SDL_MOUSEBUTTONDOWN) << c.name;
        }
    }
    // A window close is the user's too, and passes through as it is.
    elfWaitsForItsOffice();
    PilotInput input(pilot, clock, &user);
    user.push(SDL_QUIT);
    const std::vector<SDL_Event> events = pass(input);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, SDL_QUIT);
}

TEST_F(PilotInputTest, RestsWhileTheGameIsPausedAndPassesTheWindowsNewsOn)
{
    elfWaitsForItsOffice();
    pilot.attach(game.get());
    PilotInput input(pilot, clock, &user);
    game->pause(true);
    user.push(SDL_ACTIVEEVENT);
    user.push(SDL_VIDEOEXPOSE);
    const std::vector<SDL_Event> paused = pass(input);
    ASSERT_EQ(paused.size(), 2u) << "a click would end the pause: the pilot waits";
    EXPECT_EQ(paused[0].type, SDL_ACTIVEEVENT);
    EXPECT_EQ(paused[1].type, SDL_VIDEOEXPOSE);
    EXPECT_FALSE(input.handedBack());
    game->resume();
    const std::vector<SDL_Event> going = pass(input);
    ASSERT_EQ(going.size(), 1u);
    EXPECT_EQ(going[0].type, SDL_MOUSEMOTION);
}

TEST_F(PilotInputTest, DrawsItsPointerOverTheFrame)
{
    elfWaitsForItsOffice();
    pilot.attach(game.get());
    PilotInput input(pilot, clock);
    pass(input);
    SDL_FillRect(frame, nullptr, 0);
    input.draw(frame);
    const MousePosition at = input.mouse();
    const auto pixel = [&](int x, int y) {
        return static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(at.x + 2, at.y + 8), 0xFFFFFFu) << "the arrow's white inside below its tip";
    EXPECT_EQ(pixel(at.x + 30, at.y + 30), 0u);
}

}  // namespace
}  // namespace wtrq::pilot
