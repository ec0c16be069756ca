/*
 * Binds the video components to the names they and their fields carry in data. The enum tables and
 * the burst reader come first and supply the JSON conversions for field types used further down,
 * while RegisterVideoComponents fills the given registry with one entry per component type. The
 * quoted names are the data format: renaming a member is free, but renaming a string breaks data
 * that uses it.
 */
#include "platform/video/VideoComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/video/Camera.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <nlohmann/json.hpp>

namespace platform {

// These conversions sit in the same namespace as the enums because the JSON library finds them by
// argument-dependent lookup. A value missing from a table converts to its first pair, so an
// unknown draw mode reads as Simple; a new enumerator needs its own pair here.
NLOHMANN_JSON_SERIALIZE_ENUM(SpriteDrawMode, {{SpriteDrawMode::Simple, "simple"},
                                              {SpriteDrawMode::Sliced, "sliced"},
                                              {SpriteDrawMode::Tiled, "tiled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(SimulationSpace, {{SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CameraClear, {{CameraClear::SolidColor, "solidColor"}, {CameraClear::Nothing, "nothing"}})

void from_json(const nlohmann::json& j, ParticleBurst& burst)
{
    // The last argument is the value for a key left out, so an empty object gives one cycle of 10
    // at time 0.
    burst.time = JsonNumber::GetOr(j, "time", 0.0f);
    burst.count = JsonNumber::GetOr(j, "count", 10);
    burst.cycles = JsonNumber::GetOr(j, "cycles", 1);
    burst.interval = JsonNumber::GetOr(j, "interval", 0.01f);
}

void RegisterVideoComponents(ComponentRegistry& registry)
{
    // "sprite" fills in only the asset name. SpriteRenderer::Awake does the loading from it and
    // "spritePixels", so both must be set before Awake runs.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::m_spriteName)
        .Field("spritePixels", &SpriteRenderer::m_spritePixels)
        .Field("color", &SpriteRenderer::m_color)
        .Field("flipX", &SpriteRenderer::m_flipX)
        .Field("flipY", &SpriteRenderer::m_flipY)
        .Field("drawMode", &SpriteRenderer::m_drawMode)
        .Field("size", &SpriteRenderer::m_size)
        .Field("sortingLayer", &SpriteRenderer::m_sortingLayerId)
        .Field("sortingOrder", &SpriteRenderer::m_sortingOrder);
    // Sorting is all that data can set on this component.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("sortingLayer", &MeshRenderer::m_sortingLayerId)
        .Field("sortingOrder", &MeshRenderer::m_sortingOrder);
    // Here the sorting members belong to the group itself, without the m_ prefix the renderers
    // use, though the data names are the same.
    registry.Register<SortingGroup>("SortingGroup")
        .Field("sortingLayer", &SortingGroup::sortingLayerId)
        .Field("sortingOrder", &SortingGroup::sortingOrder)
        .Field("sortAtRoot", &SortingGroup::sortAtRoot);
    // "clear" goes through the CameraClear table above, where an unknown word reads as SolidColor.
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clear", &Camera::clear)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    registry.Register<WorldText>("WorldText")
        .Field("text", &WorldText::m_text)
        .Field("color", &WorldText::m_color)
        .Field("pixelSize", &WorldText::m_pixelSize)
        .Field("pixelsPerUnit", &WorldText::m_pixelsPerUnit)
        .Field("pivot", &WorldText::m_pivot)
        .Field("sortingLayer", &WorldText::m_sortingLayerId)
        .Field("sortingOrder", &WorldText::m_sortingOrder);
    // "bursts" relies on the ParticleBurst reader above for its elements, and "simulationSpace" on
    // its enum table, which falls back to Local. Lifetime, speed and size each have a second field
    // ending in Max, and the two are set independently: nothing here checks that the Max value is
    // the larger.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("spread", &ParticleSystem::spread)
        .Field("radius", &ParticleSystem::radius)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("sortingLayer", &ParticleSystem::m_sortingLayerId)
        .Field("sortingOrder", &ParticleSystem::m_sortingOrder);
}

} // namespace platform
