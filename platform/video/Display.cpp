#include "platform/video/Display.h"

#include "platform/log/Logger.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

namespace platform {
namespace {

// The GL driver stack (libEGL, Mesa, LLVM) is loaded with the first renderer. Keeping it
// loaded for the rest of the process spares each later engine a driver reload, and keeps
// the driver's own allocations attributable to it for leak checkers.
void KeepGraphicsDriversLoaded()
{
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

std::unique_ptr<Display> Display::Create(bool headless, int width, int height)
{
    std::unique_ptr<Display> display(new Display(headless, width, height));
    if (headless) {
        // Must be decided before the video subsystem starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Logger::Error(std::string("Display: no video: ") + SDL_GetError());
        if (!headless) return nullptr;
        return display; // headless without any video: nothing is drawn, the frame still runs
    }
    display->m_videoInit = true;
    if (!display->OpenWindow() || !display->OpenRenderer()) {
        if (!headless) return nullptr;
    }
    return display;
}

bool Display::OpenWindow()
{
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= m_headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    m_window = SDL_CreateWindow("Bopple", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height, flags);
    if (!m_window) {
        // Without OpenGL a window can still take the software renderer.
        m_window = SDL_CreateWindow("Bopple", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height,
                                    flags & ~SDL_WINDOW_OPENGL);
    }
    if (!m_window) Logger::Error(std::string("Display: no window: ") + SDL_GetError());
    return m_window != nullptr;
}

bool Display::OpenRenderer()
{
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        Logger::Warning(std::string("Display: no accelerated renderer, drawing in software: ") + SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!m_renderer) {
        Logger::Error(std::string("Display: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_rendererName = info.name;
    // Without a swap nothing tells a software GL driver that a frame is over, and it keeps every
    // frame's queued work until the process ends; finishing each headless frame releases it.
    if (m_headless && m_rendererName == "opengl")
        m_finishDrawing = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    KeepGraphicsDriversLoaded();
    MakeFrameTarget();
    return true;
}

void Display::MakeFrameTarget()
{
    if (!m_renderer) return;
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_frame.reset();
    m_frame = Texture::CreateTarget(m_renderer, m_width, m_height);
    if (m_frame) SDL_SetTextureBlendMode(m_frame->Handle(), SDL_BLENDMODE_NONE);
}

void Display::UseFrameTarget()
{
    if (m_renderer) SDL_SetRenderTarget(m_renderer, FrameTarget());
}

PixelImage Display::ReadFrame()
{
    PixelImage image;
    if (!m_renderer || !m_frame) return image;
    UseFrameTarget();
    image.width = m_frame->Width();
    image.height = m_frame->Height();
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4) != 0) {
        Logger::Error(std::string("Display: could not read the frame back: ") + SDL_GetError());
        return {};
    }
    return image;
}

Display::~Display()
{
    m_frame.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == m_width && height == m_height && m_frame)) return;
    m_width = width;
    m_height = height;
    MakeFrameTarget();
}

void Display::Clear(float r, float g, float b)
{
    m_clearColor = {r, g, b, 1.0f};
    if (!m_renderer) return;
    UseFrameTarget();
    SDL_SetRenderDrawColor(m_renderer, Color::ToByte(r), Color::ToByte(g), Color::ToByte(b), 255);
    SDL_RenderClear(m_renderer);
}

void Display::Present()
{
    if (!m_renderer) return;
    if (m_headless) {
        // Nothing to show: send the queued work so the frame is complete for a read-back.
        SDL_RenderFlush(m_renderer);
        if (m_finishDrawing) m_finishDrawing();
        return;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (m_frame) SDL_RenderCopy(m_renderer, m_frame->Handle(), nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
    UseFrameTarget();
}

} // namespace platform
