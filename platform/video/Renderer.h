#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/video/DrawBatcher.h"
#include "platform/video/Material.h"
#include "platform/video/PixelImage.h"
#include "platform/video/ScreenOrientation.h"
#include "platform/video/Texture.h"

#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace platform {

class Camera;
class Display;
class RenderComponent;
class SpriteLibrary;
class TextRenderer;

// Draws every enabled camera in order (cameras with target textures first, then by depth),
// each drawing the renderers it sees sorted by sorting layer, sorting group and order in
// layer, batched into as few geometry calls as the textures allow.
class Renderer final : public EngineSystem {
public:
    // Sprites are loaded from under `assetRoot`.
    Renderer(Display& display, const std::filesystem::path& assetRoot);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const;
    // False when no SDL renderer could be made; every call stays valid and draws nothing.
    bool CanDraw() const { return Sdl() != nullptr; }
    const std::string& BackendName() const;

    int ScreenWidth() const;
    int ScreenHeight() const;
    // Resizes the window (or the headless frame).
    void SetScreenSize(int width, int height);
    ScreenOrientation Orientation() const;
    // A landscape orientation on a portrait screen (or the reverse) swaps width and height.
    void SetOrientation(ScreenOrientation orientation);

    // Parameters every material reads when it lacks its own, such as "_Offset".
    MaterialParameters& Globals() { return m_globals; }
    void SetGlobalFloat(std::string_view name, float value) { m_globals.SetFloat(name, value); }
    void SetGlobalColor(std::string_view name, Color value) { m_globals.SetColor(name, value); }
    float GetGlobalFloat(std::string_view name, float fallback = 0.0f) const
    {
        return m_globals.FindFloat(name).value_or(fallback);
    }

    SpriteLibrary& Sprites() { return *m_sprites; }
    TextRenderer& Text() { return *m_text; }
    // A soft white disc, the particles' default look.
    const std::shared_ptr<Texture>& ParticleTexture() const { return m_particleTexture; }

    void AddRenderer(RenderComponent& renderer);
    void RemoveRenderer(RenderComponent& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    std::size_t RendererCount() const { return m_renderers.size(); }
    // In drawing order.
    std::vector<Camera*> Cameras() const;

    void Draw() override;

    // The last drawn frame (call after a frame ran); rows from the top.
    PixelImage ReadPixels();
    PixelImage ReadPixels(const Texture& target);
    // Fills a target texture with one colour (transparent clears it), so nothing drawn before shows.
    void ClearTexture(const Texture& target, Color color);
    bool SaveScreenshot(const std::string& path);
    int LastDrawCalls() const { return m_lastDrawCalls; }

private:
    struct SortLevel {
        int rank;
        int order;
        float depth;
        std::uint64_t sequence;
        const void* node;
    };
    struct DrawEntry {
        RenderComponent* renderer;
        std::array<SortLevel, 4> levels;
        int count;
    };

    void DrawCamera(Camera& camera);
    bool BuildEntry(RenderComponent& renderer, const struct CameraView& view, DrawEntry& entry) const;
    static bool DrawsBefore(const DrawEntry& a, const DrawEntry& b);
    void MakeParticleTexture();

    Display& m_display;
    MaterialParameters m_globals;
    std::unique_ptr<SpriteLibrary> m_sprites;
    std::unique_ptr<TextRenderer> m_text;
    std::shared_ptr<Texture> m_particleTexture;
    std::vector<RenderComponent*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<DrawEntry> m_entries;
    DrawBatcher m_batch;
    std::optional<ScreenOrientation> m_orientation;
    std::uint64_t m_nextSequence = 1;
    int m_lastDrawCalls = 0;
};

} // namespace platform
