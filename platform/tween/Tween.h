#pragma once

#include <functional>
#include <memory>

namespace platform {

namespace detail {
struct TweenState;
}

// Handle of one running tween; settings chain ("tween.SetEase(3).SetDelay(0.5f)").
// Copies refer to the same tween; a handle outlives its tween harmlessly.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

    // The ease id means what the installed ease evaluator says (the framework's ease table).
    Tween& SetEase(int easeId);
    Tween& SetOvershoot(float overshoot);
    Tween& SetDelay(float seconds);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Legs in all, the first included; -1 loops for ever. Restart jumps back to the start.
    Tween& SetLoopRestart(int legs = -1);
    // Legs in all, alternating direction: an even count ends where it started.
    Tween& SetLoopPingPong(int legs = -1);
    Tween& SetOnComplete(std::function<void()> onComplete);

    bool IsActive() const;
    bool IsPaused() const;
    void Pause();
    void Resume();
    // Ends the tween where it is; with callOnComplete its completion callback runs.
    void Cancel(bool callOnComplete = false);
    explicit operator bool() const { return IsActive(); }

private:
    std::shared_ptr<detail::TweenState> m_state;
};

} // namespace platform
