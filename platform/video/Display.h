#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// The window (or, headless, nothing on screen) and its SDL renderer.
class Display {
public:
    static std::unique_ptr<Display> Create(bool headless, int width, int height);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsHeadless() const { return m_headless; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);
    SDL_Window* Window() const { return m_window; }
    SDL_Renderer* Renderer() const { return m_renderer; }

    void Clear(float r, float g, float b);
    void Present();

private:
    Display(bool headless, int width, int height) : m_headless(headless), m_width(width), m_height(height) {}

    bool m_headless;
    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

} // namespace platform
