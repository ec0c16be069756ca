/*
 * Keeps the registered renderers and cameras and draws a frame from them. Draw takes the cameras
 * one by one; for each, DrawCamera picks the target, builds a sort entry for each renderer in a
 * layer the camera sees, sorts the entries and lets the renderers fill the shared batch. Draw and
 * the calls that read or clear a texture end by going back to the frame target. Registered
 * components carry a back pointer that must agree with the lists here.
 */
#include "platform/video/Renderer.h"

#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/Camera.h"
#include "platform/video/Display.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/RenderContext.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/TextRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int PARTICLE_TEXTURE_SIZE = 32;
// Together with the renderer's own level this fills the four slots of DrawEntry::levels, so
// raising it needs a larger array there.
constexpr int MAX_SORTING_GROUPS = 3;
}

Renderer::Renderer(Display& display, const std::filesystem::path& assetRoot)
    : m_display(display),
      m_sprites(std::make_unique<SpriteLibrary>(display.Renderer(), assetRoot)),
      m_text(std::make_unique<TextRenderer>(display.Renderer())),
      m_batch(display.Renderer())
{
    MakeParticleTexture();
}

Renderer::~Renderer()
{
    // Components may outlive this object; clearing their back pointers keeps them from holding a
    // dangling one.
    for (RenderComponent* renderer : m_renderers) renderer->m_registeredWith = nullptr;
    for (Camera* camera : m_cameras) camera->m_registeredWith = nullptr;
}

SDL_Renderer* Renderer::Sdl() const { return m_display.Renderer(); }
const std::string& Renderer::BackendName() const { return m_display.RendererName(); }
int Renderer::ScreenWidth() const { return m_display.Width(); }
int Renderer::ScreenHeight() const { return m_display.Height(); }

void Renderer::SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Logger::Error("Renderer: a screen size must be positive");
        return;
    }
    if (!m_display.IsHeadless() && m_display.Window()) SDL_SetWindowSize(m_display.Window(), width, height);
    m_display.SetSize(width, height);
    // A remembered orientation is dropped once the shape contradicts it. After LandscapeLeft, a
    // resize to 600x800 resets it and Orientation falls back to Portrait. A square counts as not
    // wide.
    if (m_orientation && IsLandscape(*m_orientation) != (width > height)) m_orientation.reset();
}

ScreenOrientation Renderer::Orientation() const
{
    if (m_orientation) return *m_orientation;
    return ScreenWidth() > ScreenHeight() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

// Swaps the sides only when the shape disagrees: Portrait on 1280x720 gives 720x1280. A square
// screen keeps its size and just remembers the value, which is stored after the resize because
// that may reset the earlier one.
void Renderer::SetOrientation(ScreenOrientation orientation)
{
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    const bool wide = w > h;
    if (IsLandscape(orientation) != wide && w != h) SetScreenSize(h, w);
    m_orientation = orientation;
}

void Renderer::MakeParticleTexture()
{
    if (!Sdl()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, PARTICLE_TEXTURE_SIZE, PARTICLE_TEXTURE_SIZE, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const float radius = PARTICLE_TEXTURE_SIZE * 0.5f;
    for (int y = 0; y < PARTICLE_TEXTURE_SIZE; ++y)
        for (int x = 0; x < PARTICLE_TEXTURE_SIZE; ++x) {
            // Distance is measured from the pixel's centre, with 1 at the rim. Alpha stays full up
            // to three quarters of the radius and then falls to zero: at 0.875 it is (1 - 0.875) *
            // 4 = 0.5, stored as 127. The corners lie beyond 1 and clamp to 0.
            const float dx = (x + 0.5f - radius) / radius;
            const float dy = (y + 0.5f - radius) / radius;
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(edge * 255.0f);
        }
    m_particleTexture = Texture::FromSurface(Sdl(), surface);
    SDL_FreeSurface(surface);
}

void Renderer::AddRenderer(RenderComponent& renderer)
{
    if (renderer.m_registeredWith) return;
    renderer.m_registeredWith = this;
    renderer.m_registryIndex = m_renderers.size();
    // Zero means not numbered yet. The number survives removal, so a renderer added again keeps
    // its place among equals.
    if (renderer.m_sequence == 0) renderer.m_sequence = m_nextSequence++;
    m_renderers.push_back(&renderer);
}

void Renderer::RemoveRenderer(RenderComponent& renderer)
{
    if (renderer.m_registeredWith != this) return;
    const std::size_t index = renderer.m_registryIndex;
    // The last entry fills the gap, so removal needs no search or shifting: taking index 1 out of
    // four moves index 3 there and updates its stored index. List order may change because drawing
    // sorts by sequence, not by position.
    m_renderers[index] = m_renderers.back();
    m_renderers[index]->m_registryIndex = index;
    m_renderers.pop_back();
    renderer.m_registeredWith = nullptr;
}

void Renderer::AddCamera(Camera& camera)
{
    if (camera.m_registeredWith) return;
    camera.m_registeredWith = this;
    m_cameras.push_back(&camera);
}

void Renderer::RemoveCamera(Camera& camera)
{
    if (camera.m_registeredWith != this) return;
    // Unlike the renderers, cameras keep their order here, because it breaks ties between equal
    // depths in Cameras.
    std::erase(m_cameras, &camera);
    camera.m_registeredWith = nullptr;
}

std::vector<Camera*> Renderer::Cameras() const
{
    std::vector<Camera*> ordered = m_cameras;
    // Cameras that feed textures go first, so the screen shows this frame's pictures.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->TargetTexture() != nullptr;
        const bool bTarget = b->TargetTexture() != nullptr;
        if (aTarget != bTarget) return aTarget;
        return a->depth < b->depth;
    });
    return ordered;
}

void Renderer::Draw()
{
    if (!CanDraw()) return;
    m_batch.ResetStats();
    for (Camera* camera : Cameras()) DrawCamera(*camera);
    m_display.UseFrameTarget();
    m_lastDrawCalls = m_batch.DrawCalls();
    m_text->EndFrame();
}

// Builds the sort levels from the outermost group down to the renderer itself. The walk up the
// parents meets the innermost group first, so the second loop copies in reverse. It ends at a
// group that sorts at the root or after three active groups; with five nested, the outer two are
// ignored.
bool Renderer::BuildEntry(RenderComponent& renderer, const CameraView& view, DrawEntry& entry) const
{
    entry.renderer = &renderer;
    std::array<const SortingGroup*, MAX_SORTING_GROUPS> groups{};
    int groupCount = 0;
    for (const SceneObject* object = &renderer.GetSceneObject(); object && groupCount < MAX_SORTING_GROUPS;
         object = object->Parent()) {
        const SortingGroup* group = object->GetComponent<SortingGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        groups[groupCount++] = group;
        if (group->sortAtRoot) break;
    }
    entry.count = 0;
    for (int i = groupCount - 1; i >= 0; --i) {
        const SortingGroup& group = *groups[i];
        const SceneObject& owner = group.GetSceneObject();
        entry.levels[entry.count++] = {SortingLayers::Rank(group.sortingLayerId), group.sortingOrder,
                                       view.ToView(owner.GetTransform().Position()).z, owner.Id(), &group};
    }
    entry.levels[entry.count++] = {SortingLayers::Rank(renderer.SortingLayerId()), renderer.SortingOrder(),
                                   view.ToView(renderer.GetTransform().Position()).z, renderer.Sequence(), &renderer};
    return true;
}

bool Renderer::DrawsBefore(const DrawEntry& a, const DrawEntry& b)
{
    const int common = std::min(a.count, b.count);
    for (int i = 0; i < common; ++i) {
        const SortLevel& x = a.levels[i];
        const SortLevel& y = b.levels[i];
        // Renderers in the same group share this level, so the next one down decides. The first
        // level with different nodes settles the order.
        if (x.node == y.node) continue;
        if (x.rank != y.rank) return x.rank < y.rank;
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth; // farther first
        return x.sequence < y.sequence;
    }
    // Comes into play when all common levels share their nodes, as when an entry is compared with
    // itself; that gives false, as std::sort requires.
    return a.count < b.count;
}

void Renderer::DrawCamera(Camera& camera)
{
    SDL_Renderer* sdl = Sdl();
    const auto& target = camera.TargetTexture();
    if (target) SDL_SetRenderTarget(sdl, target->GetTexture()->Handle());
    else m_display.UseFrameTarget();
    // With any other clear mode the camera draws over what the target already holds.
    if (camera.clear == CameraClear::SolidColor) {
        const SDL_Color c = ToSdlColor(camera.backgroundColor);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl);
    }
    const CameraView view = camera.View();
    m_entries.clear();
    for (RenderComponent* renderer : m_renderers) {
        if (!camera.Sees(renderer->GetSceneObject().Layer())) continue;
        DrawEntry entry;
        if (BuildEntry(*renderer, view, entry)) m_entries.push_back(entry);
    }
    std::sort(m_entries.begin(), m_entries.end(), DrawsBefore);
    RenderContext context(view, m_batch, *this, m_globals);
    for (const DrawEntry& entry : m_entries) entry.renderer->Render(context);
    // Queued quads must go out before the next camera switches the target, or they would land in
    // the wrong picture.
    m_batch.Flush();
}

PixelImage Renderer::ReadPixels()
{
    if (CanDraw()) SDL_RenderFlush(Sdl());
    return m_display.ReadFrame();
}

PixelImage Renderer::ReadPixels(const Texture& target)
{
    PixelImage image;
    if (!CanDraw()) return image;
    SDL_SetRenderTarget(Sdl(), target.Handle());
    image.width = target.Width();
    image.height = target.Height();
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const int status =
        SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4);
    // The frame target is restored before the status check, so the failure path leaves it in place
    // too.
    m_display.UseFrameTarget();
    if (status != 0) {
        Logger::Error(std::string("Renderer: could not read a texture back: ") + SDL_GetError());
        return {};
    }
    return image;
}

void Renderer::ClearTexture(const Texture& target, Color color)
{
    if (!CanDraw()) return;
    SDL_Renderer* sdl = Sdl();
    SDL_SetRenderTarget(sdl, target.Handle());
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl);
    m_display.UseFrameTarget();
}

bool Renderer::SaveScreenshot(const std::string& path)
{
    PixelImage image = ReadPixels();
    if (image.Empty()) {
        Logger::Error("Renderer: no frame to save as " + path);
        return false;
    }
    // The surface borrows the pixels of image instead of copying them, so image must live until
    // the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Logger::Error(std::string("Renderer: screenshot failed: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Logger::Error("Renderer: could not write the screenshot " + path + ": " + IMG_GetError());
    else Logger::Info("Renderer: screenshot written to " + path);
    return saved;
}

} // namespace platform
