/*
 * Gives the interface tests a headless engine with a ready canvas, short ways to build rectangles
 * and images, and simulated pointer input. A test builds its objects, calls Refresh to lay them
 * out, sends pointer events and then reads the state. Objects live in the engine's scene, so the
 * references handed out are good only while the fixture exists. FakeMeasurer replaces real font
 * metrics where a test installs it.
 */
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

#include <memory>
#include <string>

namespace ui_testing {

using namespace platform;

// Every character half an em wide, lines one em high: easy numbers to reason about.
class FakeMeasurer final : public TextMeasurer {
public:
    // Counts characters rather than bytes, since Next moves the index past one whole character: a
    // three-byte Hangul syllable counts once. Four characters at size 20 give 4 x 20 x 0.5 = 40.
    // Bold text is no wider.
    float RunWidth(std::string_view utf8, float fontSize, bool) const override
    {
        float count = 0.0f;
        for (std::size_t at = 0; at < utf8.size();) {
            Utf8::Next(utf8, at);
            count += 1.0f;
        }
        return count * fontSize * 0.5f;
    }
    float LineHeight(float fontSize) const override { return fontSize; }
};

// A headless engine with one overlay canvas (portrait reference 1080x1920, matching width).
class UiFixture {
public:
    // The canvas is made last because it needs the engine, and it must exist before Rect is called
    // with a null parent. A 540x960 screen halves the canvas scale, so 100 units cover 50 pixels.
    explicit UiFixture(int width = 1080, int height = 1920)
    {
        EngineOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        engine = std::make_unique<Engine>(options);
        canvas = &MakeCanvas("Canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
        Refresh();
    }

    // Creates a root object with its own scaler and raycaster, so further canvases scale and take
    // input as the main one does.
    Canvas& MakeCanvas(const std::string& name, Canvas::RenderMode mode, int order)
    {
        SceneObject& object = Scene().CreateObject(name);
        object.AddComponent<RectTransform>();
        Canvas& made = object.AddComponent<Canvas>();
        made.SetRenderMode(mode);
        made.SetSortingOrder(order);
        object.AddComponent<CanvasScaler>();
        object.AddComponent<GraphicRaycaster>();
        return made;
    }

    platform::Scene& Scene() { return engine->GetScene(); }
    UiSystem& Ui() { return engine->Ui(); }
    void Refresh() { Ui().UpdateCanvases(); }

    // A rectangle under parent (the canvas when null).
    RectTransform& Rect(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 position, Vector2 sizeDelta)
    {
        // Where the two anchors coincide, sizeDelta is the size itself; where they differ, it is
        // added to the span between them, so zero fills that span.
        SceneObject& object = Scene().CreateObject(name, parent ? parent : &canvas->GetSceneObject());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // A centred box of a size at a position from the canvas centre.
    RectTransform& Box(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size)
    {
        return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    Image& ImageBox(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size, bool raycastTarget = true)
    {
        Image& image = Box(name, parent, position, size).GetSceneObject().AddComponent<Image>();
        image.SetRaycastTarget(raycastTarget);
        return image;
    }

    // The flags passed on are pressed now, held, and released now. Press sets the first two, a
    // move just the second, a release just the third. Every event comes 0.05 seconds after the
    // previous one.
    void Press(Vector2 at)
    {
        m_time += 0.05f;
        Ui().Events().Process({true, true, false, at}, m_time);
    }
    void MoveTo(Vector2 at)
    {
        m_time += 0.05f;
        Ui().Events().Process({false, true, false, at}, m_time);
    }
    void Release(Vector2 at)
    {
        m_time += 0.05f;
        Ui().Events().Process({false, false, true, at}, m_time);
    }
    // Both events share one point, so nothing is dragged between them.
    void Tap(Vector2 at)
    {
        Press(at);
        Release(at);
    }

    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;

private:
    // Kept between calls so that event times keep rising. Ticks and engine frames do not advance
    // it.
    float m_time = 10.0f;
};

} // namespace ui_testing
