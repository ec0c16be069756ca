/*
 * Drives the jump hint from the character's state. AddToPlayer parents the hint to the character
 * and starts a fresh Look; from then on Update feeds the character's state to Step, which changes
 * only the Look, and Show applies the result to the scene. Until AddToPlayer has set a target,
 * Update does nothing.
 */
#include "gameplay/pickups/TutorialJumpPointer.h"

#include "gameplay/character/Player.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/video/SpriteRenderer.h"

#include <cmath>

namespace {

// Brings an angle into the range from -180 up to, but not including, 180. fmod keeps the sign of
// its first argument, hence the added 360: -270 gives -90, then 270, and returns 90.
float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

} // namespace

void TutorialJumpPointer::Register(platform::ComponentRegistry& registry)
{
    registry.Register<TutorialJumpPointer>("TutorialJumpPointer").Field("m_arrow", &TutorialJumpPointer::m_arrow);
}

void TutorialJumpPointer::Step(Look& look, bool resting, float rotation)
{
    if (resting) {
        look.antiFlickerTimer = LINGER_FRAMES;
        const float r = WrapDegrees(rotation);
        look.isUp = r > -90.0f && r < 90.0f;
        look.shown = true;
        // Near 90 or -90 a tiny wobble would flip isUp, so the hint shrinks to nothing there: at
        // 87 the distance is 3, within 4, and the scale is 0.
        look.scale = std::fabs(std::fabs(r) - 90.0f) <= UNDECIDED_DEGREES ? 0.0f : 1.0f;
        look.localRotation = look.isUp ? 0.0f : 180.0f;
        return;
    }
    // Counts down only while shown. After a rest sets 4, three more frames show the last look and
    // the fourth hides it.
    if (look.shown && --look.antiFlickerTimer <= 0) look.shown = false;
}

void TutorialJumpPointer::AddToPlayer(::Player& target)
{
    m_target.Reset(&target);
    m_startTime = static_cast<float>(GetEngine().GetTime().SinceStart());
    GetTransform().SetParent(&target.GetTransform(), false);
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    m_arrowRender.Reset(m_arrow ? m_arrow->GetComponent<platform::SpriteRenderer>() : nullptr);
    m_look = Look{};
    m_look.antiFlickerTimer = ATTACH_FRAMES;
    m_look.shown = true;
    Show(m_look);
}

void TutorialJumpPointer::Update()
{
    if (!m_target) return;
    const ::Player& player = *m_target;
    Step(m_look, player.IsTouchingGround() && player.IsMouthClosed(), player.GetTransform().EulerAngles().z);
    Show(m_look);
}

void TutorialJumpPointer::Show(const Look& look)
{
    if (m_arrow) m_arrow->SetActive(look.shown);
    GetTransform().SetLocalScale({look.scale, look.scale, look.scale});
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, look.localRotation});
}
