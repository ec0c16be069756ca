/*
 * On waking, loads the named material and hands it to the renderer on the same object.
 */
#include "gameplay/level/RendererMaterial.h"

#include "gameplay/level/MaterialRecord.h"
#include "platform/engine/Engine.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/Renderer.h"

void RendererMaterial::Awake()
{
    auto* renderer = GetSceneObject().GetComponent<platform::RenderComponent>();
    if (!renderer || m_material.empty()) return;
    auto& engine = GetEngine();
    // A failed load leaves the renderer with the material it already had.
    if (auto material = MaterialRecord::Load(engine.Assets(), m_material, &engine.Renderer().Sprites()))
        renderer->SetSharedMaterial(std::move(material));
}
