// CCamera: keeps an 800 x 600 view inside its bounds.
#include "CCamera.h"

namespace {
// The screen size, fixed: the camera does not ask the renderer.
constexpr float viewWidth = 800.0f;
constexpr float viewHeight = 600.0f;
}  // namespace

CCamera::CCamera(CEngine* engine) : position{0.0f, 0.0f}, engine(engine), bounds()
{
}

void CCamera::Update()
{
    if (bounds.x > position.x) {
        position.x = bounds.x;
    }
    if (position.x > bounds.w - viewWidth) {
        position.x = bounds.w - viewWidth;
    }
    if (bounds.y > position.y) {
        position.y = bounds.y;
    }
    if (position.y > bounds.h - viewHeight) {
        position.y = bounds.h - viewHeight;
    }
}
