// GameFixture: scratch working folder with links to the game data, and an engine on test seams.
#include "GameFixture.h"

#include "gfx/CGFX.h"

namespace fs = std::filesystem;

void GameFixture::SetUp()
{
    // The working folder is saved before it moves, so TearDown can step back out before the
    // scratch folder is deleted.
    previousFolder = fs::current_path();
    scratchDir.emplace();
    scratch = scratchDir->Folder();
    for (const char* folder : {"data", "sfx", "levels"}) {
        // Each link points at a real game folder, so the engine's relative paths like "data/..."
        // resolve once the working folder is scratch, and nothing is copied.
        fs::create_directory_symlink(fs::path(TALVIJAHTI_TEST_DATA) / folder, scratch / folder);
    }
    fs::current_path(scratch);
    // The engine draws into gl, reads time from clock and reads keys from input, so tests can
    // inspect and drive all three directly.
    engine = CreateOrbo2d(800, 600, 32, false, SEngineSeams{&gl, &clock, &input});
}

void GameFixture::TearDown()
{
    RemoveOrbo2d(engine);
    fs::current_path(previousFolder);
    scratchDir.reset();
}

int GameFixture::DrawsWithTexture(const std::string& path)
{
    STexture* texture = engine->GetGFX()->GetTexture(path);
    int count = 0;
    for (const RecordingGL::DrawCall& draw : gl.draws) {
        // If the texture cannot be found, the count stays 0.
        if (texture != nullptr && draw.texture == texture->id) {
            ++count;
        }
    }
    return count;
}
