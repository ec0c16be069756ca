#pragma once

#include "platform/video/Sprite.h"
#include "platform/video/SpriteSheet.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

// Sprites and sprite sheets loaded by asset name ("sprites/coin.svg") from the asset root.
// SVG art is rasterised at load at the largest size its users ask for; a later request for
// a larger size re-rasterises it in place, so sprites already handed out get sharper too.
// An SVG's own size (in its pixels) at 100 pixels per unit gives its world size.
class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path assetRoot);
    ~SpriteLibrary();

    // `largestUsePixels`: the longest side in screen pixels the sprite will be drawn at
    // (0: the art's own size). None and an error line when missing or unreadable.
    std::shared_ptr<Sprite> Load(std::string_view name, int largestUsePixels = 0);
    // A JSON sheet: {"image": name, "pixelsPerUnit": 100, "sprites": [{"name", "rect":
    // [x, y, w, h] (pixels of the art, from its top-left), "pivot": [x, y], "border":
    // [left, bottom, right, top]}]}.
    std::shared_ptr<SpriteSheet> LoadSheet(std::string_view name, int largestUsePixels = 0);

    // The full path of an asset name, or none (logged) for names that would leave the asset
    // root: absolute paths, "..", back-slashes.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

private:
    struct Member {
        std::weak_ptr<Sprite> sprite;
        Rect rect;         // in the art's own pixels
        Vector4 border;
        float pixelsPerUnit;
    };
    struct Image {
        std::shared_ptr<Texture> texture;
        bool vector = false;
        int artWidth = 0;   // the art's own size
        int artHeight = 0;
        float scale = 1.0f; // texture pixels per art pixel
        std::vector<Member> members;
    };

    Image* LoadImage(std::string_view name, int largestUsePixels);
    SDL_Surface* Rasterise(const std::filesystem::path& path, bool vector, int width, int height) const;
    static void Apply(const Image& image, const Member& member);
    void Upscale(Image& image, const std::filesystem::path& path, int largestUsePixels);

    SDL_Renderer* m_renderer;
    std::filesystem::path m_root;
    std::map<std::string, Image, std::less<>> m_images;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
    std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>> m_sheets;
};

} // namespace platform
