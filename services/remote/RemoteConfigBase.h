#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LGF {

// The registry of tuning records and the base of the remote-configuration backends. Records
// register their code defaults before the backend starts; one fetch is made, and its result is
// handed to them on the main thread by the per-frame step.
class RemoteConfigBase {
public:
    using UpdateCallback = std::function<void(const std::string& remoteJson)>;

    struct ConfigRecord {
        std::string key;
        UpdateCallback OnUpdated;
        std::uint64_t id = 0; // 0 once its registration has ended
    };

    // Keeps one consumer registered while it lives; safe to outlive the registry.
    class Registration {
    public:
        Registration() = default;
        ~Registration() { Reset(); }
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        void Reset();
        explicit operator bool() const { return m_id != 0 && !m_consumers.expired(); }

    private:
        friend class RemoteConfigBase;
        Registration(std::weak_ptr<std::vector<ConfigRecord>> consumers, std::uint64_t id)
            : m_consumers(std::move(consumers)), m_id(id)
        {
        }

        std::weak_ptr<std::vector<ConfigRecord>> m_consumers;
        std::uint64_t m_id = 0;
    };

    RemoteConfigBase();
    virtual ~RemoteConfigBase();
    RemoteConfigBase(const RemoteConfigBase&) = delete;
    RemoteConfigBase& operator=(const RemoteConfigBase&) = delete;

    // Starts the backend; called once by the host.
    virtual void Init() {}

    // Adds a consumer of `configKey` with its code defaults; the default of a key registered
    // twice is the later one. Registering after the fetch started still gets the result.
    [[nodiscard]] Registration RegisterConfigConsumer(const std::string& configKey, UpdateCallback onUpdated,
                                                      const std::string& defaultData);

    // Main thread, once a frame and at the end of loading: hands a finished fetch on.
    void UpdateRemoteConfig();
    // Starts another fetch.
    void FetchRemoteConfigFiles() { PlatformFetchConfigs(); }

    bool IsReady() const { return m_ready; }
    const std::map<std::string, std::string>& Defaults() const { return m_defaults; }
    std::size_t ConsumerCount() const;

protected:
    // What a fetch continuation may touch: it can end on its worker after the backend is gone.
    struct FetchState {
        std::atomic<bool> pendingFetchResult{false};
    };

    virtual void PlatformFetchConfigs() = 0;
    virtual void PlatformApplyPendingFetch() = 0;

    // Calls every consumer registered when the walk starts, in registration order, with the
    // remote text `remoteValue` gives for its key (none: not called). A consumer that throws is
    // logged and the walk goes on.
    void UpdateConsumers(const std::function<bool(const std::string& key, std::string& text)>& remoteValue);

    std::shared_ptr<FetchState> FetchFlag() const { return m_fetchState; }
    void ClearPendingFetch() { m_fetchState->pendingFetchResult.store(false, std::memory_order_release); }

    std::map<std::string, std::string> m_defaults;
    bool m_ready = false;

private:
    std::shared_ptr<std::vector<ConfigRecord>> m_registeredConfigs;
    std::shared_ptr<FetchState> m_fetchState;
    std::uint64_t m_nextId = 0;
    int m_walking = 0;
};

} // namespace LGF
