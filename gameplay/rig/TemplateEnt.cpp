/*
 * Registers the template's sprite and score as data fields, and picks a colour by evaluating the
 * gradient at a new random value on each call.
 */
#include "gameplay/rig/TemplateEnt.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/random/Random.h"

void TemplateEnt::Register(platform::ComponentRegistry& registry)
{
    registry.Register<TemplateEnt>("TemplateEnt").Field("m_sprite", &TemplateEnt::m_sprite).Field("m_score", &TemplateEnt::m_score);
}

platform::Color TemplateEnt::GetColour() const
{
    return m_colours.Evaluate(platform::Random::Value());
}
