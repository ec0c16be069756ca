#pragma once

#include "core/entities/EntityBase.h"
#include "core/entities/EntityTemplateBase.h"

#include <type_traits>

namespace LGF::Entities {

// A pooled entity that takes its look and behaviour from a template object of type T.
template <typename T>
class EntityTemplated : public EntityBase {
    static_assert(std::is_base_of_v<EntityTemplateBase, T>);

public:
    T* Template() const { return m_template; }

    bool IsTemplated() const override { return true; }
    const std::type_info* TemplateType() const override { return &typeid(T); }
    bool AcceptsTemplate(const EntityTemplateBase& tpl) const override { return dynamic_cast<const T*>(&tpl) != nullptr; }

    bool Init(platform::SceneObject* templateObject, platform::Vector3 pos, platform::Quaternion rot,
              platform::Vector3 scale) override
    {
        EntityBase::Init(templateObject, pos, rot, scale);
        T* tpl = templateObject ? templateObject->GetComponent<T>() : nullptr;
        // Without a template the copy stays spawned, untemplated.
        if (!tpl) return false;
        m_template = tpl;
        return InitTemplate();
    }

    void SwitchTemplate(T* tpl)
    {
        if (!tpl) return;
        OnDespawn();
        m_template = tpl;
        InitTemplate();
    }

    // The concrete entity applies its template here.
    virtual bool InitTemplate() = 0;

protected:
    T* m_template = nullptr;
};

} // namespace LGF::Entities
