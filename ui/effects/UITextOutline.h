#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
class ComponentRegistry;
class Label;
} // namespace platform

// A dark rim round a label's text, so white text reads over white clouds and pillars alike:
// copies of the text in the rim's colour, nudged eight ways, drawn just before the label as its
// siblings. They follow the label's text, size, place and fade every frame and hide with it.
class UITextOutline : public platform::Component {
public:
    static constexpr int DIRECTIONS = 8;

    static void Register(platform::ComponentRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    platform::Color RimColor() const { return m_color; }
    float Width() const { return m_width; }
    // The copies, once the label has been shown; empty before.
    std::vector<platform::Label*> Copies() const;

private:
    platform::Label* Source() const;
    void MakeCopies();
    void Follow();
    void SetCopiesShown(bool shown);

    platform::Color m_color{0.08f, 0.16f, 0.29f, 0.85f};
    float m_width = 5.0f;
    std::vector<platform::Ref<platform::Label>> m_copies;
    std::vector<platform::Vector2> m_offsets;
    bool m_made = false;
};
