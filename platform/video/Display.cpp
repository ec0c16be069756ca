#include "platform/video/Display.h"

#include "platform/log/Logger.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<Display> Display::Create(bool headless, int width, int height)
{
    std::unique_ptr<Display> display(new Display(headless, width, height));
    if (headless) return display;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Logger::Error(std::string("Display: no video: ") + SDL_GetError());
        return nullptr;
    }
    display->m_window = SDL_CreateWindow("Bopple", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!display->m_window) {
        Logger::Error(std::string("Display: no window: ") + SDL_GetError());
        return nullptr;
    }
    display->m_renderer = SDL_CreateRenderer(display->m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!display->m_renderer) display->m_renderer = SDL_CreateRenderer(display->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!display->m_renderer) {
        Logger::Error(std::string("Display: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    return display;
}

Display::~Display()
{
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (!m_headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void Display::Clear(float r, float g, float b)
{
    if (!m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(r * 255), static_cast<Uint8>(g * 255),
                           static_cast<Uint8>(b * 255), 255);
    SDL_RenderClear(m_renderer);
}

void Display::Present()
{
    if (m_renderer) SDL_RenderPresent(m_renderer);
}

} // namespace platform
