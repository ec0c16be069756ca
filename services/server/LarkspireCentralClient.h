#pragma once

#include "platform/engine/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpSettings.h"
#include "platform/routine/OwnerId.h"
#include "platform/routine/Routine.h"
#include "services/server/SupportSources.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Scheduler;
}

// The game's client of its game server. In use: the support request (a full report submitted,
// then the support page opened with a light record in its address) and the privacy page.
class LarkspireCentralClient {
public:
    using OnCompleteFn = std::function<void(std::optional<std::string>)>;
    using SourcesFn = std::function<SupportSources()>;

    static constexpr const char* HTTPHEADER_CONTENT_TYPE = "Content-Type";
    static constexpr const char* HTTPHEADER_CONTENT_TYPE_JSON = "application/json";
    static constexpr const char* RESPONSE_HEADER_DATE = "Date";
    static constexpr double REFRESH_INTERVAL_HOURS = 1.0;
    static constexpr const char* SUBMIT_PATH = "/Prod/submit/bopple";
    static constexpr const char* FETCH_PATH = "/Prod/fetch/bopple";
    static constexpr const char* DATA_TYPE_SUPPORT = "support";
    // The answer's wait, on the device's local clock; only a longer wait gives up.
    static constexpr double SUPPORT_WAIT_SECONDS = 3.0;

    // `scheduler` runs the support routine once a frame; `localClock` times its wait; `sources`
    // says where a report's facts are found when it is gathered.
    LarkspireCentralClient(platform::HttpSettings server, platform::Scheduler& scheduler,
                           const platform::Clock& localClock, SourcesFn sources);
    ~LarkspireCentralClient();
    LarkspireCentralClient(const LarkspireCentralClient&) = delete;
    LarkspireCentralClient& operator=(const LarkspireCentralClient&) = delete;

    void Init(const std::string& uid);
    void Update() {}

    // `onComplete` runs exactly once, with the server's key for the report or with none.
    void PostSupportData(OnCompleteFn onComplete);
    // Opens `baseurl` with the light record (carrying `key` when there is one) in its address.
    void OpenSupportLink(const std::optional<std::string>& key, const std::string& baseurl) const;
    static void OpenPrivacyPolicyLink(const std::string& privacyUrl);

    // baseurl + "?user_info=" + the Base64 of the light record's compact JSON.
    std::string SupportLinkAddress(const std::optional<std::string>& key, const std::string& baseurl) const;
    // The server's key in a submit answer; none for an empty, unreadable or keyless answer.
    static std::optional<std::string> KeyFromAnswer(const std::string& body);

    const std::string& UserId() const { return m_userId; }
    const std::map<std::string, std::string>& RequestHeaders() const { return m_requestheaders; }

private:
    platform::Routine SequencePostSupportData(OnCompleteFn onComplete);
    double LocalSeconds() const;
    platform::OwnerId RoutineOwner() const;

    std::string m_userId;
    std::map<std::string, std::string> m_requestheaders;
    platform::HttpClient m_http;
    platform::Scheduler& m_scheduler;
    const platform::Clock& m_localClock;
    SourcesFn m_sources;
};
