#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

#include <string>

// A label that keeps a second, shadow label in step with its text.
class UIShadowText : public platform::Label {
public:
    static void Register(platform::ComponentRegistry& registry);

    void SetShadowText(const std::string& text);

private:
    platform::Ref<platform::Label> m_shadow;
};
