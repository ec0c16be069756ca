#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasCamera.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Camera;
class ComponentRegistry;
class RectTransform;
class UiSystem;

// The root of a tree of interface objects. Screen-space canvases fill the screen: an overlay
// one in pixels, a camera one on a plane in front of its camera; a world-space canvas sits
// where its transform puts it. A disabled canvas is neither drawn nor hit, but its objects
// stay active and keep their state.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    static void Register(ComponentRegistry& registry);

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    // Shared so an adapter of a scene camera can outlive a screen that drops it.
    void SetWorldCamera(std::shared_ptr<const CanvasCamera> camera) { m_camera = std::move(camera); }
    void SetWorldCamera(Camera& camera);
    const CanvasCamera* WorldCamera() const;
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }
    // The sorting layer's id (as the renderer's sorting layers give them).
    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int id) { m_sortingLayer = id; }
    // Place of the layer in drawing order.
    int SortingLayerRank() const;
    // Unknown names are logged and leave the layer as it was.
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    float ScaleFactor() const { return m_scaleFactor; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose draw order this one's graphics follow: itself when it is a root or
    // overrides sorting, else its parent canvas's.
    Canvas* SortingCanvas();
    // Enabled, active, and every canvas above it enabled too.
    bool IsShowing() const;
    RectTransform* Rect() const;
    Vector2 Size() const;

    // Sizes and places a root canvas for a screen of this many pixels.
    void Refresh(Vector2 screenPixels);
    // The world point under a screen point on the plane z = planeZ (the planes of interface
    // objects face the camera). False when the point cannot be mapped.
    bool ScreenToWorldAtZ(Vector2 screen, float planeZ, Vector3& world) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // Overlay canvases need no camera for events; others use their world camera.
    const CanvasCamera* EventCamera() const;
    std::uint64_t CreationIndex() const { return m_creationIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    UiSystem* FindUi() const;
    void PlaceForCamera(const CanvasCamera& camera, Vector2 units);

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    std::shared_ptr<const CanvasCamera> m_camera;
    float m_planeDistance = 100.0f;
    int m_sortingLayer = 0; // Default
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    std::uint64_t m_creationIndex = 0;
    UiSystem* m_ui = nullptr;
};

NLOHMANN_JSON_SERIALIZE_ENUM(Canvas::RenderMode, {{Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                  {Canvas::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                  {Canvas::RenderMode::WorldSpace, "WorldSpace"}})

} // namespace platform
