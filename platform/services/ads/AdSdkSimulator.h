#pragma once

#include "platform/random/RandomGenerator.h"
#include "platform/services/CallbackDispatcher.h"
#include "platform/services/ads/AdObject.h"
#include "platform/services/ads/AdOverlayKeys.h"
#include "platform/services/ads/AdScript.h"
#include "platform/services/ads/AdSimulatorSettings.h"
#include "platform/services/ads/BannerAd.h"
#include "platform/services/ads/MediationConsent.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AdapterStatus {
    std::string className;
    bool ready = false;
    std::string description;
};

struct AdInitStatus {
    std::vector<AdapterStatus> adapters;
};

// The advert on screen, for the desktop overlay to draw and resolve.
struct ShownAdInfo {
    AdType type = AdType::Interstitial;
    std::string unitId;
    double secondsShown = 0.0;
    double autoResolveSeconds = 0.0; // 0 = never by itself
};

// A local stand-in for a mobile advertising SDK with mediation. All calls are made on the
// main thread. Time inside the simulator (load latency, expiry, the shown advert's
// auto-resolve) moves only through Update(unscaledDelta), which the frame calls. Callbacks
// are delivered on the simulator's own worker thread, or queued until PumpEvents() when the
// settings ask for pumped delivery.
//
// Each load takes the next script queued for its type (ScriptNext), or, with none queued,
// fills by the type's fill rate after its latency and shows interactively.
class AdSdkSimulator {
public:
    using InitCallback = std::function<void(const AdInitStatus&)>;

    explicit AdSdkSimulator(AdSimulatorSettings settings = {});
    ~AdSdkSimulator();
    AdSdkSimulator(const AdSdkSimulator&) = delete;
    AdSdkSimulator& operator=(const AdSdkSimulator&) = delete;

    void Initialize(InitCallback onComplete);
    bool IsInitialized() const { return m_initialized; }
    void SetApplicationMuted(bool muted) { m_muted = muted; }
    bool ApplicationMuted() const { return m_muted; }
    MediationConsent& Mediation() { return m_mediation; }

    std::shared_ptr<AdObject> CreateInterstitial(std::string unitId);
    std::shared_ptr<AdObject> CreateRewarded(std::string unitId);
    std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size, BannerPosition position);

    void ScriptNext(AdType type, AdScript script);
    std::size_t ScriptsQueued(AdType type) const;
    AdSimulatorSettings& Settings() { return m_settings; }

    void Update(double unscaledDelta);
    double Now() const { return m_now; }

    std::optional<ShownAdInfo> ShownAd() const;
    // Ends the shown advert as the overlay's key says; false when none is shown.
    bool ResolveShownAd(AdResolution resolution);

    std::size_t PumpEvents() { return m_dispatcher->Pump(); }
    void WaitForEvents() { m_dispatcher->WaitIdle(); }

private:
    friend class AdObject;

    struct Step {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    struct Shown {
        std::shared_ptr<AdObject> ad;
        std::shared_ptr<AdObject> sender;
        double seconds = 0.0;
    };

    void StartLoad(AdObject& ad, const AdRequest& request);
    void StartShow(AdObject& ad);
    void ForgetShown(const AdObject& ad);

    AdScript NextScript(AdType type);
    void FinishLoad(const std::shared_ptr<AdObject>& ad, unsigned generation);
    void ShowBanner(BannerAd& banner);
    void PlayShow(const std::shared_ptr<AdObject>& ad, const AdScript& script);
    void EndShown(Shown shown, AdResolution resolution);
    std::shared_ptr<AdObject> SenderFor(const std::shared_ptr<AdObject>& ad, AdSenderMode mode);
    void Schedule(double delay, std::function<void()> action);
    void RunDueSteps();
    void Raise(const std::shared_ptr<AdObject>& target, AdEvent event);
    void Raise(const std::shared_ptr<AdObject>& target, const std::shared_ptr<AdObject>& sender, AdEventKind kind);
    void Track(const std::shared_ptr<AdObject>& ad);

    AdSimulatorSettings m_settings;
    MediationConsent m_mediation;
    RandomGenerator m_random;
    bool m_initialized = false;
    bool m_muted = false;
    double m_now = 0.0;
    std::uint64_t m_stepOrder = 0;
    std::uint64_t m_responseCount = 0;
    std::atomic<std::uint64_t> m_serial{0};
    std::vector<Step> m_steps;
    std::array<std::deque<AdScript>, 3> m_scripts;
    std::optional<Shown> m_shown;
    std::vector<std::weak_ptr<AdObject>> m_created;
    // Last member: its worker is joined first on destruction.
    std::unique_ptr<CallbackDispatcher> m_dispatcher;
};

} // namespace platform
