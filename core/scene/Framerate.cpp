/*
 * Shows the frame rate as world text that is placed anew each frame so that it stays put on the
 * screen. LateUpdate hands the screen height and frame time to OnGUI, which sets the rectangle,
 * builds the text, gets the label and places it before the camera. The label is held through a
 * reference that can come back empty, and EnsureLabel then creates a new child.
 */
#include "core/scene/Framerate.h"

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/Camera.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/WorldText.h"

#include <cmath>
#include <limits>

namespace LGF {

std::string Framerate::Text(float lastFrameTime)
{
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(lastFrameTime > 0.0f)) return "FPS0";
    // Truncates instead of rounding: a frame of 0.03 seconds gives 33.3 and shows FPS33.
    const float fps = std::trunc(1.0f / lastFrameTime);
    // Casting a float beyond the int range is undefined. As a float the int maximum becomes
    // 2147483648, so the strict comparison lets through only values that fit; a frame time of
    // 1e-12 shows FPS2147483647.
    if (!(fps < static_cast<float>(std::numeric_limits<int>::max())))
        return "FPS" + std::to_string(std::numeric_limits<int>::max());
    return "FPS" + std::to_string(static_cast<int>(fps));
}

void Framerate::OnGUI(int screenHeight, float lastFrameTime)
{
    rect.x = 0.0f;
    // On a screen 720 pixels high y is 700, so the rectangle ends exactly at the bottom edge.
    rect.y = static_cast<float>(screenHeight) - HEIGHT;
    m_text = Text(lastFrameTime);
    platform::WorldText& label = EnsureLabel();
    label.SetText(m_text);
    PlaceLabel(label, screenHeight);
}

void Framerate::LateUpdate()
{
    platform::Engine& engine = GetEngine();
    // The real frame time: a paused game still draws frames.
    OnGUI(engine.ScreenHeight(), engine.GetTime().UnscaledDeltaTime());
}

void Framerate::OnDestroy()
{
    // Only when the component goes alone; a destroyed object takes its children with it.
    if (GetSceneObject().IsPendingDestroy()) return;
    if (platform::SceneObject* label = m_labelObject.Get()) GetScene().Destroy(*label);
}

platform::WorldText* Framerate::Label() const
{
    platform::SceneObject* label = m_labelObject.Get();
    return label ? label->GetComponent<platform::WorldText>() : nullptr;
}

platform::WorldText& Framerate::EnsureLabel()
{
    if (platform::WorldText* existing = Label()) return *existing;
    platform::SceneObject& object = GetScene().CreateObject(LABEL_NAME, &GetSceneObject());
    object.SetLayer(GetSceneObject().Layer());
    m_labelObject.Reset(&object);
    auto& label = object.AddComponent<platform::WorldText>();
    label.SetPixelSize(TEXT_PIXELS);
    label.SetPivot({0.0f, 0.0f});
    label.SetSortingLayerId(platform::SortingLayers::UI);
    label.SetSortingOrder(std::numeric_limits<int>::max());
    return label;
}

platform::Camera* Framerate::TopScreenCamera() const
{
    platform::Engine* engine = GetScene().GetEngine();
    if (engine == nullptr) return nullptr;
    platform::Camera* top = nullptr;
    // The last match wins, so the list's order decides which camera is on top; cameras that draw
    // into a texture are passed over.
    for (platform::Camera* camera : engine->Renderer().Cameras())
        if (!camera->TargetTexture()) top = camera;
    return top;
}

void Framerate::PlaceLabel(platform::WorldText& label, int screenHeight) const
{
    platform::Camera* camera = TopScreenCamera();
    if (camera == nullptr) return;
    // Interface rectangles count y down from the top; camera screen points count it up.
    const float depth = camera->nearClip + 1.0f;
    const float bottom = static_cast<float>(screenHeight) - rect.yMax();
    const platform::Vector3 corner = camera->ScreenToWorldPoint({rect.x, bottom, depth});
    // A second point one pixel higher at the same depth measures how many world units a pixel
    // covers there.
    const platform::Vector3 onePixelUp = camera->ScreenToWorldPoint({rect.x, bottom + 1.0f, depth});
    const float unitsPerPixel = (onePixelUp - corner).Magnitude();
    const float parentScale = GetTransform().LossyScale().y;
    // A zero here would mean dividing by zero or a density of zero, so the label keeps its earlier
    // placement.
    if (!(unitsPerPixel > 0.0f) || !(parentScale != 0.0f)) return;
    platform::Transform& transform = label.GetTransform();
    transform.SetPosition(corner);
    transform.SetRotation(camera->GetTransform().Rotation());
    // The label inherits its parent's scale, so the density grows with it: at 0.01 units per pixel
    // and a parent scale of 2 it is 200, and one font pixel covers 2 / 200 = 0.01 units again. The
    // absolute value keeps it positive under a mirrored parent.
    label.SetPixelsPerUnit(std::fabs(parentScale) / unitsPerPixel);
}

} // namespace LGF
