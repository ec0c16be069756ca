/*
 * Lists a drawable component with the engine's renderer while it is enabled, and decides whether
 * it draws with a shared material or its own copy.
 */
#include "platform/video/RenderComponent.h"

#include "platform/engine/Engine.h"
#include "platform/video/Renderer.h"

namespace platform {

RenderComponent::~RenderComponent()
{
    // Covers destruction while still listed, which would leave the renderer with a dangling
    // reference.
    if (m_registeredWith) m_registeredWith->RemoveRenderer(*this);
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_sharedMaterial = std::move(material);
    // Assigning a shared material discards the own copy along with any edits made to it.
    m_ownMaterial = false;
    m_material = m_sharedMaterial;
}

Material& RenderComponent::GetMaterial()
{
    // Later calls return the same copy, so edits accumulate.
    if (!m_ownMaterial) {
        m_material = m_sharedMaterial ? m_sharedMaterial->Clone() : std::make_shared<Material>();
        m_ownMaterial = true;
    }
    return *m_material;
}

Renderer* RenderComponent::FindRenderer() const
{
    Engine* engine = GetScene().GetEngine();
    return engine ? &engine->Renderer() : nullptr;
}

void RenderComponent::OnEnable()
{
    if (Renderer* renderer = FindRenderer()) renderer->AddRenderer(*this);
}

void RenderComponent::OnDisable()
{
    if (m_registeredWith) m_registeredWith->RemoveRenderer(*this);
}

} // namespace platform
