// Ownership of the engine's images.
#include "gfx/CImageHandler.h"

#include <algorithm>

CImageHandler::CImageHandler(CGFX* gfx) : imageCount(0), gfx(gfx)
{
}

CImageHandler::~CImageHandler()
{
    // Every image made here is deleted, so pointers from CreateImage dangle once the handler is
    // gone.
    FreeAllImages();
}

CImage* CImageHandler::CreateImage(STexture* texture)
{
    CImage* image = new CImage(gfx, texture);
    images.push_back(image);
    ++imageCount;
    return image;
}

void CImageHandler::FreeImage(CImage* image)
{
    // The search is linear. A pointer the handler does not hold, or one already freed, is left
    // alone and the count does not change.
    auto entry = std::find(images.begin(), images.end(), image);
    if (entry == images.end()) {
        return;
    }
    delete *entry;
    images.erase(entry);
    --imageCount;
}

void CImageHandler::FreeAllImages()
{
    for (CImage* image : images) {
        delete image;
    }
    images.clear();
    // imageCount always matches the size of images.
    imageCount = 0;
}

int CImageHandler::GetImageCount()
{
    return imageCount;
}
