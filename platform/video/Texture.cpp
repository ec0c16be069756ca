/*
 * Wraps the creation, replacement and destruction of SDL textures so that one object owns each
 * handle. Both factories return null on failure and turn on alpha blending for what they create.
 */
#include "platform/video/Texture.h"

#include "platform/log/Logger.h"

#include <SDL.h>

namespace platform {

Texture::~Texture()
{
    if (m_texture) SDL_DestroyTexture(m_texture);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        Logger::Error(std::string("Texture: could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The texture has its own copy of the pixels, so the caller still owns the surface and may
    // free it.
    return std::make_shared<Texture>(texture, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::CreateTarget(SDL_Renderer* renderer, int width, int height)
{
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Logger::Error(std::string("Texture: could not create a render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, width, height);
}

void Texture::Replace(SDL_Texture* texture, int width, int height)
{
    // The old handle dies here, so raw pointers fetched earlier through Handle must not be used
    // afterwards. Passing the current handle back in would destroy it before storing it.
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = texture;
    m_width = width;
    m_height = height;
}

} // namespace platform
