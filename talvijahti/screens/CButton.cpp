// CButton: hit test, highlight and press of one menu button.
#include "CButton.h"

#include "core/SColor.h"
#include "engine/CEngine.h"
#include "gfx/CImage.h"
#include "gfx/CImageHandler.h"

namespace {
constexpr int alphaBlended = 2;
constexpr int leftButton = 1;
}  // namespace

CButton::CButton(CEngine* engine, CImage* image, SVector position, SRect hitBox)
    : engine(engine), position(position), image(image), hitBox(hitBox), pressed(false), armed(false)
{
    image->SetBlend(alphaBlended);
}

CButton::~CButton()
{
    engine->GetImageHandler()->FreeImage(image);
}

void CButton::Update()
{
    // Cleared at the start of every Update, so IsPressed reports only this frame; holding the
    // button over the hit box reports a press again on each frame.
    pressed = false;
    CInputSystem* input = engine->GetInput();
    const bool leftHeld = input->GetMouseButton(leftButton);
    // Nothing here clears armed again, so after the left button is seen up once, any later held
    // frame over the hit box counts as a press.
    if (!leftHeld) {
        armed = true;
    }

    int mouseX = 0;
    int mouseY = 0;
    input->GetMousePosition(&mouseX, &mouseY);
    const float x = static_cast<float>(mouseX);
    const float y = static_cast<float>(mouseY);
    // Edges count as inside: with the hit box (272, 220, 256, 88), x from 272 to 528 lights the
    // button and 529 does not.
    const bool over = hitBox.x <= x && x <= hitBox.x + hitBox.w && hitBox.y <= y && y <= hitBox.y + hitBox.h;

    if (over) {
        // Lit is full white, while dimmed multiplies the picture by 0.6 with alpha kept at 1.
        image->SetColor(SColor(1.0f, 1.0f, 1.0f, 1.0f));
        pressed = leftHeld && armed;
    } else {
        image->SetColor(SColor(0.6f, 0.6f, 0.6f, 1.0f));
    }
}

void CButton::Render()
{
    image->Render(position.x, position.y);
}
