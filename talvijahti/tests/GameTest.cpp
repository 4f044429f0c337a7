// The application: state switches between the screens, what each frame draws, the frame
// pacing and the end of the frame loop.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/CGame.h"
#include "app/GameState.h"
#include "core/STexture.h"
#include "core/SVector.h"
#include "gfx/CGFX.h"
#include "sound/CSoundSystem.h"
#include "support/GameFixture.h"
#include "screens/CWorldManager.h"

namespace {

constexpr unsigned char escapeKey = 27;

class GameTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        game = std::make_unique<CGame>(engine, clock);
        engine = nullptr;  // the game owns it now
    }
    void TearDown() override
    {
        game.reset();
        GameFixture::TearDown();
    }

    // One frame as CGame::Run plays it, with the mouse and keys as given.
    bool Frame(int mouseX, int mouseY, bool leftHeld, bool escape = false)
    {
        input.SetMouse(mouseX, mouseY);
        input.SetLeftButton(leftHeld);
        input.SetKey(escapeKey, escape);
        gl.ClearRecords();
        game->GetEngine()->Running();
        return game->RunFrame();
    }
    // Presses and releases the left button over a point (the press comes after the button saw it up).
    bool Click(int x, int y)
    {
        Frame(x, y, false);
        return Frame(x, y, true);
    }
    int Draws(const std::string& path)
    {
        engine = game->GetEngine();
        const int count = DrawsWithTexture(path);
        engine = nullptr;
        return count;
    }

    // The offset the snowy background of the last frame was drawn with, in texels.
    SVector BackgroundOffset()
    {
        STexture* snow = game->GetEngine()->GetGFX()->GetTexture("data/lumi.png");
        for (const RecordingGL::DrawCall& draw : gl.draws) {
            if (draw.texture == snow->id && !draw.vertices.empty()) {
                return SVector{draw.vertices[0].u * snow->width, draw.vertices[0].v * snow->height};
            }
        }
        ADD_FAILURE() << "no background drawn";
        return SVector{0, 0};
    }

    std::unique_ptr<CGame> game;
};

// The background drifts by (-0.8, 1.2) a frame from where it was drawn last.
void ExpectDrift(SVector offset, int frames, const std::string& where)
{
    EXPECT_NEAR(offset.x, -0.8f * frames, 1e-3) << where;
    EXPECT_NEAR(offset.y, 1.2f * frames, 1e-3) << where;
}

// Inside the hit boxes: new game 272..528 x 220..308, quit 272..528 x 320..408,
// continue 272..528 x 400..528.
constexpr int newGameX = 400, newGameY = 260;
constexpr int quitX = 400, quitY = 360;

TEST_F(GameTest, StartsOnTheMenuAndDrawsIt)
{
    EXPECT_EQ(game->GetState(), STATE_MENU);
    EXPECT_TRUE(Frame(0, 0, false));
    EXPECT_EQ(Draws("data/title.png"), 1);
    EXPECT_EQ(Draws("data/uusipeli.png"), 1);
    EXPECT_EQ(Draws("data/lopeta.png"), 1);
    EXPECT_EQ(gl.swaps, 1);
    ASSERT_FALSE(gl.clears.empty());
    EXPECT_EQ(gl.clears[0], static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

TEST_F(GameTest, NewGameIsEnteredAndDrawnInTheSameFrame)
{
    EXPECT_TRUE(Click(newGameX, newGameY));
    EXPECT_EQ(game->GetState(), STATE_GAME);
    EXPECT_EQ(Draws("data/title.png"), 0) << "the menu was closed before drawing";
    EXPECT_EQ(gl.swaps, 1);
}

TEST_F(GameTest, EscapeDuringPlayReturnsToTheMenu)
{
    Click(newGameX, newGameY);
    Frame(0, 0, false, true);
    EXPECT_EQ(game->GetState(), STATE_MENU);
    EXPECT_EQ(Draws("data/title.png"), 1);
}

TEST_F(GameTest, QuitEndsTheLoopWithoutDrawing)
{
    EXPECT_TRUE(Frame(quitX, quitY, false));
    EXPECT_FALSE(Frame(quitX, quitY, true));
    EXPECT_EQ(gl.swaps, 0);
    EXPECT_EQ(gl.DrawCount(), 0);
}

TEST_F(GameTest, EndScreensShowTheirOutcomeAndContinueToTheMenu)
{
    struct Case {
        int state;
        const char* picture;
        const char* otherPicture;
    };
    const Case cases[] = {
        {STATE_WON, "data/teksti1.png", "data/teksti2.png"},
        {STATE_LOST, "data/teksti2.png", "data/teksti1.png"},
    };
    for (const Case& c : cases) {
        game->SetState(c.state);
        Frame(0, 0, false);
        EXPECT_EQ(Draws(c.picture), 1);
        EXPECT_EQ(Draws(c.otherPicture), 0);
        EXPECT_EQ(Draws("data/jatka.png"), 1);
        Click(400, 450);
        EXPECT_EQ(game->GetState(), STATE_MENU);
    }
}

TEST_F(GameTest, MenuAndEndScreenBackgroundsDriftEachFromWhereItStopped)
{
    for (int frame = 1; frame <= 5; ++frame) {
        Frame(0, 0, false);
        ExpectDrift(BackgroundOffset(), frame, "menu");
    }
    // Away to a game and back with Escape: the menu drifts on from its sixth frame.
    Click(newGameX, newGameY);
    ASSERT_EQ(game->GetState(), STATE_GAME);
    Frame(0, 0, false, true);
    ASSERT_EQ(game->GetState(), STATE_MENU);
    ExpectDrift(BackgroundOffset(), 7, "menu again");

    // The end screen keeps a drift of its own, won or lost.
    game->SetState(STATE_WON);
    for (int frame = 1; frame <= 3; ++frame) {
        Frame(0, 0, false);
        ExpectDrift(BackgroundOffset(), frame, "won");
    }
    game->SetState(STATE_LOST);
    Frame(0, 0, false);
    ExpectDrift(BackgroundOffset(), 4, "lost");
    game->SetState(STATE_MENU);
    Frame(0, 0, false);
    ExpectDrift(BackgroundOffset(), 8, "menu at last");
}

TEST_F(GameTest, ContinueHeldOverTheQuitButtonDoesNotQuit)
{
    game->SetState(STATE_WON);
    // 404 lies in both the continue button (from 400) and the menu's quit button (to 408).
    EXPECT_TRUE(Click(400, 404));
    EXPECT_EQ(game->GetState(), STATE_MENU);
    EXPECT_TRUE(Frame(400, 404, true)) << "the held press began on the end screen";
    EXPECT_TRUE(Frame(400, 404, true));
    EXPECT_EQ(game->GetState(), STATE_MENU);
    EXPECT_FALSE(Click(400, 404)) << "a fresh click on quit still quits";
}

TEST_F(GameTest, FramesArePacedToTenMilliseconds)
{
    struct Step {
        std::uint32_t workMilliseconds;  // time spent since the previous frame's update began
        std::vector<std::uint32_t> expectedDelays;
    };
    clock.Set(5000);
    Frame(0, 0, false);
    EXPECT_TRUE(clock.delays.empty()) << "the first frame does not wait";
    const Step steps[] = {{3, {7}}, {10, {}}, {25, {}}, {0, {10}}, {9, {1}}};
    for (const Step& step : steps) {
        clock.delays.clear();
        clock.Advance(step.workMilliseconds);
        Frame(0, 0, false);
        EXPECT_EQ(clock.delays, step.expectedDelays) << "after " << step.workMilliseconds << " ms";
    }
}

TEST_F(GameTest, RunEndsOnQuitAndEmptiesTheLog)
{
    std::ofstream("stdout.txt") << "left over from an earlier run";
    input.onPump = [this](int pump) {
        input.SetMouse(quitX, quitY);
        input.SetLeftButton(pump >= 3);
    };
    game->Run();
    EXPECT_EQ(gl.swaps, 2) << "two frames drawn, the third quit in its update";
    EXPECT_TRUE(std::filesystem::exists("stdout.txt"));
    EXPECT_EQ(std::filesystem::file_size("stdout.txt"), 0u);
}

// Resting screens: drawn when they change, and between events the loop waits instead of drawing.
class RestTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input.SetQuiet(true);  // nobody touches keys or mouse unless the test queues an event
    }
    // Runs frames and counts those drawn.
    int DrawnOf(int frames)
    {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            gl.ClearRecords();
            game->GetEngine()->Running();
            EXPECT_TRUE(game->RunFrame());
            EXPECT_EQ(game->DrewLastFrame(), gl.swaps == 1);
            drawn += game->DrewLastFrame() ? 1 : 0;
        }
        return drawn;
    }
};

TEST_F(RestTest, AQuietMenuIsDrawnOnceAndThenWaitsForEvents)
{
    EXPECT_EQ(DrawnOf(1), 1) << "the first frame shows the menu";
    EXPECT_EQ(DrawnOf(200), 0);
    EXPECT_EQ(input.Waits(), 200) << "every quiet frame waits for an event instead of drawing";
    EXPECT_EQ(input.WaitedMilliseconds() / 200, 500u);

    // Any event (the mouse moving over a button, the window shown anew) draws one frame.
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    EXPECT_EQ(DrawnOf(1), 1);
    EXPECT_EQ(Draws("data/uusipeli.png"), 1);
    EXPECT_EQ(DrawnOf(5), 0);
}

TEST_F(RestTest, APlayedGameIsDrawnEveryFrameAndAPausedOneOnlyWhenSomethingComes)
{
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    input.SetMouse(newGameX, newGameY);
    DrawnOf(1);
    input.SetLeftButton(true);
    EXPECT_EQ(DrawnOf(1), 1);
    input.SetLeftButton(false);
    ASSERT_EQ(game->GetState(), STATE_GAME);
    const int waitsBefore = input.Waits();
    EXPECT_EQ(DrawnOf(100), 100);
    EXPECT_EQ(input.Waits(), waitsBefore) << "play never waits";

    input.PressKey('p');
    EXPECT_EQ(DrawnOf(1), 1) << "the paused frame shows Tauko";
    EXPECT_EQ(DrawnOf(100), 0);
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    EXPECT_EQ(DrawnOf(1), 1) << "an expose redraws the paused game";
    input.PressKey('p');
    EXPECT_EQ(DrawnOf(10), 10);
}

TEST_F(RestTest, EndScreensRestAndAStateChangeIsAlwaysDrawn)
{
    DrawnOf(1);
    game->SetState(STATE_LOST);
    EXPECT_EQ(DrawnOf(1), 1);
    EXPECT_EQ(DrawnOf(50), 0);
    // Continue on the end screen: the menu it leads to is drawn in the same frame.
    input.SetMouse(400, 450);
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    DrawnOf(1);
    input.SetLeftButton(true);
    input.QueueEvent(SInputEvent{INPUT_OTHER, 0});
    EXPECT_EQ(DrawnOf(1), 1);
    EXPECT_EQ(game->GetState(), STATE_MENU);
    EXPECT_EQ(Draws("data/title.png"), 1);
}

TEST_F(RestTest, AFrameAskedForAsAScreenshotIsDrawnOnAQuietMenu)
{
    const std::filesystem::path shot = scratch / "menu.png";
    game->RequestScreenshot(SScreenshotRequest{shot.string(), 30});
    EXPECT_EQ(DrawnOf(30), 30);
    EXPECT_EQ(DrawnOf(30), 1) << "after the screenshot the menu is drawn once more as it starts to rest";
    EXPECT_EQ(DrawnOf(30), 0);
}

// M: all sound off and on, on every screen, kept in the settings file.
class MuteKeyTest : public RestTest {
protected:
    bool Muted() { return game->GetEngine()->GetSoundSystem()->IsMuted(); }
    std::string FileText()
    {
        std::ifstream in(settingsPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path settingsPath = scratch / "config" / "talvijahti" / "talvijahti.conf";
};

TEST_F(MuteKeyTest, MTurnsSoundOffAndOnOnEveryScreenAndTheFileRemembers)
{
    settingsPath = scratch / "config" / "talvijahti" / "talvijahti.conf";
    game->UseSettingsFile(CSettingsFile(settingsPath));
    EXPECT_FALSE(Muted()) << "no file: sound on";

    input.PressKey('m');
    DrawnOf(1);
    EXPECT_TRUE(Muted());
    EXPECT_EQ(FileText(), "mute = yes\n");

    game->SetState(STATE_GAME);
    input.PressKey('m');
    DrawnOf(1);
    EXPECT_FALSE(Muted()) << "in play";
    EXPECT_EQ(FileText(), "mute = no\n");
    input.PressKey('p');
    input.PressKey('m');
    DrawnOf(2);
    EXPECT_TRUE(Muted()) << "in a paused game";
    EXPECT_TRUE(game->GetWorld()->IsPaused()) << "M is no pause key";

    game->SetState(STATE_WON);
    input.PressKey('m');
    DrawnOf(1);
    EXPECT_FALSE(Muted()) << "on an end screen";
    input.PressKey('m');
    DrawnOf(1);
    EXPECT_TRUE(Muted());

    // The next start begins muted, and the sounds the game then makes are silent.
    game->UseSettingsFile(CSettingsFile(settingsPath));
    EXPECT_TRUE(Muted());
    game->SetState(STATE_GAME);
    for (ISoundObject* sound : game->GetEngine()->GetSoundSystem()->GetObjects()) {
        EXPECT_TRUE(sound->IsMuted());
    }
}

TEST_F(MuteKeyTest, AnUnwritableSettingsFolderDoesNotStopTheGame)
{
    // A file where the folder should be: nothing can be written under it.
    std::filesystem::create_directories(scratch / "config");
    std::ofstream(scratch / "config" / "talvijahti") << "not a folder";
    game->UseSettingsFile(CSettingsFile(settingsPath));
    input.PressKey('m');
    DrawnOf(1);
    EXPECT_TRUE(Muted()) << "the choice holds for this run";
    input.PressKey('m');
    DrawnOf(1);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(game->GetState(), STATE_MENU);
}

}  // namespace
