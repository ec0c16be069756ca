/*
 * Acts out an advert SDK on a clock that moves only in Update. A load takes a script, waits as a
 * scheduled step and then marks the advert loaded; a show checks that state and plays the script's
 * events. An interactive show is parked in m_shown until a resolution or ForgetShown clears it.
 * Advert events all pass through Raise, which numbers them and posts them to the dispatcher.
 */
#include "platform/services/ads/AdSdkSimulator.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

namespace {
const AdReward kReward{"reward", 1.0};

AdEvent Event(AdEventKind kind, std::shared_ptr<AdObject> sender, std::string message = {})
{
    AdEvent event;
    event.kind = kind;
    event.sender = std::move(sender);
    event.message = std::move(message);
    return event;
}

std::size_t Index(AdType type)
{
    // The value must stay below 3, the number of script queues and of per-type settings.
    return static_cast<std::size_t>(type);
}
} // namespace

// The parameter is moved from first, so the later initialisers read m_settings; it must stay
// declared ahead of m_random and m_dispatcher.
AdSdkSimulator::AdSdkSimulator(AdSimulatorSettings settings)
    : m_settings(std::move(settings)),
      m_random(m_settings.seed),
      m_dispatcher(std::make_unique<CallbackDispatcher>(m_settings.delivery))
{
}

AdSdkSimulator::~AdSdkSimulator()
{
    m_dispatcher.reset(); // join the worker before anything it might touch goes away
    // Adverts still held elsewhere would otherwise keep a pointer to this simulator; those already
    // gone fail the lock.
    for (const auto& weak : m_created)
        if (auto ad = weak.lock()) ad->Detach();
}

void AdSdkSimulator::Initialize(InitCallback onComplete)
{
    // Set at once, while the callback is only posted, so IsInitialized can be true before
    // onComplete has run.
    m_initialized = true;
    AdInitStatus status;
    status.adapters.push_back({m_settings.adapterClassName, true, "Simulated adapter ready"});
    if (onComplete) m_dispatcher->Post([onComplete = std::move(onComplete), status] { onComplete(status); });
}

std::shared_ptr<AdObject> AdSdkSimulator::CreateInterstitial(std::string unitId)
{
    auto ad = std::make_shared<AdObject>(this, AdType::Interstitial, std::move(unitId));
    Track(ad);
    return ad;
}

std::shared_ptr<AdObject> AdSdkSimulator::CreateRewarded(std::string unitId)
{
    auto ad = std::make_shared<AdObject>(this, AdType::Rewarded, std::move(unitId));
    Track(ad);
    return ad;
}

std::shared_ptr<BannerAd> AdSdkSimulator::CreateBanner(std::string unitId, AdSize size, BannerPosition position)
{
    auto ad = std::make_shared<BannerAd>(this, std::move(unitId), size, position);
    Track(ad);
    return ad;
}

void AdSdkSimulator::Track(const std::shared_ptr<AdObject>& ad)
{
    // Pruned on every creation, so the list does not grow with adverts that no longer exist.
    std::erase_if(m_created, [](const std::weak_ptr<AdObject>& weak) { return weak.expired(); });
    m_created.push_back(ad);
}

void AdSdkSimulator::ScriptNext(AdType type, AdScript script)
{
    m_scripts[Index(type)].push_back(std::move(script));
}

std::size_t AdSdkSimulator::ScriptsQueued(AdType type) const
{
    return m_scripts[Index(type)].size();
}

AdScript AdSdkSimulator::NextScript(AdType type)
{
    auto& queue = m_scripts[Index(type)];
    // A queued script uses no random draw, so scripted loads do not shift the fill results of
    // unscripted ones.
    if (!queue.empty()) {
        AdScript script = std::move(queue.front());
        queue.pop_front();
        return script;
    }
    const auto& typeSettings = m_settings.For(type);
    AdScript script;
    // Draw even at a fill rate of 1, so changing the rate never shifts later draws.
    const bool fills = m_random.Value() < typeSettings.fillRate || typeSettings.fillRate >= 1.0f;
    // At a fill rate of 0.25 a draw of 0.2 fills and one of 0.3 does not.
    script.load = fills ? AdLoadOutcome::Fill : AdLoadOutcome::NoFill;
    script.loadDelaySeconds = typeSettings.latencySeconds;
    // Copied at load time, so a change to the setting does not affect adverts already loading or
    // loaded.
    if (m_settings.paidPerImpression) script.paid.push_back(*m_settings.paidPerImpression);
    return script;
}

void AdSdkSimulator::StartLoad(AdObject& ad, const AdRequest& request)
{
    if (ad.IsDestroyed()) {
        Logger::Warning(fmt::format("Adverts simulator: load of a destroyed {} advert ignored", AdTypeName(ad.Type())));
        return;
    }
    auto self = ad.shared_from_this();
    // Tested before NextScript, so a load without a unit id leaves the script queue untouched. It
    // also fails at once, without the latency.
    if (ad.UnitId().empty()) {
        Logger::Error(fmt::format("Adverts simulator: {} load without an ad unit id", AdTypeName(ad.Type())));
        ad.WithState([&](AdObject::State& s) {
            s.loaded = false;
            s.request = request;
            s.response.reset();
            ++s.generation;
        });
        AdEvent event = Event(AdEventKind::FailedToLoad, self, "Invalid ad unit id.");
        Raise(self, std::move(event));
        return;
    }
    AdScript script = NextScript(ad.Type());
    // Loading again gives up an advert that was ready. The new generation is returned under the
    // same lock, so it belongs to exactly this request and script.
    const unsigned generation = ad.WithState([&](AdObject::State& s) {
        s.loaded = false;
        s.expired = false;
        s.request = request;
        s.response.reset();
        s.script = script;
        return ++s.generation;
    });
    if (script.load == AdLoadOutcome::Silent) return;
    // The step shares ownership, so the advert lives until it has run. Even a delay of 0 waits for
    // an Update, as steps run nowhere else.
    Schedule(script.loadDelaySeconds, [this, self, generation] { FinishLoad(self, generation); });
}

void AdSdkSimulator::FinishLoad(const std::shared_ptr<AdObject>& ad, unsigned generation)
{
    // Loading twice in a row leaves a step for generation 1 while the state is at 2; that step
    // stops here and only the second load answers. The script is copied out so that no lock is
    // held while raising.
    std::optional<AdScript> script = ad->WithState([&](const AdObject::State& s) -> std::optional<AdScript> {
        if (s.destroyed || s.generation != generation) return std::nullopt;
        return s.script;
    });
    if (!script) return; // destroyed or loaded again since
    auto sender = SenderFor(ad, script->sender);
    if (script->load == AdLoadOutcome::NoFill) {
        Raise(ad, Event(AdEventKind::FailedToLoad, sender, "No fill."));
        return;
    }
    const std::string adapter = script->adapterClassName.empty() ? m_settings.adapterClassName : script->adapterClassName;
    const std::string responseId = fmt::format("sim-{}", ++m_responseCount);
    // Set before Loaded is raised, so a listener querying from the delivery thread finds the
    // response in place.
    ad->WithState([&](AdObject::State& s) {
        s.loaded = true;
        s.response = AdResponseInfo{responseId, adapter};
    });
    Raise(ad, sender, AdEventKind::Loaded);
    if (script->load == AdLoadOutcome::Expire) {
        // Life counts from the clock at the fill, not from the load: if an Update reaching 3 s
        // finishes the load, 10 s of life end at 13 s.
        Schedule(script->expireAfterSeconds, [ad, generation] {
            ad->WithState([&](AdObject::State& s) {
                // An advert shown in the meantime is no longer loaded and must not be marked
                // expired. Expiry raises no event; it surfaces at the next show.
                if (s.generation != generation || !s.loaded) return;
                s.loaded = false;
                s.expired = true;
            });
        });
    }
}

void AdSdkSimulator::StartShow(AdObject& ad)
{
    if (ad.IsDestroyed()) {
        Logger::Warning(fmt::format("Adverts simulator: show of a destroyed {} advert ignored", AdTypeName(ad.Type())));
        return;
    }
    // Banners skip the loaded check and m_shown, so they neither wait for a load nor block a
    // full-screen advert.
    if (ad.Type() == AdType::Banner) {
        ShowBanner(static_cast<BannerAd&>(ad));
        return;
    }
    auto self = ad.shared_from_this();
    struct Snapshot {
        bool loaded;
        bool expired;
        AdScript script;
    };
    // Read under one lock, so the flags and the script belong to the same load.
    const Snapshot snapshot = ad.WithState([](const AdObject::State& s) { return Snapshot{s.loaded, s.expired, s.script}; });
    auto failToShow = [&](std::string message) {
        Raise(self, Event(AdEventKind::FailedToShow, SenderFor(self, snapshot.script.sender), std::move(message)));
    };
    if (!snapshot.loaded) {
        failToShow(snapshot.expired ? "The ad has expired." : "The ad is not ready.");
        return;
    }
    // Only interactive shows set m_shown, so a NeverClose advert does not block others. The
    // refused advert stays loaded and can be shown later.
    if (m_shown) {
        failToShow("Another ad is already showing.");
        return;
    }
    // Cleared before playing, so a second show without a new load fails with "The ad is not
    // ready."
    ad.WithState([](AdObject::State& s) { s.loaded = false; }); // an advert shows once
    PlayShow(self, snapshot.script);
}

void AdSdkSimulator::ShowBanner(BannerAd& banner)
{
    banner.m_visible = true; // content appears once a load has filled, as with the SDK's view
}

void AdSdkSimulator::PlayShow(const std::shared_ptr<AdObject>& ad, const AdScript& script)
{
    // Fetched once for the whole show: in Stale mode each SenderFor call makes a new object, and
    // the events would disagree about their sender.
    auto sender = SenderFor(ad, script.sender);
    const bool rewarded = ad->Type() == AdType::Rewarded;
    auto open = [&] {
        Raise(ad, sender, AdEventKind::Opened);
        for (const auto& value : script.paid) {
            AdEvent paid = Event(AdEventKind::Paid, sender);
            paid.value = value;
            Raise(ad, std::move(paid));
        }
    };
    auto reward = [&] {
        if (!rewarded) return;
        AdEvent earned = Event(AdEventKind::RewardEarned, sender);
        earned.reward = kReward;
        Raise(ad, std::move(earned));
    };
    auto close = [&] { Raise(ad, sender, AdEventKind::Closed); };

    // All outcomes but Interactive raise their events within this call, with no simulator time
    // between them, so the overlay never sees those adverts.
    switch (script.show) {
    case AdShowOutcome::Interactive:
        open();
        // Holds shared ownership, so the advert stays up even if the game drops its own pointer.
        m_shown = Shown{ad, sender, 0.0};
        return;
    case AdShowOutcome::Earn:
        open();
        reward();
        close();
        return;
    case AdShowOutcome::CloseWithoutReward:
        open();
        close();
        return;
    case AdShowOutcome::RewardAfterClose:
        open();
        close();
        reward();
        return;
    case AdShowOutcome::ClickThenClose:
        open();
        Raise(ad, sender, AdEventKind::Clicked);
        close();
        return;
    case AdShowOutcome::FailToShow:
        Raise(ad, Event(AdEventKind::FailedToShow, sender, "The ad failed to show."));
        return;
    case AdShowOutcome::NeverOpen:
        return;
    case AdShowOutcome::NeverClose:
        open();
        return;
    }
}

std::optional<ShownAdInfo> AdSdkSimulator::ShownAd() const
{
    if (!m_shown) return std::nullopt;
    return ShownAdInfo{m_shown->ad->Type(), m_shown->ad->UnitId(), m_shown->seconds, m_settings.autoResolveSeconds};
}

bool AdSdkSimulator::ResolveShownAd(AdResolution resolution)
{
    if (!m_shown) return false;
    Shown shown = std::move(*m_shown);
    // Moving the value out leaves the optional engaged; the reset is what makes ShownAd report
    // none. The local copy keeps the advert and sender alive for the closing events.
    m_shown.reset();
    EndShown(std::move(shown), resolution);
    return true;
}

void AdSdkSimulator::EndShown(Shown shown, AdResolution resolution)
{
    switch (resolution) {
    case AdResolution::Complete:
        // The reward goes out before Closed, in the same order as the scripted Earn outcome.
        if (shown.ad->Type() == AdType::Rewarded) {
            AdEvent earned = Event(AdEventKind::RewardEarned, shown.sender);
            earned.reward = kReward;
            Raise(shown.ad, std::move(earned));
        }
        Raise(shown.ad, shown.sender, AdEventKind::Closed);
        return;
    case AdResolution::CloseWithoutReward:
        Raise(shown.ad, shown.sender, AdEventKind::Closed);
        return;
    case AdResolution::FailToShow:
        // A broken creative can fail after it opened; consumers see FailedToShow, no close.
        Raise(shown.ad, Event(AdEventKind::FailedToShow, shown.sender, "The ad failed to show."));
        return;
    }
}

void AdSdkSimulator::ForgetShown(const AdObject& ad)
{
    // Raises no Closed event, and leaves m_shown alone when a different advert is up.
    if (m_shown && m_shown->ad.get() == &ad) m_shown.reset();
}

void AdSdkSimulator::Update(double unscaledDelta)
{
    // A negative delta counts as zero, so the clock never runs backwards.
    const double delta = std::max(unscaledDelta, 0.0);
    m_now += delta;
    RunDueSteps();
    if (!m_shown) return;
    m_shown->seconds += delta;
    const double limit = m_settings.autoResolveSeconds;
    // With a limit of 5 and updates of 0.5 s, the tenth update after the show completes the
    // advert; a limit of 0 or less never does.
    if (limit > 0.0 && m_shown->seconds >= limit) {
        Logger::Info(fmt::format("Adverts simulator: shown {} advert completes by itself after {} s",
                                 AdTypeName(m_shown->ad->Type()), limit));
        ResolveShownAd(AdResolution::Complete);
    }
}

void AdSdkSimulator::Schedule(double delay, std::function<void()> action)
{
    // The running number orders steps that fall due at the same time, so they run as scheduled.
    m_steps.push_back({m_now + std::max(delay, 0.0), m_stepOrder++, std::move(action)});
}

void AdSdkSimulator::RunDueSteps()
{
    // The earliest step is searched for anew each round because an action may schedule more. One
    // already due runs in the same call, such as an expiry after 0 s.
    for (;;) {
        auto next = std::min_element(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_steps.end() || next->due > m_now) return;
        // Taken out and erased before it runs: the action may add to m_steps, which can move the
        // elements and invalidate next.
        auto action = std::move(next->action);
        m_steps.erase(next);
        action();
    }
}

std::shared_ptr<AdObject> AdSdkSimulator::SenderFor(const std::shared_ptr<AdObject>& ad, AdSenderMode mode)
{
    switch (mode) {
    case AdSenderMode::Self: return ad;
    case AdSenderMode::Missing: return nullptr;
    // Has no owner and is not tracked; it matches in type and unit but is a different object when
    // pointers are compared.
    case AdSenderMode::Stale: return std::make_shared<AdObject>(nullptr, ad->Type(), ad->UnitId());
    }
    return ad;
}

void AdSdkSimulator::Raise(const std::shared_ptr<AdObject>& target, const std::shared_ptr<AdObject>& sender, AdEventKind kind)
{
    Raise(target, Event(kind, sender));
}

void AdSdkSimulator::Raise(const std::shared_ptr<AdObject>& target, AdEvent event)
{
    // Numbered when raised, so serials follow the order of raising, whatever the delivery mode.
    event.serial = ++m_serial;
    // The posted call shares ownership of the target, which receives the event even when the
    // sender is stale or missing.
    m_dispatcher->Post([target, event = std::move(event)] { target->Deliver(event); });
}

} // namespace platform
