// A game world for tests: an engine on a recording GL table, a manual clock and scripted
// input, started in a scratch folder that sees the real game data.
#pragma once

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "core/tests/support/ManualClock.h"
#include "engine/CEngine.h"
#include "engine/tests/support/ScriptedInput.h"
#include "ImageFixtures.h"
#include "gfx/tests/support/RecordingGL.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draw calls of the last frame that used the texture loaded from path.
    int DrawsWithTexture(const std::string& path);

    RecordingGL gl;
    CManualClock clock;
    CScriptedInput input;
    CEngine* engine = nullptr;  // made by SetUp; a test that hands it to a CGame clears this
    std::filesystem::path scratch;

private:
    std::filesystem::path previousFolder;
    std::optional<CTempDir> scratchDir;  // holds scratch from SetUp to TearDown
};
