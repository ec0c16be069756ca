/*
 * Switches a part's object by mouth state: with m_hideWhenMouthOpen true, an open mouth compares
 * equal and hides it.
 */
#include "gameplay/rig/CharacterHider.h"

#include "platform/data/ComponentRegistry.h"

void CharacterHider::Register(platform::ComponentRegistry& registry)
{
    registry.Register<CharacterHider>("CharacterHider").Field("m_hideWhenMouthOpen", &CharacterHider::m_hideWhenMouthOpen);
}

void CharacterHider::SetMouthOpen(bool open)
{
    GetSceneObject().SetActive(ShownFor(open, m_hideWhenMouthOpen));
}
