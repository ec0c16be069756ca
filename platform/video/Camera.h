#pragma once

#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/video/CameraView.h"
#include "platform/video/RenderTexture.h"

#include <cstdint>
#include <memory>

namespace platform {

class Renderer;

enum class CameraClear { SolidColor, Nothing };

// A perspective camera at its object's position looking along its forward (+z by default).
// Screen points are pixels from the bottom-left corner of its target, z the depth in front.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clear = CameraClear::SolidColor;
    float depth = 0.0f;             // lower draws first
    std::uint32_t cullingMask = ~0u; // bit n: objects on layer n are seen

    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_target = std::move(target); }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_target; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The screen point's z is the depth in front of the lens.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // The frozen projection the renderer draws with.
    CameraView View() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    friend class Renderer;
    Renderer* FindRenderer() const;

    std::shared_ptr<RenderTexture> m_target;
    Renderer* m_registeredWith = nullptr;
};

} // namespace platform
