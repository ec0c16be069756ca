#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
class MeshRenderer;
class WorldText;
} // namespace platform

class Theme;

// A checkpoint building: a section number on its front and flags on poles that rise when the
// section is reached.
class Building : public platform::Component {
public:
    static constexpr float FLAG_SCALE = 1.8f;

    platform::WorldText* SectionText() const { return m_sectionText.Get(); }
    void SetColor(const Theme& theme);
    void SetFlag(bool visible);
    void RaiseFlag();

    std::vector<platform::Ref<platform::SceneObject>> m_flagpoles;
    std::vector<platform::Ref<platform::MeshRenderer>> m_flags;
    platform::Ref<platform::WorldText> m_sectionText;

private:
    void CancelTweens();
};
