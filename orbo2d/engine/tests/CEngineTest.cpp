// The engine facade: the services it builds, its caption, the per-frame Running and Close.
#include <SDL.h>

#include <gtest/gtest.h>

#include "core/tests/support/ManualClock.h"
#include "engine/CEngine.h"
#include "engine/tests/support/ScriptedInput.h"
#include "gfx/CFontHandler.h"
#include "gfx/CGFX.h"
#include "gfx/CImageHandler.h"
#include "gfx/tests/support/RecordingGL.h"
#include "sound/CSoundSystem.h"

namespace {

class CEngineTest : public ::testing::Test {
protected:
    // These three seams replace OpenGL, the clock and the input source. SDL's video and window
    // caption are still the real ones.
    RecordingGL gl;
    CManualClock clock;
    CScriptedInput input;
    CEngine* engine = nullptr;

    // Each test gets a fresh 800x600 windowed engine, and TearDown removes it.
    void SetUp() override { engine = CreateOrbo2d(800, 600, 32, false, SEngineSeams{&gl, &clock, &input}); }
    void TearDown() override { RemoveOrbo2d(engine); }
};

TEST_F(CEngineTest, BuildsEveryServiceAndTheDefaultCaption)
{
    EXPECT_NE(engine->GetGFX(), nullptr);
    EXPECT_NE(engine->GetInput(), nullptr);
    EXPECT_NE(engine->GetSoundSystem(), nullptr);
    EXPECT_NE(engine->GetFontHandler(), nullptr);
    EXPECT_NE(engine->GetImageHandler(), nullptr);
    char* title = nullptr;
    // The caption is read back from SDL, and before any SetCaption it is the engine's default.
    SDL_WM_GetCaption(&title, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Orbo2d App");
    engine->SetCaption("Talvijahti");
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Talvijahti");
}

TEST_F(CEngineTest, RunningRefreshesInputEachFrameUntilClose)
{
    // The key is set before Running so that the snapshot Running takes already sees it.
    input.SetKey('u', true);
    EXPECT_TRUE(engine->Running());
    EXPECT_TRUE(engine->GetInput()->GetKey('u'));
    // Each call to Running pumps exactly one event.
    EXPECT_EQ(input.Pumps(), 1);

    engine->Close();
    EXPECT_FALSE(engine->Running());
    EXPECT_EQ(input.Pumps(), 2) << "the frame is still counted and input refreshed";
}

TEST_F(CEngineTest, RunningCountsFramesIntoTheRenderersFps)
{
    for (int frame = 0; frame < 30; ++frame) {
        engine->Running();
        clock.Advance(20);
    }
    EXPECT_EQ(engine->GetGFX()->GetFPS(), 0) << "no full second yet";
    // The first counted frame is at tick 0, and frames come every 20 ms. The frame at tick 1000 is
    // the 51st, which makes the elapsed time reach 1000, so fps becomes 51. The nine frames after
    // it only restart the count.
    for (int frame = 0; frame < 30; ++frame) {
        engine->Running();
        clock.Advance(20);
    }
    EXPECT_EQ(engine->GetGFX()->GetFPS(), 51);
}

TEST(CEngineRemove, NullEngineIsIgnored)
{
    // Passes as long as the call returns without touching the null pointer.
    RemoveOrbo2d(nullptr);
}

}  // namespace
