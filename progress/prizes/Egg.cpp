/*
 * Builds and animates eggs, which start from a template and are then set up either as a prize or
 * as the home egg. Both ways pass through InitCommon, which clears the effects, cracks and powerup
 * of an earlier use. For the home egg, InitGameEgg sets m_scale, which AppearOnHomeScreen uses for
 * its size and resting height and ApplyPowerUp for its growth. Hatch then hides the egg and passes
 * any live powerup effect to the player.
 */
#include "progress/prizes/Egg.h"

#include "core/entities/EntityParticle.h"
#include "core/entities/ParticleManager.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"

namespace {

constexpr const char* PUFF_EFFECT = "pillarDust";
constexpr const char* HATCH_EFFECT = "eggCrack";
constexpr const char* DROP_SOUND = "event:/General/eggDrop";
constexpr const char* HATCH_SOUND = "event:/General/eggHatch";
constexpr const char* BIGGER_IMPACT_SOUND = "event:/Powerups/biggerImpact";
constexpr float BIGGER_IMPACT_VOLUME = 0.5f;
constexpr float BIGGER_HATCH_PITCH = 0.75f;
// The darkest a home egg's shell is tinted.
constexpr platform::Color SHELL_TINT{0.95f, 0.8f, 0.7f, 1.0f};

// Three puffs as the egg first lands, two on its bounce, one as it settles.
struct PuffBeat {
    // Seconds since the previous beat, so the puffs come 0.35, 0.7 and 0.85 seconds into the
    // one-second drop.
    float wait;
    int puffs;
};
constexpr PuffBeat PUFF_BEATS[] = {{0.35f, 3}, {0.35f, 2}, {0.15f, 1}};

int Ease(LGF::EaseType ease) { return static_cast<int>(ease); }

} // namespace

void Egg::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<Egg>("Egg");
    AddFields(builder).Field("m_newEffects", &Egg::m_newEffects).Field("m_cracks", &Egg::m_cracks);
}

Egg* Egg::InstantiateEgg(platform::Engine& engine, platform::Vector3 position)
{
    platform::SceneObject* object = engine.GetTemplates().Instantiate(EGG_TEMPLATE_PATH);
    Egg* egg = object ? object->GetComponent<Egg>() : nullptr;
    if (!egg) {
        // A template that lacks the Egg component has already put an object in the scene, so it is
        // removed before giving up.
        if (object) engine.GetScene().Destroy(*object);
        platform::Logger::Error(std::string("Egg: No egg template \"") + EGG_TEMPLATE_PATH + "\"");
        return nullptr;
    }
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    return egg;
}

float Egg::ScaleForHead(std::string_view headId)
{
    const platform::SceneObject* character = Game::LoadPlayerTemplateObject(headId);
    const ::Player* player = character ? character->GetComponent<::Player>() : nullptr;
    // A character of scale 1.3 gives an egg of 1.5; without a character the egg is 1.2.
    return (player ? player->Scale() : 1.0f) + SCALE_ADD;
}

bool Egg::IsCrackShown(int index, int count, float progress)
{
    if (count <= 0) return false;
    // The range runs past both ends so that no crack shows at 0 and every crack shows at 1. At
    // progress 0.5 the reach is 0.45, so of four cracks those at 0 and 0.25 show and those at 0.5
    // and 0.75 do not.
    const float reach = LGF::ExtensionsFloat::Map(progress, 0.0f, 1.0f, CRACKS_FROM, CRACKS_TO);
    return reach > static_cast<float>(index) / static_cast<float>(count);
}

void Egg::InitPrizeEgg(PrizeMachine& machine, PrizeHandle record)
{
    // The record has to be handed over first, because the item lookup below goes through GetPrize.
    Init(machine, std::move(record));
    InitCommon();
    InventoryBopple* inventory = Game::Inventory();
    m_item = GetPrize() && inventory ? GetPrize()->GetCatalogItem(*inventory) : nullptr;
    SetSortingOrder(1);
    // HitPrizePad and the home drop make the body kinematic, so a prize egg is set back to dynamic
    // here to fall and roll again.
    if (platform::Rigidbody2D* body = GetRigidbody2D()) body->SetBodyType(platform::RigidbodyType2D::Dynamic);
}

void Egg::InitGameEgg(const CatalogItemDefinition& item)
{
    // The empty handle means this egg stands for no prize.
    Init(PrizeHandle{});
    InitCommon();
    // The address is kept, not a copy, so the catalogue item must outlive its use by the egg.
    m_item = &item;
    TintBacking();
    m_scale = ScaleForHead(item.Id);
    GetTransform().SetLocalScale({m_scale, m_scale, m_scale});
}

void Egg::TintBacking()
{
    platform::SpriteRenderer* backing = m_backing.Get();
    if (!backing) return;
    // A random share of the tint varies the shells: 0 leaves white, and 0.5 gives 0.975, 0.9,
    // 0.85.
    backing->SetColor(platform::Color::Lerp(platform::Color::White(), SHELL_TINT, platform::Random::Value()));
}

void Egg::InitCommon()
{
    // The effect is returned before the handle is reset, as the handle is the egg's one way to
    // reach it.
    if (LGF::Entities::EntityParticle* effect = PowerupEffect()) effect->Despawn();
    m_powerupParticlePersistent.Reset();
    // A powerup shown in an earlier run is not in this egg.
    m_powerup.clear();
    ShowNewEffects(false);
    ShowCracks(0.0f);
}

platform::Routine Egg::AppearOnHomeScreen(platform::Vector3 target)
{
    // Only the handle crosses the waits: the egg may be gone when the routine resumes.
    platform::Ref<Egg> self(this);
    platform::TweenEngine& tweens = GetEngine().Tweens();
    platform::SceneObject& object = GetSceneObject();
    // Tweens left from an earlier use would otherwise fight the new scale and height.
    tweens.Cancel(object);
    // The tweens alone move the egg from here, so physics must not pull at it.
    if (platform::Rigidbody2D* body = GetRigidbody2D()) {
        body->SetBodyType(platform::RigidbodyType2D::Kinematic);
        body->SetSimulated(false);
    }
    // The resting centre lies one scale above the target. At scale 1.2 over height 0 the egg rests
    // at 1.2 and starts from 3.2.
    const float rest = target.y + m_scale;
    GetTransform().SetPosition({target.x, rest + DROP_HEIGHT, target.z});
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    tweens.Scale(object, {m_scale, m_scale, m_scale}, GROW_TIME).SetEase(Ease(LGF::EaseType::easeOutBack));
    tweens.MoveY(object, rest, DROP_TIME).SetEase(Ease(LGF::EaseType::easeOutBounce));
    LGF::Sound::Play(DROP_SOUND);
    for (const PuffBeat& beat : PUFF_BEATS) {
        co_await platform::Seconds{beat.wait};
        if (!self) co_return;
        for (int i = 0; i < beat.puffs; ++i) self->DoPuff(target);
    }
}

void Egg::DoPuff(platform::Vector3 position)
{
    LGF::Entities::ParticleManager* particles = Game::Particles();
    LGF::Entities::EntityParticle* puff = particles ? particles->Spawn(PUFF_EFFECT, position) : nullptr;
    const ::Level* level = Game::Level();
    platform::SceneObject* holder = level ? level->ParticleHolder() : nullptr;
    // Without a level or a holder the puff still plays, just not attached to the holder.
    if (puff && holder) puff->GetTransform().SetParent(&holder->GetTransform(), true);
}

void Egg::ApplyPowerUp(const std::string& powerup)
{
    // The name is stored even when empty, so a later hatch does not use the sound of an earlier
    // powerup.
    m_powerup = powerup;
    if (powerup.empty()) return;
    platform::SceneObject& object = GetSceneObject();
    if (powerup == BIGGER) {
        platform::TweenEngine& tweens = GetEngine().Tweens();
        // The centre rises by as much as the scale grows, which keeps the egg standing on its
        // base: from 1.2 to 2 it goes up 0.8. The sum starts from the present height, so the drop
        // should have finished first. m_scale keeps the base size.
        const float y = GetTransform().Position().y + (BIGGER_SCALE - m_scale);
        tweens.Scale(object, {BIGGER_SCALE, BIGGER_SCALE, BIGGER_SCALE}, BIGGER_TIME)
            .SetEase(Ease(LGF::EaseType::easeOutElastic))
            .SetOvershoot(BIGGER_OVERSHOOT);
        tweens.MoveY(object, y, BIGGER_TIME).SetEase(Ease(LGF::EaseType::easeOutElastic)).SetOvershoot(BIGGER_OVERSHOOT);
        return;
    }
    LGF::Entities::ParticleManager* particles = Game::Particles();
    const platform::Vector3 at = GetTransform().Position();
    // The powerup's name is also the name of its particle effect; when nothing spawns, the egg
    // shows no effect.
    LGF::Entities::EntityParticle* effect = particles ? particles->Spawn(powerup, {at.x, at.y, 0.0f}) : nullptr;
    if (!effect) return;
    effect->GetTransform().SetParent(&GetTransform(), true);
    m_powerupParticlePersistent.Reset(effect);
}

LGF::Entities::EntityParticle* Egg::PowerupEffect() const
{
    // The handle is per lending, and a returned effect is not alive either.
    LGF::Entities::EntityParticle* effect = m_powerupParticlePersistent.Get();
    return effect && effect->IsSpawned() ? effect : nullptr;
}

void Egg::Hatch()
{
    GetSceneObject().SetActive(false);
    if (LGF::Entities::ParticleManager* particles = Game::Particles())
        particles->Spawn(HATCH_EFFECT, GetTransform().Position());
    ::Player* player = Game::Player();
    // The effect lives on with the player after the egg is hidden. Letting go of the handle keeps
    // InitCommon from despawning it when this egg is set up again. Without a player the egg keeps
    // the effect.
    if (LGF::Entities::EntityParticle* effect = PowerupEffect(); effect && player) {
        player->SetPowerupEffect(effect);
        m_powerupParticlePersistent.Reset();
    }
    PlayHatchSounds();
}

void Egg::PlayHatchSounds() const
{
    if (m_powerup == BIGGER) {
        LGF::Sound::Play(BIGGER_IMPACT_SOUND, BIGGER_IMPACT_VOLUME);
        // The lower pitch makes the bigger egg sound heavier, on top of the impact played at half
        // volume.
        LGF::Sound::Play(HATCH_SOUND, 1.0f, BIGGER_HATCH_PITCH);
        return;
    }
    LGF::Sound::Play(HATCH_SOUND, 1.0f, 1.0f);
}

void Egg::ShowCracks(float progress)
{
    const int count = CrackCount();
    // An empty reference is skipped but still counts towards the total, so the other cracks keep
    // their thresholds.
    for (int i = 0; i < count; ++i)
        if (platform::SceneObject* crack = m_cracks[static_cast<std::size_t>(i)].Get())
            crack->SetActive(IsCrackShown(i, count, progress));
}

bool Egg::CrackShown(int index) const
{
    if (index < 0 || index >= CrackCount()) return false;
    const platform::SceneObject* crack = m_cracks[static_cast<std::size_t>(index)].Get();
    return crack && crack->ActiveSelf();
}

void Egg::ShowNewEffects(bool value)
{
    if (platform::SceneObject* effects = m_newEffects.Get()) effects->SetActive(value);
}

bool Egg::NewEffectsShown() const
{
    const platform::SceneObject* effects = m_newEffects.Get();
    return effects && effects->ActiveSelf();
}

void Egg::HitPrizePad()
{
    platform::Rigidbody2D* body = GetRigidbody2D();
    if (!body) return;
    // A kinematic body no longer answers to gravity but can keep its velocity, so both speeds are
    // zeroed to hold the egg still on the pad.
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
}
