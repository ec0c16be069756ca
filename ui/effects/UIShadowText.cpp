/*
 * Writes one string to a label and to its shadow label. The two match only while callers use
 * SetShadowText, since a plain SetText leaves the shadow as it was.
 */
#include "ui/effects/UIShadowText.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"

void UIShadowText::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIShadowText>("UIShadowText");
    RegisterLabelFields(builder);
    builder.Field("m_shadow", &UIShadowText::m_shadow);
}

void UIShadowText::SetShadowText(const std::string& text)
{
    SetText(text);
    if (platform::Label* shadow = m_shadow.Get()) shadow->SetText(text);
    else platform::Logger::Error("Shadow not defined on " + GetSceneObject().Name());
}
