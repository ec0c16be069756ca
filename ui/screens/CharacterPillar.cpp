/*
 * Dresses a pooled level chunk as a collection pillar and stands a freshly made character on it.
 * SetupPillar places and spawns the chunk first, because the character's position is read from the
 * chunk's spawn point. HidePillar destroys the character but only deactivates the chunk, which is
 * then ready for the next setup.
 */
#include "ui/screens/CharacterPillar.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/root/Game.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"

namespace {

// The column sits a little against its lean, so its top stays over the pillar's place.
constexpr float BODY_SHIFT_PER_DEGREE = -0.2f;
constexpr float COLLECTION_PILLAR_WIDTH = 3.0f;

bool IsOwned(const CatalogItemDefinition& item)
{
    const InventoryBopple* inventory = Game::Inventory();
    return inventory && inventory->GetOwnedItemById(item.Id);
}

} // namespace

UICollection::CharacterPillar::CharacterPillar(LevelChunk& chunk) : m_chunk(&chunk) {}

// Call HidePillar before reusing a pillar: this replaces the character reference without
// destroying the character it held.
void UICollection::CharacterPillar::SetupPillar(const PillarInfo& info)
{
    LevelChunk* chunk = m_chunk.Get();
    if (!chunk || !info.item) return;
    m_item = info.item;
    platform::SceneObject& object = chunk->GetSceneObject();
    object.SetActive(true);
    // The local height stays 0 because the pillar's height goes to OnSpawn instead.
    object.GetTransform().SetLocalPosition({info.position.x, 0.0f, info.position.z});
    if (platform::SpriteRenderer* body = chunk->m_center.Get()) {
        platform::Transform& bodyTransform = body->GetTransform();
        const platform::Vector3 local = bodyTransform.LocalPosition();
        // The x is set outright, so reuse does not add up shifts: a rotation of 5 degrees gives
        // -1, and -10 gives 2.
        bodyTransform.SetLocalPosition({BODY_SHIFT_PER_DEGREE * info.pillarRotation, local.y, local.z});
    }
    chunk->OnSpawn(0, info.pillarRotation, info.position.y, COLLECTION_PILLAR_WIDTH, 0, IsOwned(*info.item), 0.0f);
    // Row 0 gets sorting group 2, row 1 gets 1 and row 2 gets 0.
    chunk->SetSortingGroup(2 - info.row);
    MakeCharacter(info);
}

// Relies on SetupPillar having checked the chunk and the item.
void UICollection::CharacterPillar::MakeCharacter(const PillarInfo& info)
{
    LevelChunk& chunk = *m_chunk.Get();
    const std::string& id = info.item->Id;
    if (!Game::LoadPlayerTemplateObject(id)) return;
    platform::Engine& engine = chunk.GetEngine();
    platform::SceneObject* object = engine.GetTemplates().Instantiate(Game::PlayerTemplatePath(id));
    Player* character = object ? object->GetComponent<Player>() : nullptr;
    if (!character) {
        // An instance without a Player would otherwise stay in the scene with nothing referring to
        // it.
        if (object) engine.GetScene().Destroy(*object);
        platform::Logger::Error("UICollection: No character in the template of head " + id);
        return;
    }
    platform::Transform& transform = object->GetTransform();
    transform.SetPosition(chunk.GetPlayerSpawnPos());
    // The character is initialised at the pillar's tilt; its own rotation replaces that only after
    // parenting.
    transform.SetEulerAngles({0.0f, 0.0f, info.pillarRotation});
    character->Init(id, Player::Mode::COLLECTION);
    transform.SetParent(&chunk.GetTransform(), true);
    transform.SetEulerAngles({0.0f, 0.0f, info.characterRotation});
    m_character.Reset(character);
}

void UICollection::CharacterPillar::HidePillar()
{
    if (Player* character = m_character.Get()) character->GetScene().Destroy(character->GetSceneObject());
    m_character.Reset();
    m_item = nullptr;
    if (LevelChunk* chunk = m_chunk.Get()) chunk->GetSceneObject().SetActive(false);
}

// Converts the world spawn point into the chunk's space; a lost chunk gives 0.
float UICollection::CharacterPillar::SpawnHeight() const
{
    const LevelChunk* chunk = m_chunk.Get();
    if (!chunk) return 0.0f;
    return chunk->GetTransform().InverseTransformPoint(chunk->GetPlayerSpawnPos()).y;
}
