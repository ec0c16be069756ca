#pragma once

#include "platform/scene/Component.h"

#include <functional>

namespace platform {
class ComponentRegistry;
}

// Hands whatever enters its trigger, or starts touching its collider, to one callback.
class TriggerAction : public platform::Component {
public:
    using Action = std::function<void(platform::Collider2D&)>;

    static void Register(platform::ComponentRegistry& registry);

    void SetActionEnter(Action action) { m_actionEnter = std::move(action); }

    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;

private:
    Action m_actionEnter;
};
