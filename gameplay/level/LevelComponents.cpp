/*
 * Tells the component registry which component types the level code provides and which of their
 * members can be filled by name. One call goes through the types in turn; each registration
 * returns a builder, and each field call on it ties a text key to a member pointer. The two chunk
 * types share one helper, so their common fields are listed once. The keys are separate from the
 * C++ identifiers: renaming a member leaves its key as it was, while changing a key cuts off data
 * stored under the old one.
 */
#include "gameplay/level/LevelComponents.h"

#include "gameplay/level/Building.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelChunkHome.h"
#include "gameplay/level/LevelMovement.h"
#include "gameplay/level/ParticleLook.h"
#include "gameplay/level/QuadMesh.h"
#include "gameplay/level/RendererMaterial.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

namespace {

// T has to be LevelChunk or a class derived from it, because the member pointers name LevelChunk's
// own members.
template <typename T>
void ChunkFields(platform::ComponentTypeBuilder<T> builder)
{
    builder.Field("m_chunkType", &LevelChunk::m_chunkType)
        .Field("m_rippleParent", &LevelChunk::m_rippleParent)
        .Field("m_ripples", &LevelChunk::m_ripples)
        .Field("m_center", &LevelChunk::m_center)
        .Field("m_centerTop", &LevelChunk::m_centerTop)
        .Field("m_centerBase", &LevelChunk::m_centerBase)
        .Field("m_left", &LevelChunk::m_left)
        .Field("m_right", &LevelChunk::m_right)
        .Field("m_pillar", &LevelChunk::m_pillar)
        .Field("m_score", &LevelChunk::m_score)
        .Field("m_spriteRenderers", &LevelChunk::m_spriteRenderers)
        .Field("m_sortingGroup", &LevelChunk::m_sortingGroup)
        .Field("m_pillarSpawnPoint", &LevelChunk::m_pillarSpawnPoint)
        .Field("m_rigidBody", &LevelChunk::m_rigidBody);
}

} // namespace

void RegisterLevelComponents(platform::ComponentRegistry& registry)
{
    ChunkFields(registry.Register<LevelChunk>("LevelChunk"));
    // The builder is kept in a variable because it is needed twice: a copy goes to the helper for
    // the shared chunk fields, then m_startPos is added for this type alone.
    auto home = registry.Register<LevelChunkHome>("LevelChunkHome");
    ChunkFields(home);
    home.Field("m_startPos", &LevelChunkHome::m_startPos);
    // No fields follow because the class is an empty marker; registering it still gives it a name.
    registry.Register<LevelMovement>("LevelMovement");
    registry.Register<Building>("Building")
        .Field("m_flagpoles", &Building::m_flagpoles)
        .Field("m_flags", &Building::m_flags)
        .Field("m_sectionText", &Building::m_sectionText);
    registry.Register<Level>("Level")
        .Field("m_sky", &Level::m_sky)
        .Field("m_waterSurface", &Level::m_waterSurface)
        .Field("m_tutorialPillarTemplate", &Level::m_tutorialPillarTemplate)
        .Field("m_basicPillarTemplate", &Level::m_basicPillarTemplate)
        .Field("m_sceneryMaterialBase", &Level::m_sceneryMaterialBase)
        .Field("m_standardShader", &Level::m_standardShader)
        .Field("m_skyShader", &Level::m_skyShader)
        .Field("m_skyTransitionShader", &Level::m_skyTransitionShader)
        .Field("m_pillarBaseRotation", &Level::m_pillarBaseRotation)
        .Field("m_pillarRandomDegrees", &Level::m_pillarRandomDegrees)
        .Field("m_death", &Level::m_death)
        .Field("m_water", &Level::m_water)
        .Field("m_entityHolder", &Level::m_entityHolder)
        .Field("m_eyeTemplates", &Level::m_eyeTemplates);
    registry.Register<RendererMaterial>("RendererMaterial").Field("m_material", &RendererMaterial::m_material);
    registry.Register<QuadMesh>("QuadMesh")
        .Field("m_size", &QuadMesh::m_size)
        .Field("m_pivot", &QuadMesh::m_pivot)
        .Field("m_bottom", &QuadMesh::m_bottom)
        .Field("m_top", &QuadMesh::m_top);
    // m_alphaKeys is a list of lists; ParticleLook::Awake uses only the inner lists that hold
    // exactly two numbers.
    registry.Register<ParticleLook>("ParticleLook")
        .Field("m_sprite", &ParticleLook::m_sprite)
        .Field("m_spritePixels", &ParticleLook::m_spritePixels)
        .Field("m_alphaKeys", &ParticleLook::m_alphaKeys);
}
