#include "core/tween/TweeningValueGroup.h"

#include "core/tween/TweeningValueBase.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"

namespace LGF {

TweeningValueBase::~TweeningValueBase()
{
    // A tween destroyed mid-run must not stay in the list.
    if (m_group) m_group->RemoveFromRunning(this);
}

std::int32_t TweeningValueGroup::IndexOf(const TweeningValueBase* tweeningValue) const
{
    for (std::int32_t i = 0; i < m_numRunning; ++i)
        if (m_tweens[i] == tweeningValue) return i;
    return -1;
}

bool TweeningValueGroup::AddToRunning(TweeningValueBase* tweeningValue)
{
    if (!tweeningValue || IndexOf(tweeningValue) >= 0) return tweeningValue != nullptr;
    if (m_numRunning >= CAPACITY) {
        platform::Logger::Error("TweeningValueGroup: all 32 slots are running; tween refused");
        return false;
    }
    m_tweens[m_numRunning++] = tweeningValue;
    return true;
}

void TweeningValueGroup::RemoveFromRunning(TweeningValueBase* tweeningValue)
{
    const std::int32_t index = IndexOf(tweeningValue);
    if (index < 0) return;
    m_tweens[index] = m_tweens[m_numRunning - 1];
    m_tweens[--m_numRunning] = nullptr;
}

void TweeningValueGroup::UpdateRunning()
{
    // A tween that completes hands its slot to the last one, which waits for the next frame.
    for (std::int32_t i = 0; i < m_numRunning; ++i) m_tweens[i]->Update();
}

float TweeningValueGroup::DeltaTime() const { return m_time.DeltaTime(); }

} // namespace LGF
