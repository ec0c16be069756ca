#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/video/Material.h"

#include <cstdint>
#include <memory>

namespace platform {

class Renderer;
class RenderContext;

// Base of everything a camera draws: a sorting layer, an order in that layer and a material.
// While active and enabled it is listed with the engine's renderer.
class RenderComponent : public Component {
public:
    RenderComponent() = default;
    ~RenderComponent() override;

    // Editor fields (templates set them by name).
    int m_sortingLayerId = 0;
    int m_sortingOrder = 0;

    int SortingLayerId() const { return m_sortingLayerId; }
    void SetSortingLayerId(int id) { m_sortingLayerId = id; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The material several renderers may share (none draws with the plain sprite look).
    const std::shared_ptr<Material>& SharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared one on first use.
    Material& GetMaterial();
    // The material drawing reads (own copy if there is one, else the shared one).
    const Material* ActiveMaterial() const { return m_material.get(); }

    // Appends this renderer's triangles for the camera in the context.
    virtual void Render(RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Registration order; breaks ties so equal keys never swap between frames.
    std::uint64_t Sequence() const { return m_sequence; }

protected:
    Renderer* FindRenderer() const;

private:
    friend class Renderer;

    std::shared_ptr<Material> m_sharedMaterial;
    std::shared_ptr<Material> m_material;
    bool m_ownMaterial = false;
    Renderer* m_registeredWith = nullptr;
    std::size_t m_registryIndex = 0;
    std::uint64_t m_sequence = 0;
};

} // namespace platform
