/*
 * Forwards trigger and collision contacts to the one stored callback, and ignores them while none
 * is set.
 */
#include "gameplay/pickups/TriggerAction.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"

void TriggerAction::Register(platform::ComponentRegistry& registry) { registry.Register<TriggerAction>("TriggerAction"); }

void TriggerAction::OnTriggerEnter(platform::Collider2D& other)
{
    if (m_actionEnter) m_actionEnter(other);
}

void TriggerAction::OnCollisionEnter(const platform::Collision2D& collision)
{
    // The callback takes a reference, so a collision without a collider is dropped.
    if (m_actionEnter && collision.collider) m_actionEnter(*collision.collider);
}
