/*
 * Turns a picture file into tightly packed RGBA bytes through SDL_image, and counts the distinct
 * colours on a coarse grid of such an image.
 */
#include "support/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <set>

namespace testing_support {

platform::PixelImage LoadPng(const std::filesystem::path& path)
{
    platform::PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return image;
    // The format names a packed 32-bit value; on a little-endian machine its bytes lie in memory
    // as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, as a surface's pitch may be larger than width * 4.
    for (int row = 0; row < image.height; ++row)
        std::memcpy(&image.rgba[static_cast<std::size_t>(row) * image.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

int SampledColourCount(const platform::PixelImage& image, int step)
{
    // Alpha is left out of the key. `step` must be above 0; a width of 20 with step 8 samples x at
    // 0, 8 and 16.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += step)
        for (int x = 0; x < image.width; x += step) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    return static_cast<int>(colours.size());
}

} // namespace testing_support
