#pragma once

#include "platform/math/Color.h"
#include "platform/video/PixelImage.h"
#include "platform/video/Texture.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The window and its SDL renderer. Headless runs get a hidden window on SDL's offscreen
// video driver, so they draw with the same OpenGL renderer a player sees.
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
    // "opengl", "opengles2", "software", or empty when nothing could be drawn on.
    const std::string& RendererName() const { return m_rendererName; }

    // Every frame is drawn into one target texture of the screen's size (shown in the window
    // at Present), so any frame can be read back, headless or not, before or after Present.
    SDL_Texture* FrameTarget() const { return m_frame ? m_frame->Handle() : nullptr; }
    void UseFrameTarget();
    void Clear(float r, float g, float b);
    Color ClearColor() const { return m_clearColor; }
    void Present();
    PixelImage ReadFrame();

private:
    Display(bool headless, int width, int height) : m_headless(headless), m_width(width), m_height(height) {}
    bool OpenWindow();
    bool OpenRenderer();
    void MakeFrameTarget();

    bool m_headless;
    int m_width;
    int m_height;
    bool m_videoInit = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_rendererName;
    void (*m_finishDrawing)() = nullptr;
    std::shared_ptr<Texture> m_frame;
    Color m_clearColor = Color::Black();
};

} // namespace platform
