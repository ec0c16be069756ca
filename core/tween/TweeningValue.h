#pragma once

#include "core/tween/TweeningValueBase.h"
#include "core/tween/TweeningValueGroup.h"

#include <functional>
#include <optional>
#include <utility>

namespace LGF {

// The shared body of the float, 2D and 4D value tweens. `Same` says when a start equals a
// target (exact for floats, within 1e-10 squared distance for vectors).
template <typename V, bool (*Same)(const V&, const V&)>
class TweeningValue : public TweeningValueBase {
public:
    using Callback = std::function<void(V)>;

    TweeningValue(V initialValue, Callback onUpdate, TweeningValueGroup& group)
        : TweeningValueBase(group), m_current(initialValue), OnUpdate(std::move(onUpdate)) {}

    void Tween(std::optional<V> starting, V target, float time)
    {
        m_time = time;
        m_prog = 0.0f;
        m_starting = starting.value_or(m_current);
        m_target = target;
        if (time <= 0.0f || Same(m_starting, m_target)) {
            Complete();
            return;
        }
        // A full group cannot step it: it arrives at once rather than stalling halfway.
        if (!m_group->AddToRunning(this)) {
            Complete();
            return;
        }
        Update();
    }
    void Tween(V target, float time) { Tween(std::nullopt, target, time); }

    void Update() override
    {
        m_prog += m_group->DeltaTime();
        if (m_prog > m_time) {
            Complete();
            return;
        }
        m_current = m_starting + (m_target - m_starting) * (m_prog / m_time);
        if (OnUpdate) OnUpdate(m_current);
    }

    void Complete()
    {
        m_current = m_target;
        if (OnUpdate) OnUpdate(m_current);
        m_group->RemoveFromRunning(this);
    }

    void InitValue(V initialValue)
    {
        m_current = initialValue;
        m_group->RemoveFromRunning(this);
    }

    V Current() const { return m_current; }

protected:
    V m_starting{};
    V m_target{};
    V m_current{};

public:
    Callback OnUpdate;
};

} // namespace LGF
