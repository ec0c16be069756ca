#include "progress/prizes/Egg.h"

#include "core/entities/EntityParticle.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"

#include <algorithm>
#include <string>

void Egg::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<Egg>("Egg");
    AddFields(builder).Field("m_newEffects", &Egg::m_newEffects).Field("m_cracks", &Egg::m_cracks);
}

Egg* Egg::InstantiateEgg(platform::Vector3 position)
{
    Game* game = Game::Instance();
    platform::SceneObject* object = game ? game->GetEngine().GetTemplates().Instantiate(EGG_TEMPLATE_PATH) : nullptr;
    Egg* egg = object ? object->GetComponent<Egg>() : nullptr;
    if (!egg) {
        platform::Logger::Error(std::string("Egg: the template '") + EGG_TEMPLATE_PATH + "' makes no egg");
        if (object) object->GetScene().Destroy(*object);
        return nullptr;
    }
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(platform::Quaternion::Identity());
    return egg;
}

float Egg::EggScaleFor(std::string_view headId)
{
    const platform::SceneObject* character = Game::LoadPlayerTemplateObject(headId);
    return (character ? character->GetTransform().LocalScale().x : 1.0f) + SCALE_ADD;
}

bool Egg::ShowsCrack(int index, int count, float progress)
{
    if (count <= 0) return false;
    const float mapped = -0.2f + 1.3f * std::clamp(progress, 0.0f, 1.0f);
    return mapped > static_cast<float>(index) / static_cast<float>(count);
}

void Egg::InitPrizeEgg(PrizeMachine& machine, PrizeHandle record)
{
    Init(&machine);
    InitCommon();
    InventoryBopple* inventory = Game::Inventory();
    m_item = record && inventory ? record->GetCatalogItem(*inventory) : nullptr;
    if (m_item) m_scale = EggScaleFor(m_item->Id);
    SetPrize(std::move(record));
    SetImpactSound("event:/PrizeMachine/eggImpact");
    SetSortingOrder(1);
    if (platform::Rigidbody2D* body = GetRigidbody2D()) body->SetBodyType(platform::RigidbodyType2D::Dynamic);
}

void Egg::InitCommon()
{
    if (LGF::Entities::EntityParticle* effect = m_powerupParticlePersistent.Get())
        if (effect->IsSpawned()) effect->Despawn();
    m_powerupParticlePersistent.Reset();
    ShowNewEffects(false);
    ShowCracks(0.0f);
}

void Egg::HitPrizePad()
{
    platform::Rigidbody2D* body = GetRigidbody2D();
    if (!body) return;
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
}

void Egg::SetNotPrize() { SetPrize(nullptr); }

void Egg::ShowCracks(float progress)
{
    const int count = static_cast<int>(m_cracks.size());
    for (int i = 0; i < count; ++i)
        if (platform::SceneObject* crack = m_cracks[static_cast<std::size_t>(i)].Get())
            crack->SetActive(ShowsCrack(i, count, progress));
}

void Egg::ShowNewEffects(bool value)
{
    if (platform::SceneObject* effects = m_newEffects.Get()) effects->SetActive(value);
}
