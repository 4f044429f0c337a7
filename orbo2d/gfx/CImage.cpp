// Vertex set-up of images: upright, rotated about a hot spot, clipped to part of a texture.
#include "gfx/CImage.h"

#include <cmath>

#include "gfx/CGFX.h"

// The texture pointer is read at once for the size, so it must not be null. The image starts at
// the texture's full pixel size, with the hot spot at its top-left corner and blend mode 0.
CImage::CImage(CGFX* gfx, STexture* texture)
    : texture(texture), gfx(gfx), width(static_cast<float>(texture->width)),
      height(static_cast<float>(texture->height)), hotSpotX(0.0f), hotSpotY(0.0f), blendMode(0)
{
    // Texture coordinates span the whole texture, 0 to 1 on both axes.
    SetRectTexCoords(quad, 0.0f, 0.0f, 1.0f, 1.0f);
}

CImage::CImage(CGFX* gfx, STexture* texture, SRect source) : CImage(gfx, texture)
{
    // This runs after the delegated constructor, so the clip replaces the full-texture size and
    // coordinates it set.
    SetClipping(source);
}

void CImage::SetHotSpot(float x, float y)
{
    hotSpotX = x;
    hotSpotY = y;
}

void CImage::Render(float x, float y)
{
    // Only the positions are rewritten on each call, so colour and texture coordinates set earlier
    // carry over. The hot spot is ignored here and (x, y) is the top-left corner.
    SetRectPositions(quad, x, y, x + width, y + height);
    gfx->RenderTextureQuad(texture, quad, blendMode);
}

void CImage::RenderRotated(float x, float y, float angle)
{
    // The angle is in radians. Each corner is taken relative to the hot spot, rotated, then moved
    // so the hot spot lands on (x, y).
    const float cosA = static_cast<float>(std::cos(angle));
    const float sinA = static_cast<float>(std::sin(angle));
    // Corners go clockwise from the top-left while the texture coordinates go
    // counter-clockwise, which is what lays the texture transposed.
    const float corners[4][2] = {
        {-hotSpotX, -hotSpotY},
        {width - hotSpotX, -hotSpotY},
        {width - hotSpotX, height - hotSpotY},
        {-hotSpotX, height - hotSpotY},
    };
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0];
        const float py = corners[i][1];
        // This is the standard 2D rotation. At angle pi/2 the corner offset (1, 0) maps to (x, y +
        // 1). With hot spot (8, 8) and angle 0, the first corner lands at (x - 8, y - 8).
        quad.v[i].x = x + px * cosA - py * sinA;
        quad.v[i].y = y + px * sinA + py * cosA;
    }
    gfx->RenderTextureQuad(texture, quad, blendMode);
}

void CImage::SetBlend(int mode)
{
    blendMode = mode;
}

void CImage::SetColor(const SColor& color)
{
    this->color = color;
    // The colour is stored in every vertex, and Render and RenderRotated leave it in place.
    for (SVertex& corner : quad.v) {
        corner.r = color.r;
        corner.g = color.g;
        corner.b = color.b;
        corner.a = color.a;
    }
}

void CImage::SetClipping(const SRect& source)
{
    width = source.w;
    height = source.h;
    const float textureWidth = static_cast<float>(texture->width);
    const float textureHeight = static_cast<float>(texture->height);
    // The pixel rectangle becomes fractions of the texture. On a 128-pixel-wide texture, source x
    // 32 and w 16 give left 0.25 and right 0.375.
    const float left = source.x / textureWidth;
    const float right = left + source.w / textureWidth;
    const float top = source.y / textureHeight;
    const float bottom = top + source.h / textureHeight;
    SetRectTexCoords(quad, left, top, right, bottom);
}

STexture* CImage::GetTexture()
{
    return texture;
}

void CImage::SetTexture(STexture* texture)
{
    // Width, height and texture coordinates keep their current values.
    this->texture = texture;
}

float CImage::GetWidth()
{
    return width;
}

float CImage::GetHeight()
{
    return height;
}
