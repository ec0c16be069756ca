#pragma once

namespace platform {

// A subsystem the engine steps at fixed points of the frame (physics, tweens, audio,
// drawing, UI). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After the components' FixedUpdate and the routines' physics-step segment.
    virtual void FixedStep(float /*fixedDelta*/) {}
    // After the routines' per-frame segment, before delayed calls and LateUpdate.
    virtual void FrameUpdate(float /*scaledDelta*/, float /*unscaledDelta*/) {}
    // After LateUpdate and deferred destruction.
    virtual void Draw() {}
};

} // namespace platform
