#pragma once

#include "platform/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class CloudDependencyCheck;
}

namespace LGF {

// The one start of the cloud service that analytics, the crash log and remote configuration
// share: the dependency check runs once, and every waiter hears whether the service is usable.
// One per host; the check answers on the main thread.
class CloudCommon {
public:
    enum class State : std::int32_t { NONE = 0, INITIALISING = 1, READY = 2, FAILED = 3 };
    using OnReady = std::function<void(bool ready)>;

    explicit CloudCommon(platform::CloudDependencyCheck& dependencyCheck);
    ~CloudCommon();
    CloudCommon(const CloudCommon&) = delete;
    CloudCommon& operator=(const CloudCommon&) = delete;

    // Asks for the shared start; `onReady` hears the outcome once it is known (at once when it
    // already is). A failed start is not tried again.
    void InitCommon(OnReady onReady);
    // Starts the dependency check; does nothing while one runs or after it succeeded.
    void Init();
    bool IsReadyToGo() const { return m_state == State::READY; }
    State GetState() const { return m_state; }

    // Raised with the outcome; starts with a callback that does nothing. Never unsubscribed.
    platform::Event<bool> OnCloudInitComplete;

private:
    void OnChecked(bool available, std::string_view statusName);

    platform::CloudDependencyCheck& m_dependencyCheck;
    State m_state = State::NONE;
    // The check's answer may come after this object is gone; it then finds this expired.
    std::shared_ptr<CloudCommon*> m_alive;
};

} // namespace LGF
