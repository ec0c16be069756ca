#pragma once

#include <memory>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

// One SDL texture with its size in pixels; destroyed with the object.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height) : m_texture(texture), m_width(width), m_height(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Gives none (and logs) when the surface is missing or the renderer refuses it.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // A texture that cameras can draw into.
    static std::shared_ptr<Texture> CreateTarget(SDL_Renderer* renderer, int width, int height);

    SDL_Texture* Handle() const { return m_texture; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Swaps the pixels in place (a sprite re-rasterised at a larger size keeps its users).
    void Replace(SDL_Texture* texture, int width, int height);

private:
    SDL_Texture* m_texture;
    int m_width;
    int m_height;
};

} // namespace platform
