/*
 * Drives one reusable pillar: a root that holds the place in the level and a column below it that
 * bobs, sinks and rises. OnSpawn clears the last use and sets the pillar up; OnTouched marks a
 * landing, Sink lowers the column and ResetChunk raises it again. SetToNaturalState slides the
 * root to a new x and width, and FinishNaturalState cuts that short. Tweens and FixedUpdate both
 * move the column, so m_sinking keeps the bobbing off while a tween has it. Callbacks left on the
 * root, column or ripples would act on the next use, so they are cancelled first.
 */
#include "gameplay/level/LevelChunk.h"

#include "core/entities/EntityBase.h"
#include "core/entities/ParticleManager.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "core/tween/TweenExtensions.h"
#include "gameplay/level/Building.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/pickups/TriggerAction.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <cmath>

using LGF::EaseType;
using LGF::TweenExtensions;
using platform::Vector3;

namespace {

constexpr float SPRITE_INSET = 2.5f;
constexpr float SPRITE_HEIGHT = 20.0f;
constexpr float COLLIDER_INSET = 2.0f;
constexpr float TOP_COLLIDER_HEIGHT = 2.0f;
constexpr float BASE_COLLIDER_HEIGHT = 18.0f;
constexpr float CAP_INSET = 1.0f;
constexpr float CAP_Y = -1.0f;
constexpr float RIPPLE_BASE = 0.4f;
constexpr float RIPPLE_PER_UNIT = 0.1f;
constexpr float RIPPLE_HEIGHT = 0.07f;
constexpr float RIPPLE_HIDE_SECONDS = 1.5f;
constexpr float RIPPLE_HIDE_OVERSHOOT = 2.0f;
constexpr float CHECKPOINT_SINK = 10.0f;
constexpr float MAJOR_SINK = 11.5f;
constexpr float SINK_SECONDS_PER_UNIT = 0.5f;
constexpr float SHAKE_SECONDS = 0.1f;
constexpr int SHAKE_LEGS = 40;
constexpr float RERAISE_SECONDS = 0.5f;
constexpr float RELAY_SECONDS = 1.0f;
constexpr float SCORE_FADE_SECONDS = 0.5f;
constexpr float DEG_TO_RAD = 0.017453292f;

int Ease(EaseType ease)
{
    return static_cast<int>(ease);
}

bool IsCheckpointKind(ChunkType type)
{
    return type == ChunkType::CHECKPOINT || type == ChunkType::MAJOR_CHECKPOINT_10
           || type == ChunkType::MAJOR_CHECKPOINT_100;
}

void CancelOn(platform::SceneObject* object)
{
    if (object) TweenExtensions::TweenCancel(*object);
}

} // namespace

void LevelChunk::SetLevel(Level* level)
{
    m_level.Reset(level);
}

void LevelChunk::Init()
{
    // The root stays hidden until it is lent out. OnSpawn switches on the column but not this
    // root.
    GetSceneObject().SetActive(false);
}

void LevelChunk::Init(::ChunkType type)
{
    Init();
    m_chunkType = type;
}

Vector3 LevelChunk::GetPlayerSpawnPos() const
{
    const auto* point = m_pillarSpawnPoint.Get();
    return point ? point->GetTransform().Position() : GetTransform().Position();
}

float LevelChunk::EngineTime() const
{
    return static_cast<float>(GetEngine().GetTime().SinceStart());
}

// A sine of engine time, so one bob takes about 6.28 units of it and stays within BOB_HEIGHT
// either way. m_moveOffset shifts the phase, which keeps DEFAULT pillars with different random
// values from bobbing in step.
float LevelChunk::BobOffset() const
{
    return BOB_HEIGHT * std::sin(EngineTime() + m_moveOffset);
}

void LevelChunk::OnSpawn(int order, float rot, float yPos, float width, int section, bool isRespawnChunk, float random)
{
    // A sink left over from the last use would switch the column off when it completes, so the
    // tweens go before any state is set.
    CancelOn(&GetSceneObject());
    CancelOn(m_pillar.Get());
    CancelOn(m_rippleParent.Get());
    m_relaying = false;

    m_isRespawnChunk = isRespawnChunk;
    m_section = section;
    // A respawn pillar counts as touched from the start: it is painted white, and OnTouched
    // returns false for it, so it adds no score.
    m_touched = isRespawnChunk;
    m_yPos = yPos;
    m_order = order;
    m_sinking = false;
    // Nothing from the last lending stays attached to a recycled pillar.
    m_pickups.clear();
    UnRegisterPlatformCollisionListeners();

    if (auto* column = m_pillar.Get()) {
        column->GetTransform().SetLocalPosition({0.0f, yPos, 0.0f});
        column->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, rot});
        column->SetActive(true);
    }
    m_width = width;

    ThemeManager* themes = m_level ? m_level->Links().themes : nullptr;
    switch (m_chunkType) {
    // TUTORIAL and COLLECTION pillars skip SetWidth and keep the sizes they were built with.
    case ChunkType::TUTORIAL: break;
    case ChunkType::COLLECTION:
        m_moveOffset = 0.0f;
        if (themes) SetColor(&themes->Collection());
        break;
    default:
        if (auto* score = m_score.Get()) {
            CancelOn(&score->GetSceneObject());
            score->GetSceneObject().SetActive(false);
        }
        SetWidth(width);
        // Has to follow the placing of the column above, whose world position it copies.
        if (auto* point = m_pillarSpawnPoint.Get(); point && m_pillar)
            point->GetTransform().SetPosition(m_pillar->GetTransform().Position());
        if (m_chunkType == ChunkType::DEFAULT) {
            m_moveOffset = random;
        } else {
            // The building must exist before SetColor below, which passes the theme on to it.
            DressCheckpoint(section, isRespawnChunk);
            m_moveOffset = 0.0f;
        }
        SetColor(nullptr);
        break;
    }

    // Ripples sit where the leaning column meets the water, at every quality.
    if (auto* ripples = m_rippleParent.Get()) {
        ripples->SetActive(true);
        auto position = ripples->GetTransform().LocalPosition();
        // The column leans about its origin at height yPos, so at the water it is off by tan(rot)
        // * yPos: -3.5 degrees at height 6 gives about -0.37.
        position.x = std::tan(rot * DEG_TO_RAD) * yPos;
        ripples->GetTransform().SetLocalPosition(position);
    }
    ShowRipples();
    const Theme* theme = themes ? &themes->GetCurrentTheme() : nullptr;
    if (m_chunkType == ChunkType::COLLECTION && themes) theme = &themes->Collection();
    if (theme) SetRippleColor(theme->Water(), theme->Ripples());
}

void LevelChunk::DressCheckpoint(int section, bool isRespawnChunk)
{
    // A recycled pillar may still carry its old building, so that goes first, even if no new one
    // follows.
    DestroyBuilding();
    ThemeManager* themes = m_level ? m_level->Links().themes : nullptr;
    if (!themes || !m_pillar) return;
    const std::string name = themes->GetBuilding(section, m_chunkType);
    if (name.empty()) return;
    // Made as a child of the column, so it bobs and sinks along with it.
    platform::SceneObject* copy = GetEngine().GetTemplates().Instantiate(name, m_pillar.Get());
    Building* building = copy ? copy->GetComponent<Building>() : nullptr;
    if (!building) {
        // A template without a Building is destroyed again, or the copy would stay on the column
        // with nothing pointing to it.
        if (copy) GetScene().Destroy(*copy);
        return;
    }
    copy->GetTransform().SetLocalPosition({});
    copy->GetTransform().SetLocalEulerAngles({});
    m_building.Reset(building);
    // On a respawn pillar the flag is up at once; on others it is hidden until HitCheckpoint
    // raises it.
    building->SetFlag(isRespawnChunk);
    if (auto* text = building->SectionText()) text->SetText(std::to_string(section));
}

// Fits sprites, caps, colliders and ripples to one width. For width 8 the centre sprite and base
// collider are 5.5 wide, the top collider 6, the caps sit at x -3 and 3, and the ripple scale is
// 0.4 + 6 * 0.1 = 1.0.
void LevelChunk::SetWidth(float width)
{
    if (auto* sprite = m_center.Get()) sprite->SetSize({width - SPRITE_INSET, SPRITE_HEIGHT});
    const float capX = width / 2.0f - CAP_INSET;
    if (auto* left = m_left.Get()) left->GetTransform().SetLocalPosition({-capX, CAP_Y, 0.0f});
    if (auto* right = m_right.Get()) right->GetTransform().SetLocalPosition({capX, CAP_Y, 0.0f});
    if (auto* top = m_centerTop.Get()) top->SetSize({width - COLLIDER_INSET, TOP_COLLIDER_HEIGHT});
    if (auto* base = m_centerBase.Get()) base->SetSize({width - SPRITE_INSET, BASE_COLLIDER_HEIGHT});
    m_origRippleSize = RIPPLE_BASE + (width - COLLIDER_INSET) * RIPPLE_PER_UNIT;
    if (auto* ripples = m_rippleParent.Get()) ripples->GetTransform().SetLocalScale({m_origRippleSize, RIPPLE_HEIGHT, 1.0f});
}

void LevelChunk::PaintSprites(platform::Color color)
{
    for (const auto& ref : m_spriteRenderers)
        if (auto* sprite = ref.Get()) sprite->SetColor(color);
}

// Null means the theme of this pillar's section. A touched pillar stays white whatever the theme,
// but a checkpoint's building still takes the theme's colours.
void LevelChunk::SetColor(const Theme* theme)
{
    ThemeManager* themes = m_level ? m_level->Links().themes : nullptr;
    if (!theme && themes) theme = &themes->GetThemeOfSection(m_section);
    if (m_touched) PaintSprites(platform::Color::White());
    else if (theme) PaintSprites(theme->Pillars());
    if (IsCheckpointKind(m_chunkType) && theme)
        if (auto* building = m_building.Get()) building->SetColor(*theme);
}

void LevelChunk::SetRippleColor(platform::Color water, platform::Color ripples)
{
    // Starting and ending in the water colour lets each ripple emerge from the water and fade back
    // into it, with the ripple colour strongest halfway.
    for (const auto& ref : m_ripples)
        if (auto* system = ref.Get()) system->SetColorOverLifetimeKeys({{water, 0.0f}, {ripples, 0.5f}, {water, 1.0f}});
}

void LevelChunk::SetRippleXScale(float scale)
{
    if (auto* ripples = m_rippleParent.Get()) {
        auto local = ripples->GetTransform().LocalScale();
        local.x = scale;
        ripples->GetTransform().SetLocalScale(local);
    }
}

void LevelChunk::ShowRipples()
{
    auto* ripples = m_rippleParent.Get();
    if (!ripples) return;
    // A hide still running would end in TurnOffRippes and switch the ripples off again. HideRipple
    // also shrinks the x scale, so it is restored below for the kinds sized by SetWidth.
    CancelOn(ripples);
    ripples->SetActive(true);
    if (m_chunkType != ChunkType::TUTORIAL && m_chunkType != ChunkType::COLLECTION) SetRippleXScale(m_origRippleSize);
    for (const auto& ref : m_ripples)
        if (auto* system = ref.Get()) system->Play();
}

void LevelChunk::HideRipple()
{
    auto* ripples = m_rippleParent.Get();
    // Ripples already off are left alone, so no second shrink starts on them.
    if (!ripples || !ripples->ActiveSelf()) return;
    for (const auto& ref : m_ripples)
        if (auto* system = ref.Get()) system->Stop();
    TweenExtensions::TweenScaleX(*ripples, RIPPLE_BASE, RIPPLE_HIDE_SECONDS)
        .SetEase(Ease(EaseType::easeInBack))
        .SetOvershoot(RIPPLE_HIDE_OVERSHOOT)
        .SetOnComplete([this] { TurnOffRippes(); });
}

void LevelChunk::TurnOffRippes()
{
    for (const auto& ref : m_ripples)
        if (auto* system = ref.Get()) system->Clear();
    if (auto* ripples = m_rippleParent.Get()) ripples->SetActive(false);
}

// Answers true only for the first touch since OnSpawn or ResetChunk, which is how
// Level::OnChunkTouched avoids counting a pillar twice. The number shown is relative to the start
// pillar: order 43 with start 40 shows 3.
bool LevelChunk::OnTouched(int startPiller)
{
    if (m_touched) return false;
    m_touched = true;
    if (auto* score = m_score.Get(); score && m_milestone == ChunkMilestone::NONE) {
        score->GetSceneObject().SetActive(true);
        score->SetText(std::to_string(m_order - startPiller));
    }
    PaintSprites(platform::Color::White());
    // FadeScore may have left the text transparent from an earlier touch.
    SetScoreAlpha(1.0f);
    return true;
}

// Lowers the column to one unit below -depth, in a time that grows with its height. An ordinary
// pillar at height 6 goes to -1 in 3 s; a checkpoint at the same height goes to -11 in 8 s, which
// takes its building under too.
void LevelChunk::Sink()
{
    auto* column = m_pillar.Get();
    if (!column) return;
    float depth = 0.0f;
    if (m_chunkType == ChunkType::CHECKPOINT) depth = CHECKPOINT_SINK;
    else if (m_chunkType == ChunkType::MAJOR_CHECKPOINT_10 || m_chunkType == ChunkType::MAJOR_CHECKPOINT_100)
        depth = MAJOR_SINK;
    const float seconds = (depth + m_yPos) * SINK_SECONDS_PER_UNIT;
    // The callback runs later, so it holds a reference it can test instead of a bare pointer.
    platform::Ref<platform::SceneObject> sinking(column);
    TweenExtensions::TweenMoveLocalY(*column, -(depth + 1.0f), seconds)
        .SetEase(Ease(EaseType::easeInSine))
        .SetOnComplete([sinking] {
            if (auto* object = sinking.Get()) object->SetActive(false);
        });
    // Starts the 1.5 s ripple shrink early enough to end together with the sink: 1.5 s in for a 3
    // s sink. A shorter sink starts it at once.
    TweenExtensions::Engine(*column).DelayedCall(column, std::max(0.0f, seconds - RIPPLE_HIDE_SECONDS),
                                                [this] { HideRipple(); });
    TweenExtensions::TweenMoveLocalX(*column, column->GetTransform().LocalPosition().x - SINK_SHAKE, SHAKE_SECONDS)
        .SetLoopPingPong(SHAKE_LEGS);
    // Stops FixedUpdate from moving the column against the sink tween.
    m_sinking = true;
}

void LevelChunk::HitCheckpoint(ChunkMilestone milestone, int /*checkpointNumber*/)
{
    PaintSprites(platform::Color::White());
    // Any other milestone gets the white paint but no effect, sound or flag.
    if (milestone != ChunkMilestone::SECTION_COMPLETE && milestone != ChunkMilestone::MAJOR_SECTION_COMPLETE) return;
    const char* effect = milestone == ChunkMilestone::SECTION_COMPLETE ? "pillarMilestoneChar" : "pillarMilestoneGame";
    if (auto* particles = m_level ? m_level->Links().particles : nullptr; particles && m_pillar)
        particles->Spawn(effect, m_pillar->GetTransform().Position());
    LGF::Sound::Play("event:/General/checkpoint");
    if (auto* building = m_building.Get()) building->RaiseFlag();
}

// Brings a sunk or sinking column back up and makes the pillar touchable again, except a respawn
// pillar, which stays touched. m_sinking is set during the rise as well, so bobbing begins only
// when the rise is done.
void LevelChunk::ResetChunk()
{
    CancelOn(&GetSceneObject());
    CancelOn(m_pillar.Get());
    if (auto* score = m_score.Get()) CancelOn(&score->GetSceneObject());
    m_relaying = false;
    m_sinking = true;
    m_touched = m_isRespawnChunk;
    auto* column = m_pillar.Get();
    if (column) column->SetActive(true);
    ShowRipples();
    if (!m_isRespawnChunk) {
        if (auto* score = m_score.Get()) score->GetSceneObject().SetActive(false);
        SetColor(nullptr);
    }
    if (!column) {
        // With no column no tween will run to clear the flag, so it is cleared here.
        m_sinking = false;
        return;
    }
    if (!IsMoving()) {
        TweenExtensions::TweenMoveLocalY(*column, m_yPos, RERAISE_SECONDS)
            .SetEase(Ease(EaseType::easeOutCubic))
            .SetOnComplete([this] { m_sinking = false; });
        // Takes out the sideways offset that the sink's shake may have left.
        TweenExtensions::TweenMoveLocalX(*column, 0.0f, RERAISE_SECONDS).SetEase(Ease(EaseType::easeOutCubic));
        return;
    }
    // A moving pillar's target bobs during the rise, so a tween to a fixed height won't do; Unsink
    // blends from this stored position instead.
    m_sunkPos = column->GetTransform().LocalPosition();
    TweenExtensions::Engine(*column)
        .Value(column, 0.0f, 1.0f, RERAISE_SECONDS, [this](float p) { Unsink(p); })
        .SetEase(Ease(EaseType::easeOutCubic))
        .SetOnComplete([this] { m_sinking = false; });
}

// Works out the bobbing target afresh at each step, so at progress 1 the column is where
// FixedUpdate takes over and doesn't jump. From y -1 towards a target of 6, progress 0.5 gives
// 2.5.
void LevelChunk::Unsink(float prog)
{
    auto* column = m_pillar.Get();
    if (!column) return;
    const float p = std::clamp(prog, 0.0f, 1.0f);
    const Vector3 target{0.0f, m_yPos + BobOffset(), 0.0f};
    column->GetTransform().SetLocalPosition(m_sunkPos + (target - m_sunkPos) * p);
}

// Slides the root, and with it the column, to xPos over one second while the column can go on
// bobbing or sinking. Spawned pickups are tweened alongside. The end values are stored so that
// FinishNaturalState can jump to them.
void LevelChunk::SetToNaturalState(float xPos, float width)
{
    // A new re-lay replaces a running one.
    CancelRelay();
    auto& root = GetSceneObject();
    m_relaying = true;
    m_relayX = xPos;
    m_relayWidth = width;
    TweenExtensions::TweenMoveLocalX(root, xPos, RELAY_SECONDS)
        .SetEase(Ease(EaseType::easeInOutCubic))
        .SetOnComplete([this] { m_relaying = false; });
    if (m_chunkType == ChunkType::DEFAULT) {
        TweenExtensions::Engine(root)
            .Value(&root, m_width, width, RELAY_SECONDS, [this](float w) { SetWidth(w); })
            .SetEase(Ease(EaseType::easeInOutCubic));
        // Set after the tween has taken the old width as its start; from here m_width is the final
        // width although the pillar is still changing.
        m_width = width;
    }
    for (const auto& pickup : m_pickups)
        if (auto* entity = pickup.Get(); entity && entity->IsSpawned())
            TweenExtensions::TweenMoveX(entity->GetSceneObject(), xPos, RELAY_SECONDS)
                .SetEase(Ease(EaseType::easeInOutCubic));
}

// Stops the slide and width tweens where they are. It doesn't touch m_relaying, which both callers
// set themselves.
void LevelChunk::CancelRelay()
{
    CancelOn(&GetSceneObject());
    for (const auto& pickup : m_pickups)
        if (auto* entity = pickup.Get(); entity && entity->IsSpawned()) CancelOn(&entity->GetSceneObject());
}

// Ends a running slide at once in its final place, and does nothing when none runs. The tweens are
// cancelled first, or their next step would move the pillar off the end position again.
void LevelChunk::FinishNaturalState()
{
    if (!m_relaying) return;
    CancelRelay();
    m_relaying = false;
    auto position = GetTransform().LocalPosition();
    position.x = m_relayX;
    GetTransform().SetLocalPosition(position);
    if (m_chunkType == ChunkType::DEFAULT) SetWidth(m_relayWidth);
    for (const auto& pickup : m_pickups) {
        if (auto* entity = pickup.Get(); entity && entity->IsSpawned()) {
            auto& transform = entity->GetTransform();
            auto world = transform.Position();
            world.x = m_relayX;
            transform.SetPosition(world);
        }
    }
}

// True once Sink has finished and switched the column off, not while it is still going down. A
// pillar without a column counts as sunk.
bool LevelChunk::IsSunk() const
{
    const auto* column = m_pillar.Get();
    return !column || !column->ActiveSelf();
}

void LevelChunk::FadeScore()
{
    auto* score = m_score.Get();
    if (!score || !score->GetSceneObject().ActiveSelf()) return;
    auto& object = score->GetSceneObject();
    // Only the alpha goes to 0; the text object stays active until OnSpawn or ResetChunk hides it.
    TweenExtensions::Engine(object).Value(&object, 1.0f, 0.0f, SCORE_FADE_SECONDS, [this](float a) { SetScoreAlpha(a); });
}

void LevelChunk::SetScoreAlpha(float alpha)
{
    if (auto* score = m_score.Get()) score->SetColor(score->GetColor().WithAlpha(alpha));
}

void LevelChunk::SetSortingGroup(int order)
{
    if (auto* group = m_sortingGroup.Get()) group->SetSortingOrder(order);
}

void LevelChunk::AddPickup(LGF::Entities::EntityBase& pickup)
{
    // The list is used to slide pickups along with the pillar, and OnSpawn empties it for the next
    // use.
    m_pickups.emplace_back(&pickup);
}

void LevelChunk::DestroyBuilding()
{
    if (auto* building = m_building.Get()) GetScene().Destroy(building->GetSceneObject());
    m_building.Reset();
}

// The point Level::GetClosestChunkLandingPos measures to, one unit left of and below the column's
// position: a column at (12, 6) gives (11, 5). The root stands in when there is no column.
platform::Vector2 LevelChunk::GetPlayerLandingPosition() const
{
    const Vector3 column = m_pillar ? m_pillar->GetTransform().Position() : GetTransform().Position();
    return {column.x - 1.0f, column.y - 1.0f};
}

platform::SceneObject* LevelChunk::MainPlatform() const
{
    return m_center ? &m_center->GetSceneObject() : nullptr;
}

Vector3 LevelChunk::GetMovingPos() const
{
    // Relative to the root, with the same height that FixedUpdate adds to the root's position.
    return {0.0f, m_yPos + BobOffset(), 0.0f};
}

void LevelChunk::RegisterPlatformCollisionListener(std::function<void(platform::Collider2D&)> handler)
{
    // Each call adds another TriggerAction, so handlers pile up until OnSpawn or the method below
    // removes them. Without a centre sprite the handler is dropped.
    if (auto* platform = MainPlatform()) platform->AddComponent<TriggerAction>().SetActionEnter(std::move(handler));
}

void LevelChunk::UnRegisterPlatformCollisionListeners()
{
    if (auto* platform = MainPlatform())
        for (auto* relay : platform->GetComponents<TriggerAction>()) GetScene().Destroy(*relay);
}

// Bobs the column around m_yPos in world space. The root's position is read at each step, so the
// column follows a slide started by SetToNaturalState. Sinking, rising and sunk columns are left
// alone.
void LevelChunk::FixedUpdate()
{
    if (m_sinking || !IsMoving()) return;
    auto* body = m_rigidBody.Get();
    if (!body || IsSunk()) return;
    const Vector3 origin = GetTransform().Position();
    body->MovePosition({origin.x, origin.y + m_yPos + BobOffset()});
}
