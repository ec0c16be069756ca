#pragma once

#include "core/time/ExponentialRetry.h"
#include "platform/engine/Clock.h"
#include "platform/events/Event.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpSettings.h"
#include "platform/routine/OwnerId.h"
#include "platform/routine/Routine.h"
#include "platform/time/DateTime.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "services/server/ServerUpdateTargets.h"
#include "services/server/SupportSources.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {
class Scheduler;
class Texture;
class Time;
} // namespace platform
class NetWebRequest;

// The game's client of its game server. In use: the support request (a full report submitted,
// then the support page opened with a light record in its address) and the privacy page.
// The fetch of news, gifts, commands and server time is complete but nothing in the game
// starts it yet.
class LarkspireCentralClient {
public:
    using OnCompleteFn = std::function<void(std::optional<std::string>)>;
    using SourcesFn = std::function<SupportSources()>;
    using TargetsFn = std::function<ServerUpdateTargets()>;

    class NewsUpdate;

    // Kinds of data a fetch asks for.
    struct DataTypes {
        static constexpr std::string_view NEWS = "news";
        static constexpr std::string_view EVENTS = "events";
        static constexpr std::string_view CONFIGS = "configs";
        static constexpr std::string_view GIFTS = "gifts";
        static constexpr std::string_view COMMANDS = "commands";
        static constexpr std::array<std::string_view, 5> ALL_DATA{NEWS, EVENTS, CONFIGS, GIFTS, COMMANDS};
        // Asks for the server's time alone.
        static constexpr std::span<const std::string_view> JUST_TIME{};
    };

    // Who is asking, as the server selects its answer.
    struct Selectors {
        static constexpr std::string_view UID = "uid";
        static constexpr std::string_view SKU = "sku";
        static constexpr std::string_view GEO = "geo";
        static constexpr std::string_view VERSION = "ver";
        static constexpr std::array<std::string_view, 4> ALL{UID, SKU, GEO, VERSION};
    };

    struct ServerCommand {
        std::string command;
        std::int64_t param = 0;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("command", &ServerCommand::command),
                              platform::Field("param", &ServerCommand::param));
        }
    };

    // Commands the server may send; none of them has an effect in this game.
    struct ServerCommandData {
        static constexpr const char* COMMAND_DONT_FETCH = "dontFetch";
        static constexpr const char* COMMAND_CANCEL_EVENTS = "cancelEvents";

        std::vector<ServerCommand> commands;

        static constexpr auto Fields() { return std::tuple(platform::Field("commands", &ServerCommandData::commands)); }
    };

    // Records the server's older answers used; kept for their shape, read and written by nothing.
    struct GameFetchResponse;
    struct GiftFetchResponse;
    struct GameFetch;
    struct UserInfo {
        std::string uid;

        static constexpr auto Fields() { return std::tuple(platform::Field("uid", &UserInfo::uid)); }
    };
    struct ServerRequest {
        std::string sku;
        std::string platform;
        std::string game;
        std::string uid;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("sku", &ServerRequest::sku), platform::Field("platform", &ServerRequest::platform),
                              platform::Field("game", &ServerRequest::game), platform::Field("uid", &ServerRequest::uid));
        }
    };

    static constexpr const char* HTTPHEADER_CONTENT_TYPE = "Content-Type";
    static constexpr const char* HTTPHEADER_CONTENT_TYPE_JSON = "application/json";
    static constexpr const char* RESPONSE_HEADER_DATE = "Date";
    static constexpr double REFRESH_INTERVAL_HOURS = 1.0;
    static constexpr const char* SUBMIT_PATH = "/Prod/submit/bopple";
    static constexpr const char* FETCH_PATH = "/Prod/fetch/bopple";
    static constexpr const char* DATA_TYPE_SUPPORT = "support";
    static constexpr float GIFT_CHECK_MIN_INTERVAL = 20.0f;
    static constexpr float FETCH_RETRY_BASE_SECONDS = 30.0f;
    static constexpr float FETCH_RETRY_MAX_SECONDS = 900.0f;
    static constexpr float FETCH_FIRST_DELAY_SECONDS = 0.1f;
    static constexpr float FETCH_OFFLINE_DELAY_SECONDS = 20.0f;
    // Quick triggers within this many seconds of the first count towards a gift check.
    static constexpr float GIFT_TRIGGER_WINDOW_SECONDS = 1.0f;
    static constexpr int GIFT_TRIGGERS_TO_CHECK = 3;
    static constexpr int MAX_GIFT_ITEMS_LISTED = 5;
    // The answer's wait, on the device's local clock; only a longer wait gives up.
    static constexpr double SUPPORT_WAIT_SECONDS = 3.0;

    // `scheduler` runs the support routine once a frame; `localClock` times its wait; `sources`
    // says where a report's facts are found when it is gathered.
    LarkspireCentralClient(platform::HttpSettings server, platform::Scheduler& scheduler,
                           const platform::Clock& localClock, SourcesFn sources);
    ~LarkspireCentralClient();
    LarkspireCentralClient(const LarkspireCentralClient&) = delete;
    LarkspireCentralClient& operator=(const LarkspireCentralClient&) = delete;

    // Where a server update's effects go (clock, inventory, save, dialogs), and the frame time
    // its retry and gift triggers read. Until connected, the fetch path changes nothing.
    void ConnectServerUpdates(const platform::Time& frameTime, TargetsFn targets);

    void Init(const std::string& uid);
    // Takes a fetch once it has finished.
    void Update();

    // `onComplete` runs exactly once, with the server's key for the report or with none.
    void PostSupportData(OnCompleteFn onComplete);
    // Opens `baseurl` with the light record (carrying `key` when there is one) in its address.
    void OpenSupportLink(const std::optional<std::string>& key, const std::string& baseurl) const;
    static void OpenPrivacyPolicyLink(const std::string& privacyUrl);

    // baseurl + "?user_info=" + the Base64 of the light record's compact JSON.
    std::string SupportLinkAddress(const std::optional<std::string>& key, const std::string& baseurl) const;
    // The server's key in a submit answer; none for an empty, unreadable or keyless answer.
    static std::optional<std::string> KeyFromAnswer(const std::string& body);

    // The fetch path.
    void RequestNetworkTimeUpdate();
    void RequestServerUpdate(std::span<const std::string_view> dataTypesToRequest);
    // Takes the finished fetch, if there is one.
    void OnServerUpdate();
    void ApplyServerUpdate(const std::string& update, bool freshFromServer);
    void TriggerGiftingUpdate();
    void RequestGiftingUpdate();
    void AwardGiftIfRequired();
    void AcknowledgeNews();
    std::optional<std::string> GetSticker() const;
    const std::shared_ptr<platform::Texture>& NewsImage() const { return m_newsImage; }

    const std::string& UserId() const { return m_userId; }
    const std::map<std::string, std::string>& RequestHeaders() const { return m_requestheaders; }
    bool IsFetching() const { return m_serverReq != nullptr; }
    bool IsServerUpdateForced() const { return m_forceServerUpdate; }
    const std::optional<CatalogItemDefinition>& PendingGift() const { return m_pendingGift; }
    const NewsUpdate* News() const { return m_newsUpdate.get(); }
    const std::optional<platform::DateTime>& LastGotData() const { return m_lastGotData; }
    const LGF::ExponentialRetry& FetchRetry() const { return m_fetchRetry; }

    platform::Event<> OnNewNews;

private:
    platform::Routine SequencePostSupportData(OnCompleteFn onComplete);
    double LocalSeconds() const;
    platform::OwnerId RoutineOwner() const;
    double GameSeconds() const;
    float RealSeconds() const;
    ServerUpdateTargets Targets() const;
    void ReceiveGift(const std::string& giftText);
    void ReceiveNews(const std::string& newsText);
    void ShowGift(const CatalogItemDefinition& gift, const ServerUpdateTargets& targets) const;

    std::string m_userId;
    std::map<std::string, std::string> m_requestheaders;
    std::unique_ptr<NetWebRequest> m_serverReq;
    LGF::ExponentialRetry m_fetchRetry;
    bool m_forceServerUpdate = false;
    std::int32_t m_giftingUpdateTriggers = 0;
    float m_giftingUpdateTriggerTime = 0.0f;
    // Unscaled real seconds of the last gift request; none before the first.
    std::optional<float> m_giftingLastRequestTime;
    std::optional<CatalogItemDefinition> m_pendingGift;
    std::unique_ptr<NewsUpdate> m_newsUpdate;
    std::shared_ptr<platform::Texture> m_newsImage;
    std::optional<platform::DateTime> m_lastGotData;
    const platform::Time* m_frameTime = nullptr;
    TargetsFn m_targets;
    platform::HttpClient m_http;
    platform::Scheduler& m_scheduler;
    const platform::Clock& m_localClock;
    SourcesFn m_sources;
};
