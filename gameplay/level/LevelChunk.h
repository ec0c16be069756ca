/*
 * Holds the state of a single pillar and the calls that take it through its reuse.
 * LevelChunkManager calls SetLevel and Init once after making a pillar, then activates it and
 * calls OnSpawn whenever it is laid. ResetChunk and SetToNaturalState serve a restart, when a laid
 * pillar is given a new centre and width. Once IsSunk is true and the run has reached a later
 * section, DestroyBuilding is called and the pillar returns to the pool, unless it is the tutorial
 * pillar.
 */
#pragma once

#include "gameplay/level/ChunkType.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace platform {
class BoxCollider2D;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SortingGroup;
class SpriteRenderer;
class WorldText;
} // namespace platform
namespace LGF::Entities {
class EntityBase;
}

class Building;
class Level;
class Theme;

// One pillar of the level: a column in the water with a landing platform on top, a score
// shown when the character lands, ripples at its foot and, on a section's first pillar, a
// checkpoint building. Pooled and re-dressed by the pillar generator.
class LevelChunk : public platform::Component {
public:
    using PickupRef = platform::Ref<LGF::Entities::EntityBase>;

    static constexpr float BOB_HEIGHT = 2.0f;
    static constexpr float SINK_SHAKE = 0.3f;

    // The level whose themes, quality and effects the pillar uses (none: plain defaults).
    void SetLevel(Level* level);

    virtual void Init();
    virtual void Init(ChunkType type);
    virtual platform::Vector3 GetPlayerSpawnPos() const;

    // LevelChunkManager passes its running pillar count as order and the bob phase as random. The
    // phase runs from 0 to about 6.28, and is 0 for a pillar that was not picked to move.
    void OnSpawn(int order, float rot, float yPos, float width, int section, bool isRespawnChunk, float random);
    bool OnTouched(int startPiller);
    void Sink();
    void HitCheckpoint(ChunkMilestone milestone, int checkpointNumber);
    void SetRespawnChunk() { m_isRespawnChunk = true; }

    void ResetChunk();
    void Unsink(float prog);
    // xPos is the new centre, not the left edge: for a left edge at 57 and a width of 8 the
    // manager passes 61.
    void SetToNaturalState(float xPos, float width);
    // Ends a running re-lay at its targets at once (before the world shifts under it).
    void FinishNaturalState();
    // Gates recycling: a pillar stays laid until this is true, even after the run has left its
    // section.
    bool IsSunk() const;

    void SetWidth(float width);
    void SetColor(const Theme* theme);
    void SetRippleColor(platform::Color water, platform::Color ripples);
    void ShowRipples();
    void HideRipple();
    void TurnOffRippes();
    void FadeScore();
    void SetScoreAlpha(float alpha);
    void SetSortingGroup(int order);

    // A trigger relay on the platform hands every touching collider to the handler.
    void RegisterPlatformCollisionListener(std::function<void(platform::Collider2D&)> handler);
    void UnRegisterPlatformCollisionListeners();

    void AddPickup(LGF::Entities::EntityBase& pickup);
    // Gives the pillar's own list by reference, so copy it before a loop that may add pickups.
    const std::vector<PickupRef>& Pickups() const { return m_pickups; }
    void DestroyBuilding();
    // Null when the pillar has no building, so test it before use.
    Building* GetBuilding() const { return m_building.Get(); }

    platform::Vector2 GetPlayerLandingPosition() const;
    // Pickup placement and culling both measure from this point's world position.
    platform::SceneObject* GetSpawnPoint() const { return m_pillarSpawnPoint.Get(); }
    platform::Vector3 GetMovingPos() const;
    // Rises by one with each pillar laid, which lets a restart tell the pillars after the start
    // pillar from those before it.
    int GetChunkOrder() const { return m_order; }
    float GetWidth() const { return m_width; }
    // The next plain pillar takes this as its starting height, so heights wander along the row
    // instead of jumping.
    float GetHeight() const { return m_yPos; }
    float GetBobPhase() const { return m_moveOffset; }
    ::ChunkType ChunkType() const { return m_chunkType; }
    platform::SceneObject* MainPlatform() const;
    int Section() const { return m_section; }
    // Together with Section this picks out the pillar that a restart is laid out from.
    bool IsRespawnChunk() const { return m_isRespawnChunk; }
    // A phase of exactly 0 counts as standing still.
    bool IsMoving() const { return m_moveOffset > 0.0f; }
    bool IsTouched() const { return m_touched; }
    bool IsSinking() const { return m_sinking; }
    platform::SceneObject* Pillar() const { return m_pillar.Get(); }
    ChunkMilestone Milestone() const { return m_milestone; }
    void SetDebugInfo() {}

    void FixedUpdate() override;

    // Editor fields.
    ::ChunkType m_chunkType = ChunkType::DEFAULT;
    platform::Ref<platform::SceneObject> m_rippleParent;
    std::vector<platform::Ref<platform::ParticleSystem>> m_ripples;
    platform::Ref<platform::SpriteRenderer> m_center;
    platform::Ref<platform::BoxCollider2D> m_centerTop;
    platform::Ref<platform::BoxCollider2D> m_centerBase;
    platform::Ref<platform::SceneObject> m_left;
    platform::Ref<platform::SceneObject> m_right;
    platform::Ref<platform::SceneObject> m_pillar;
    platform::Ref<platform::WorldText> m_score;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_spriteRenderers;
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    platform::Ref<platform::SceneObject> m_pillarSpawnPoint;
    platform::Ref<platform::Rigidbody2D> m_rigidBody;

private:
    float EngineTime() const;
    float BobOffset() const;
    void PaintSprites(platform::Color color);
    void DressCheckpoint(int section, bool isRespawnChunk);
    void CancelRelay();
    void SetRippleXScale(float scale);

    platform::Ref<Level> m_level;
    platform::Ref<Building> m_building;
    int m_order = 0;
    float m_width = 0.0f;
    float m_moveOffset = 0.0f;
    bool m_sinking = false;
    float m_yPos = 0.0f;
    float m_origRippleSize = 1.0f;
    ChunkMilestone m_milestone = ChunkMilestone::NONE;
    int m_section = 0;
    bool m_isRespawnChunk = false;
    std::vector<PickupRef> m_pickups;
    bool m_touched = false;
    platform::Vector3 m_sunkPos;

    bool m_relaying = false;
    float m_relayX = 0.0f;
    float m_relayWidth = 0.0f;
};
