/*
 * Loads images and JSON sprite sheets from under the asset root and caches them by name. Load and
 * LoadSheet both go through LoadImage, which rasterises the file and records how many texture
 * pixels one art pixel takes. Each image lists its sprites as members measured in art pixels. When
 * a larger use of vector art comes along, Upscale swaps in a sharper texture and Apply recomputes
 * those sprites in place, so pointers already handed out stay valid.
 */
#include "platform/video/SpriteLibrary.h"

#include "platform/log/Logger.h"
#include "platform/video/SvgSize.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace platform {
namespace {

// Caps the longest side asked for; art rasterised at its own size is not limited by it.
constexpr int MAX_RASTER_PIXELS = 4096;
constexpr float SVG_PIXELS_PER_UNIT = 100.0f;
// The root element of an SVG comes within its first lines.
constexpr std::size_t SVG_HEAD_BYTES = 4096;

// Only the text is lower-cased, so the suffix must be given in lower case; "Tree.SVG" matches
// ".svg".
bool EndsWith(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

std::optional<Vector2Int> StatedSvgSize(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string head(SVG_HEAD_BYTES, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer would otherwise leave trailing zero bytes in the text.
    head.resize(static_cast<std::size_t>(file.gcount()));
    return ReadSvgPixelSize(head);
}

// A short array or a wrong type makes at() or get() throw, which LoadSheet catches as a bad sheet.
Rect ReadRect(const nlohmann::json& value)
{
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(), value.at(3).get<float>()};
}

} // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : m_renderer(renderer), m_root(std::move(assetRoot))
{
}

SpriteLibrary::~SpriteLibrary() = default;

// Accepts relative names with forward slashes only and logs a refusal for the rest. Only a whole
// ".." part counts as climbing, so "a..b.svg" passes while "a/../b.svg" does not.
std::optional<std::filesystem::path> SpriteLibrary::Resolve(std::string_view name) const
{
    const bool backslash = name.find('\\') != std::string_view::npos;
    const std::filesystem::path relative{std::string(name)};
    bool climbs = false;
    for (const auto& part : relative)
        if (part == "..") climbs = true;
    if (name.empty() || backslash || relative.is_absolute() || relative.has_root_name() || climbs) {
        Logger::Error(fmt::format("SpriteLibrary: refused asset name '{}'", name));
        return std::nullopt;
    }
    return m_root / relative;
}

// For vector art, zero for both sizes means the file's own size, and one zero side follows from
// the other by aspect ratio. The loaders leave the stream open, so it is closed here; the caller
// frees the surface.
SDL_Surface* SpriteLibrary::Rasterise(const std::filesystem::path& path, bool vector, int width, int height) const
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface = vector ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    return surface;
}

SpriteLibrary::Image* SpriteLibrary::LoadImage(std::string_view name, int largestUsePixels)
{
    const auto path = Resolve(name);
    if (!path) return nullptr;
    if (auto it = m_images.find(name); it != m_images.end()) {
        Upscale(it->second, *path, largestUsePixels);
        return &it->second;
    }
    if (!std::filesystem::is_regular_file(*path)) {
        Logger::Error(fmt::format("SpriteLibrary: missing image '{}'", name));
        return nullptr;
    }
    Image image;
    image.vector = EndsWith(name, ".svg");
    // The art's own size first: as the SVG states it, or from a raster at that size (kept when the
    // art is drawn at that size). Vector art drawn at another size is rasterised at that size.
    SDL_Surface* surface = nullptr;
    // A size stated in the SVG spares a raster made only to measure the art.
    if (const auto stated = image.vector ? StatedSvgSize(*path) : std::nullopt) {
        image.artWidth = stated->x;
        image.artHeight = stated->y;
    } else {
        surface = Rasterise(*path, image.vector, 0, 0);
        if (!surface) {
            Logger::Error(fmt::format("SpriteLibrary: unreadable image '{}': {}", name, IMG_GetError()));
            return nullptr;
        }
        image.artWidth = surface->w;
        image.artHeight = surface->h;
    }
    const int longest = std::max(image.artWidth, image.artHeight);
    // Only vector art is rasterised at another size. Art of 200x100 used at 400 gets scale 2 and
    // width 400, and the height follows as 200; a use of 8000 is capped to a width of 4096.
    const bool resized = image.vector && largestUsePixels > 0 && largestUsePixels != longest;
    // A missing surface here means the SVG stated its size and needs no resizing, so width 0 asks
    // for the file's own size.
    if (resized || !surface) {
        const float scale = std::min(largestUsePixels, MAX_RASTER_PIXELS) / static_cast<float>(longest);
        const int width = resized ? std::max(1, static_cast<int>(std::lround(image.artWidth * scale))) : 0;
        if (surface) SDL_FreeSurface(surface);
        surface = Rasterise(*path, true, width, 0);
        if (!surface) {
            Logger::Error(fmt::format("SpriteLibrary: could not rasterise '{}': {}", name, IMG_GetError()));
            return nullptr;
        }
    }
    image.scale = static_cast<float>(surface->w) / static_cast<float>(image.artWidth);
    image.texture = Texture::FromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    // Without an SDL renderer the image is kept with no texture, so sprites still get their sizes.
    if (!image.texture && m_renderer) return nullptr;
    return &m_images.emplace(std::string(name), std::move(image)).first->second;
}

void SpriteLibrary::Upscale(Image& image, const std::filesystem::path& path, int largestUsePixels)
{
    if (!image.vector || !image.texture || largestUsePixels <= 0) return;
    const int current = std::max(image.texture->Width(), image.texture->Height());
    const int wanted = std::min(largestUsePixels, MAX_RASTER_PIXELS);
    // Textures only grow, so a smaller use never blurs a sprite already shown larger.
    if (wanted <= current) return;
    const float scale = wanted / static_cast<float>(std::max(image.artWidth, image.artHeight));
    const int width = std::max(1, static_cast<int>(std::lround(image.artWidth * scale)));
    SDL_Surface* surface = Rasterise(path, true, width, 0);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The Texture object stays and only its contents change, so sprites sharing it need no new
        // pointer.
        image.texture->Replace(texture, surface->w, surface->h);
        image.scale = static_cast<float>(surface->w) / static_cast<float>(image.artWidth);
        for (const Member& member : image.members) Apply(image, member);
    }
    SDL_FreeSurface(surface);
}

// Works from the member's art-pixel values, not the sprite's current ones, so repeated upscaling
// does not add up. Scaling pixelsPerUnit along with the rect keeps the world size: 200 pixels at
// 100 per unit are 2 units, and at scale 2 so are 400 at 200. A member whose sprite is gone is
// skipped.
void SpriteLibrary::Apply(const Image& image, const Member& member)
{
    auto sprite = member.sprite.lock();
    if (!sprite) return;
    const float s = image.scale;
    sprite->texture = image.texture;
    sprite->rect = {member.rect.x * s, member.rect.y * s, member.rect.width * s, member.rect.height * s};
    sprite->border = member.border * s;
    sprite->pixelsPerUnit = member.pixelsPerUnit * s;
}

std::shared_ptr<Sprite> SpriteLibrary::Load(std::string_view name, int largestUsePixels)
{
    if (auto it = m_sprites.find(name); it != m_sprites.end()) {
        // Called for its upscaling, which updates the cached sprite in place; if that fails, the
        // sprite is returned as it was.
        LoadImage(name, largestUsePixels);
        return it->second;
    }
    Image* image = LoadImage(name, largestUsePixels);
    if (!image) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(std::string(name)).stem().string();
    Member member{sprite, {0, 0, static_cast<float>(image->artWidth), static_cast<float>(image->artHeight)}, {},
                  SVG_PIXELS_PER_UNIT};
    Apply(*image, member);
    image->members.push_back(member);
    m_sprites.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<SpriteSheet> SpriteLibrary::LoadSheet(std::string_view name, int largestUsePixels)
{
    if (auto it = m_sheets.find(name); it != m_sheets.end()) return it->second;
    const auto path = Resolve(name);
    if (!path) return nullptr;
    std::ifstream file(*path);
    if (!file) {
        Logger::Error(fmt::format("SpriteLibrary: missing sprite sheet '{}'", name));
        return nullptr;
    }
    try {
        const nlohmann::json data = nlohmann::json::parse(file);
        // The image name is resolved from the asset root, not from the sheet's own folder.
        Image* image = LoadImage(data.at("image").get<std::string>(), largestUsePixels);
        if (!image) return nullptr;
        const float pixelsPerUnit = data.value("pixelsPerUnit", SVG_PIXELS_PER_UNIT);
        auto sheet = std::make_shared<SpriteSheet>();
        for (const auto& entry : data.at("sprites")) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.at("name").get<std::string>();
            if (entry.contains("pivot"))
                sprite->pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
            Vector4 border;
            if (entry.contains("border")) {
                const Rect b = ReadRect(entry["border"]);
                border = {b.x, b.y, b.width, b.height};
            }
            Member member{sprite, ReadRect(entry.at("rect")), border, pixelsPerUnit};
            Apply(*image, member);
            image->members.push_back(member);
            sheet->Add(sprite);
        }
        // Cached only after every entry has parsed, so a bad sheet is read again on the next call.
        m_sheets.emplace(std::string(name), sheet);
        return sheet;
    } catch (const nlohmann::json::exception& error) {
        Logger::Error(fmt::format("SpriteLibrary: bad sprite sheet '{}': {}", name, error.what()));
        return nullptr;
    }
}

} // namespace platform
