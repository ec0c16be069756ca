#pragma once

#include "platform/services/ads/AdEvent.h"
#include "platform/services/ads/AdRequest.h"
#include "platform/services/ads/AdScript.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class AdSdkSimulator;

// One interstitial, rewarded or banner advert of the simulated SDK, made by AdSdkSimulator.
// Calls are made on the main thread; the listener is called on the SDK's delivery thread
// and the read-only queries may be made from it too. An object may outlive its simulator:
// it then does nothing.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    using Listener = std::function<void(const AdEvent&)>;

    AdObject(AdSdkSimulator* owner, AdType type, std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdType Type() const { return m_type; }
    const std::string& UnitId() const { return m_unitId; }

    // One listener per object; an empty one unsubscribes. Events raised after that are lost.
    void SetListener(Listener listener);
    void ClearListener() { SetListener({}); }

    void Load(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    bool IsDestroyed() const;

    // Empty / none until a load has filled.
    std::string MediationAdapterClassName() const;
    std::optional<AdResponseInfo> ResponseInfo() const;
    // The request of the last load (kept from the load call on).
    std::optional<AdRequest> Request() const;

private:
    friend class AdSdkSimulator;

    struct State {
        bool loaded = false;
        bool expired = false;
        bool destroyed = false;
        unsigned generation = 0; // bumped by every load, so a superseded load's steps do nothing
        std::optional<AdRequest> request;
        std::optional<AdResponseInfo> response;
        AdScript script;
    };

    void Deliver(const AdEvent& event);
    void Detach();
    template <typename F> auto WithState(F&& f) const
    {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }
    template <typename F> auto WithState(F&& f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }

    AdSdkSimulator* m_owner; // main thread only; cleared when the simulator goes away
    const AdType m_type;
    const std::string m_unitId;
    mutable std::mutex m_mutex;
    State m_state;
    std::mutex m_listenerMutex;
    Listener m_listener;
};

} // namespace platform
