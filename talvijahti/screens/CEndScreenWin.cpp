// CEndScreenWin: the outcome picture and the continue button.
#include "CEndScreenWin.h"

#include "CButton.h"
#include "ImageFile.h"
#include "app/CGame.h"
#include "app/GameState.h"
#include "engine/CEngine.h"
#include "gfx/CImage.h"
#include "gfx/CImageHandler.h"
#include "scene/CFloor.h"

namespace {
constexpr int alphaBlended = 2;
}  // namespace

void CEndScreenWin::Init(bool won)
{
    // A won game shows teksti1.png and a lost one shows teksti2.png, drawn at (144, 80) in Render.
    text = CreateImageOfFile(engine, won ? "data/teksti1.png" : "data/teksti2.png");
    text->SetBlend(alphaBlended);
    // Here the hit box matches the drawn picture exactly, unlike the menu's buttons.
    continueButton =
        new CButton(engine, CreateImageOfFile(engine, "data/jatka.png"), SVector{272, 400}, SRect(272, 400, 256, 128));
    floor = new CFloor(engine->GetGFX(), TextureOfFile(engine, "data/lumi.png"));
}

bool CEndScreenWin::Update()
{
    continueButton->Update();
    if (continueButton->IsPressed()) {
        game->SetState(STATE_MENU);
    }
    // Always true: this screen never asks the game to stop; it only leaves through the state
    // change.
    return true;
}

void CEndScreenWin::Render()
{
    // The offset moves by a fixed step per drawn frame, so the snow drifts at a rate tied to
    // frames, not time.
    scrollOffset.x += -0.8f;
    scrollOffset.y += 1.2f;
    floor->Render(scrollOffset);
    continueButton->Render();
    text->Render(144, 80);
}

void CEndScreenWin::Close()
{
    delete continueButton;
    continueButton = nullptr;
    // Deleting the floor makes CFloor's destructor free its texture through the graphics system.
    delete floor;
    floor = nullptr;
    engine->GetImageHandler()->FreeImage(text);
    text = nullptr;
}
