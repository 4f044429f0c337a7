// Building and elf pictures from "data/buildings.pjw" and "data/elves.pjw", keyed on magenta.
#include "world/PackageImages.h"

#include <SDL.h>

#include "jwe/Exceptions.h"
#include "jwe/Package.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Surfaces.h"

namespace wtrq {
namespace {

// Every member passes through the one scratch file "temp.tmp", so each image is decoded before the
// next extraction overwrites it. Pure magenta becomes transparent; a failed decode returns an
// empty sprite with no key set.
Sprite loadKeyedOnMagenta(Package& package, const std::string& member)
{
    package.extract(member);
    Sprite image = adoptSurface(loadImage(scratchPath("temp.tmp")));
    if (image) SDL_SetColorKey(image.get(), SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 255, 0, 255));
    return image;
}

// Types count from 1, so the first type takes slot 0; callers check the type before indexing.
std::size_t slotOf(BuildingType type)
{
    return static_cast<std::size_t>(type) - 1;
}
std::size_t slotOf(ElfType type)
{
    return static_cast<std::size_t>(type) - 1;
}

}  // namespace

PackageImages::PackageImages(std::string buildings, std::string elves)
    : buildingsPackage(std::move(buildings)), elvesPackage(std::move(elves))
{
}

// Opens the package on each call and loads the images in table order, so the index of each sprite
// equals its index in the table's lists, as Building::draw's slots expect. Any image that does not
// decode throws FileLoadingFailed carrying SDL's error.
BuildingSprites PackageImages::buildingSprites(BuildingType type)
{
    const BuildingTypeInfo& info = buildingTypeInfo(type);
    Package package(buildingsPackage);
    BuildingSprites result;
    auto add = [&package](std::vector<Sprite>& list, const std::string& member) {
        Sprite image = loadKeyedOnMagenta(package, member);
        if (!image) throw FileLoadingFailed(member, std::string("Building image does not decode: ") + SDL_GetError());
        list.push_back(std::move(image));
    };
    for (const std::string& member : info.restingImages) add(result.resting, member);
    for (const std::string& member : info.workingFrames) add(result.working, member);
    package.close();
    return result;
}

// Unlike buildingSprites, a decode failure returns an empty sprite here; Elf::make turns that into
// an error.
Sprite PackageImages::elfSprite(ElfType type)
{
    Package package(elvesPackage);
    Sprite image = loadKeyedOnMagenta(package, elfImageName(type));
    package.close();
    return image;
}

CachedImages::CachedImages(GameImages& images) : source(images)
{
}

// The first request per type loads through the source; later ones return a copy of the stored
// lists, whose sprites share the same surfaces.
BuildingSprites CachedImages::buildingSprites(BuildingType type)
{
    buildingTypeInfo(type);  // refuses a type outside the table before indexing the cache
    std::optional<BuildingSprites>& cached = buildings[slotOf(type)];
    if (!cached) cached = source.buildingSprites(type);
    return *cached;
}

// An empty sprite stays empty in the cache, so the next call asks the source again.
Sprite CachedImages::elfSprite(ElfType type)
{
    elfImageName(type);
    Sprite& cached = elves[slotOf(type)];
    if (!cached) cached = source.elfSprite(type);
    return cached;
}

}  // namespace wtrq
