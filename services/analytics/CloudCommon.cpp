/*
 * Moves m_state from NONE through INITIALISING to READY or FAILED, driven by the answer of an
 * asynchronous dependency check. Callers of InitCommon wait on OnCloudInitComplete until that
 * answer comes and are served straight from m_state afterwards.
 */
#include "services/analytics/CloudCommon.h"

#include "core/debug/Logging.h"
#include "platform/services/cloud/CloudDependencyCheck.h"

#include <string>

namespace LGF {

CloudCommon::CloudCommon(platform::CloudDependencyCheck& dependencyCheck)
    : m_dependencyCheck(dependencyCheck), m_alive(std::make_shared<CloudCommon*>(this))
{
    OnCloudInitComplete.Subscribe([](bool) {});
}

CloudCommon::~CloudCommon() = default;

void CloudCommon::InitCommon(OnReady onReady)
{
    switch (m_state) {
    case State::NONE:
        // Subscribed before Init, so even an answer given during that call would reach this
        // waiter.
        OnCloudInitComplete.Subscribe(std::move(onReady));
        Init();
        return;
    case State::INITIALISING: OnCloudInitComplete.Subscribe(std::move(onReady)); return;
    case State::READY: onReady(true); return;
    case State::FAILED: onReady(false); return;
    }
}

void CloudCommon::Init()
{
    // FAILED passes, so calling Init directly repeats the check; waiters stay subscribed and hear
    // the new outcome too.
    if (m_state != State::NONE && m_state != State::FAILED) return;
    m_state = State::INITIALISING;
    // A strong copy would let lock() succeed after destruction, with a dangling pointer inside.
    std::weak_ptr<CloudCommon*> alive = m_alive;
    m_dependencyCheck.CheckAndFixAsync([alive](platform::CloudDependencyStatus status) {
        if (auto self = alive.lock())
            (*self)->OnChecked(status == platform::CloudDependencyStatus::Available,
                               platform::CloudDependencyStatusName(status));
    });
}

void CloudCommon::OnChecked(bool available, std::string_view statusName)
{
    // The state is set first, so the waiters already see it.
    m_state = available ? State::READY : State::FAILED;
    OnCloudInitComplete.Raise(available);
    if (!available) Logging::LogError("Cloud: dependency check failed: " + std::string(statusName));
}

} // namespace LGF
