/*
 * Places interface canvases on the screen or in the world and maps points between the two. A
 * canvas registers with the UI system in Awake and leaves it in OnDestroy. Refresh acts on root
 * canvases only: for screen-space modes it finds the scale factor, drives the size in canvas units
 * and places the transform before applying the layout. Nested canvases take their camera and event
 * mapping from the canvases above them, found by walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/SceneCameraView.h"
#include "platform/video/SortingLayers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace platform {

void Canvas::Register(ComponentRegistry& registry)
{
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::m_renderMode)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("sortingLayer", &Canvas::m_sortingLayer)
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting);
}

void Canvas::SetSortingLayerName(const std::string& name)
{
    const bool known = std::any_of(SortingLayers::All.begin(), SortingLayers::All.end(),
                                   [&](const SortingLayerInfo& layer) { return layer.name == name; });
    if (!known) {
        Logger::Warning("Canvas: unknown sorting layer " + name + " on " + GetSceneObject().Name());
        return;
    }
    m_sortingLayer = SortingLayers::IdOf(name);
}

int Canvas::SortingLayerRank() const { return SortingLayers::Rank(m_sortingLayer); }

void Canvas::SetWorldCamera(Camera& camera) { m_camera = std::make_shared<SceneCameraView>(camera); }

UiSystem* Canvas::FindUi() const
{
    Engine* engine = GetScene().GetEngine();
    return engine ? &engine->Ui() : nullptr;
}

void Canvas::Awake()
{
    m_ui = FindUi();
    // The system is kept so that OnDestroy leaves the same one that was joined; without an engine
    // it stays null and the index stays 0.
    if (m_ui) m_creationIndex = m_ui->AddCanvas(*this);
}

void Canvas::OnDestroy()
{
    if (m_ui) m_ui->RemoveCanvas(*this);
    m_ui = nullptr;
}

const CanvasCamera* Canvas::WorldCamera() const
{
    // A camera set on a nested canvas is ignored while a canvas stands above it; the call climbs
    // to the root's.
    if (!IsRootCanvas()) {
        const SceneObject* parent = GetSceneObject().Parent();
        const Canvas* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
        if (above) return above->WorldCamera();
    }
    return m_camera.get();
}

bool Canvas::IsRootCanvas() const
{
    const SceneObject* parent = GetSceneObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent())
        if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
    return root;
}

Canvas* Canvas::SortingCanvas()
{
    Canvas* canvas = this;
    // Stops at the nearest canvas that overrides sorting, or at the root. A canvas that is not a
    // root has a parent, so the dereference holds.
    while (!canvas->IsRootCanvas() && !canvas->m_overrideSorting)
        canvas = canvas->GetSceneObject().Parent()->GetComponentInParent<Canvas>();
    return canvas;
}

bool Canvas::IsShowing() const
{
    if (!IsActiveAndEnabled()) return false;
    // Disabling a canvas leaves its objects active, so the canvases above have to be checked one
    // by one.
    for (SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent())
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return false;
    return true;
}

RectTransform* Canvas::Rect() const { return GetComponent<RectTransform>(); }

Vector2 Canvas::Size() const
{
    const RectTransform* rect = Rect();
    return rect ? rect->Size() : Vector2{};
}

void Canvas::Refresh(Vector2 screen)
{
    RectTransform* rect = Rect();
    if (!rect || !IsRootCanvas()) return;
    if (m_renderMode == RenderMode::WorldSpace) {
        m_scaleFactor = 1.0f;
        rect->ApplyLayout();
        return;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scaleFactor = scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negatives, before the
    // division below.
    if (!(m_scaleFactor > 0.0f)) m_scaleFactor = 1.0f;
    // A 1920 by 1080 screen at factor 1.5 gives 1280 by 720 units; the overlay branch scales them
    // back up to pixels.
    const Vector2 units = screen / m_scaleFactor;
    // Both placements below put the pivot at the middle of the view, so it has to be the centre.
    if (!(rect->Pivot() == Vector2{0.5f, 0.5f})) rect->SetPivot({0.5f, 0.5f});
    rect->SetDrivenSize(units);
    const CanvasCamera* camera = WorldCamera();
    // Without a camera, a camera canvas is laid out like an overlay.
    if (m_renderMode == RenderMode::ScreenSpaceCamera && camera) {
        PlaceForCamera(*camera, units);
    } else {
        Transform& transform = GetTransform();
        transform.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        transform.SetRotation({});
        transform.SetLocalScale({m_scaleFactor, m_scaleFactor, m_scaleFactor});
    }
    rect->ApplyLayout();
}

void Canvas::PlaceForCamera(const CanvasCamera& camera, Vector2 units)
{
    const float halfAngle = camera.VerticalFieldOfView() * 0.5f * std::numbers::pi_v<float> / 180.0f;
    // Height of the view at the plane: with a 60 degree field and distance 100 it is about 115.5,
    // so 720 units get a scale of about 0.16.
    const float worldHeight = 2.0f * m_planeDistance * std::tan(halfAngle);
    const float scale = units.y > 0.0f ? worldHeight / units.y : 1.0f;
    Transform& transform = GetTransform();
    transform.SetPosition(camera.Position() + camera.Rotation() * Vector3{0.0f, 0.0f, m_planeDistance});
    transform.SetRotation(camera.Rotation());
    const Transform* parent = transform.Parent();
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // Dividing by the parent's scale makes the resulting world scale match; a zero parent axis
    // leaves the value undivided.
    auto divide = [](float s, float by) { return by != 0.0f ? s / by : s; };
    transform.SetLocalScale({divide(scale, parentScale.x), divide(scale, parentScale.y), divide(scale, parentScale.z)});
}

const CanvasCamera* Canvas::EventCamera() const
{
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->m_renderMode == RenderMode::ScreenSpaceCamera && !root->WorldCamera()) return nullptr;
    return root->WorldCamera();
}

bool Canvas::ScreenToWorldAtZ(Vector2 screen, float planeZ, Vector3& world) const
{
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    const CanvasCamera* camera = EventCamera();
    if (!camera) {
        // Overlays (and camera canvases without a camera) live in screen pixels.
        if (root->m_renderMode == RenderMode::WorldSpace) return false;
        world = {screen.x, screen.y, planeZ};
        return true;
    }
    const ScreenRay ray = camera->ScreenPointToRay(screen);
    // A ray almost parallel to the plane has no usable crossing. Otherwise, from origin z -10 with
    // direction z 0.5, the plane z = 0 is met at t = 20; a negative t lies behind the camera.
    if (std::fabs(ray.direction.z) < 1e-6f) return false;
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (t < 0.0f) return false;
    world = ray.origin + ray.direction * t;
    return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const
{
    const CanvasCamera* camera = EventCamera();
    // With no event camera, world x and y are taken as pixels.
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace platform
