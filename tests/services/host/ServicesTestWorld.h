#pragma once

#include "../support/SmallRecord.h"

#include "core/host/ServiceStandIns.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/routine/Routine.h"
#include "services/consent/ConsentManager.h"
#include "services/host/ServicesHost.h"
#include "support/TestPaths.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services_tests {

// What the test host saw; one per test.
struct ServicesScript {
    std::vector<std::string> journal;
    int loadFrames = 1;              // frames the game's load steps take
    std::function<void()> onLoadFrame; // runs on each of them
    std::int32_t countAtLoadComplete = 0;
    bool withUserData = true;
};

// A game host over the services host, with one tuning record registered at pre-initialisation.
class TestServicesHost : public LGF::ServicesHost {
public:
    static ServicesScript* s_script;
    SmallRecord tuning;

    using ServicesHost::Cloud;

protected:
    void OnGamePreInit() override;
    void OnGameLoadBegin() override {}
    void OnGameLoadComplete() override;
    platform::Routine CoLoadGame() override;
    std::optional<LGF::AnalyticsProviderBase::UserData> AnalyticsGetUserData() override;
};

// An engine with the framework installed as the app does it, booting TestServicesHost over its
// own assets and data folder.
class ServicesTestWorld {
public:
    // An adult outside the GDPR who allowed tracking and targeted adverts.
    static constexpr const char* ADULT_CONSENT = R"({"age":30,"tracking":1,"targettedAds":1,"specialRegions":1})";

    // `storedConsent`: the "consent" record found at start; empty for none.
    // `stored`: further records found at start, key and text.
    explicit ServicesTestWorld(const std::string& storedConsent = ADULT_CONSENT,
                               const std::vector<std::pair<std::string, std::string>>& stored = {});
    ~ServicesTestWorld();

    void WriteRemoteValues(const std::string& json);
    void WriteSettings(const std::string& name, const std::string& json);
    bool Boot();
    void Frames(int count);
    bool RunUntil(const std::function<bool()>& done, int limit = 600);

    platform::Engine& Engine() { return *m_engine; }
    LGF::ServiceStandIns& StandIns() { return *m_engine->FindSystem<LGF::ServiceStandIns>(); }
    TestServicesHost* Host() const { return dynamic_cast<TestServicesHost*>(LGF::GameLGF::InstanceLGF()); }
    ServicesScript& Script() { return m_script; }
    const std::filesystem::path& DataFolder() const { return m_data.Path(); }

    platform::SettingsStore& Store() { return *m_store; }
    // What the device answers when asked whether it is online.
    bool reachable = true;
    // The engine's clock: 2024-05-10 10:00 UTC at the start, local time one hour ahead.
    platform::ManualClock& Clock() { return *m_clock; }

private:
    void WriteTemplate(const std::string& name, const std::string& json);

    platform::SettingsStore* m_store = nullptr;
    platform::ManualClock* m_clock = nullptr;

    testing_support::TempDir m_assets;
    testing_support::TempDir m_data;
    ServicesScript m_script;
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace services_tests
