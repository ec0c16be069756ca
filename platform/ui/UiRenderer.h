#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"
#include "platform/video/DrawBatcher.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Renderer;
struct Sprite;

// Puts the interface's draw commands on the screen through the engine's renderer: images as
// sprites (simple or nine-sliced), raw images of render textures, text runs from the text
// renderer and inline sprites from sprite sheets, batched by texture and clipped by masks.
class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer);

    void Draw(const std::vector<UiDrawCommand>& commands, Vector2 screenPixels);
    int LastDrawCalls() const { return m_lastDrawCalls; }

private:
    struct Quad {
        Vector2 origin; // lower left, screen pixels from the bottom left
        Vector2 right;  // the whole width
        Vector2 up;     // the whole height
        Vector2 At(float fx, float fy) const { return origin + right * fx + up * fy; }
    };

    static Quad QuadOf(const UiDrawCommand& command);
    void AddQuad(const Quad& quad, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const UiDrawCommand& command, void* texture, float offsetX = 0.0f);
    void SetClip(const std::optional<Rect>& clip);
    void DrawImage(const UiDrawCommand& command);
    void DrawSliced(const UiDrawCommand& command, const Sprite& sprite);
    void DrawRaw(const UiDrawCommand& command);
    void DrawText(const UiDrawCommand& command);
    void DrawInlineSprite(const UiDrawCommand& command);
    std::shared_ptr<Sprite> LoadSprite(const std::string& name, int largestPixels);

    Renderer& m_renderer;
    DrawBatcher m_batch;
    float m_screenHeight = 0.0f;
    std::optional<Rect> m_clip;
    std::set<std::string, std::less<>> m_missing;
    int m_lastDrawCalls = 0;
};

} // namespace platform
