/*
 * Turns the spinner image of the waiting dialog a little further on each update, at a speed that
 * does not depend on the frame rate.
 */
#include "ui/dialogs/UIDialogWait.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void UIDialogWait::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIDialogWait>("UIDialogWait");
    RegisterDialogFields(builder);
    builder.Field("m_spinner", &UIDialogWait::m_spinner);
}

void UIDialogWait::Update()
{
    platform::Image* spinner = m_spinner.Get();
    if (!spinner) return;
    platform::Transform& transform = spinner->GetTransform();
    platform::Vector3 euler = transform.LocalEulerAngles();
    // Scaled by the frame time: a 0.02 s frame turns it by -550 * 0.02 = -11 degrees.
    euler.z += SPIN_DEGREES_PER_SECOND * GetEngine().GetTime().DeltaTime();
    transform.SetLocalEulerAngles(euler);
}
