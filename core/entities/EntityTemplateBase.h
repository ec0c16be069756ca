#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace LGF::Entities {

// Component base of template objects: the look and behaviour a templated entity takes.
class EntityTemplateBase : public platform::Component {
public:
    const std::string& Id() const { return m_name; }
    // The id becomes the template object's name.
    virtual void Init() { m_name = GetSceneObject().Name(); }

protected:
    std::string m_name;
};

} // namespace LGF::Entities
