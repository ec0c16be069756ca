/*
 * Runs two separate exchanges with the game server. For support, a scheduler routine submits a
 * gathered report and passes the returned key to a callback, and that key can then go into the
 * support page's address. For updates, m_serverReq holds at most one fetch: RequestServerUpdate
 * sends it, Update polls it, OnServerUpdate takes it and ApplyServerUpdate spreads the answer to
 * the clock, the pending gift and the news. Init supplies the user id that both exchanges send,
 * and ConnectServerUpdates must come first for a fetch to reach the clock, inventory, save or
 * dialogs.
 */
#include "services/server/LarkspireCentralClient.h"

#include "core/localisation/Localisation.h"
#include "core/save/GameSave.h"
#include "core/time/NtpClientFetch.h"
#include "core/time/TimeManager.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "core/toolkit/ExtensionsTime.h"
#include "gameplay/root/SaveDefines.h"
#include "gameplay/root/TermDefines.h"
#include "platform/data/JsonRecord.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/routine/Scheduler.h"
#include "progress/inventory/InventoryBase.h"
#include "progress/inventory/InventoryItemExtensions.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "services/analytics/ICrashReporting.h"
#include "services/rating/NativeUtils.h"
#include "services/server/NetWebRequest.h"
#include "services/server/NewsUpdate.h"
#include "services/server/RequestFetch.h"
#include "services/server/RequestSubmit.h"
#include "services/server/ResponseFetch.h"
#include "services/server/ResponseSubmit.h"
#include "services/server/SupportData.h"
#include "services/server/SupportLogging.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>

namespace {

constexpr const char* GIFT_CURRENCY = "SO";
constexpr const char* GIFT_CURRENCY_SPRITE = "<sprite=0>";
// Server times beyond year 9999 (or before year 1) are not times at all.
constexpr std::int64_t MAX_SERVER_MILLIS = 253'402'300'799'999;
constexpr std::int64_t MIN_SERVER_MILLIS = -62'135'596'800'000;
// An unreadable answer is quoted in the crash log up to this length.
constexpr std::size_t MAX_QUOTED_ANSWER = 512;

// Fetch-path lines go to the support report's log and to the console.
void Note(const std::string& line)
{
    SupportData::Logging().Log(line);
    platform::Logger::Info(line);
}

// Used for log lines only: news and gifts give "news,gifts", and the empty JUST_TIME list gives an
// empty text.
std::string Joined(std::span<const std::string_view> parts)
{
    std::string joined;
    for (const std::string_view part : parts) {
        if (!joined.empty()) joined += ',';
        joined += part;
    }
    return joined;
}

} // namespace

// The scheduler and the local clock are kept by reference and must outlive the client; the
// destructor still calls the scheduler. The retry's clock goes through this, so the client has to
// stay at one address.
LarkspireCentralClient::LarkspireCentralClient(platform::HttpSettings server, platform::Scheduler& scheduler,
                                               const platform::Clock& localClock, SourcesFn sources)
    : m_fetchRetry(FETCH_RETRY_BASE_SECONDS, FETCH_RETRY_MAX_SECONDS, [this] { return GameSeconds(); })
    , m_http(std::move(server))
    , m_scheduler(scheduler)
    , m_localClock(localClock)
    , m_sources(std::move(sources))
{
    OnNewNews.Subscribe([] {});
}

// A support routine still waiting when the client goes is stopped, so it never outlives it.
// A fetch still running is dropped; the transfer ends with the HTTP client.
LarkspireCentralClient::~LarkspireCentralClient() { m_scheduler.StopAllOwnedBy(RoutineOwner()); }

// The object's own address serves as the id, which is unique among living clients. Starting a
// routine and stopping it at teardown must use the same id, or a routine could resume on a
// destroyed client.
platform::OwnerId LarkspireCentralClient::RoutineOwner() const { return reinterpret_cast<platform::OwnerId>(this); }

void LarkspireCentralClient::ConnectServerUpdates(const platform::Time& frameTime, TargetsFn targets)
{
    m_frameTime = &frameTime;
    m_targets = std::move(targets);
}

void LarkspireCentralClient::Init(const std::string& uid)
{
    m_userId = uid;
    m_forceServerUpdate = false;
    // Dropping the request abandons a fetch still under way, so an answer asked for under the
    // previous user id is never applied.
    m_serverReq.reset();
    m_newsUpdate.reset();
    m_requestheaders[HTTPHEADER_CONTENT_TYPE] = HTTPHEADER_CONTENT_TYPE_JSON;
    m_fetchRetry.SetDelaySecs(FETCH_FIRST_DELAY_SECONDS);
}

void LarkspireCentralClient::Update()
{
    // Nothing else in the client polls the fetch, so without regular calls a finished answer stays
    // untaken and IsFetching stays true.
    if (m_serverReq && m_serverReq->IsComplete()) OnServerUpdate();
}

// Reads 0 until ConnectServerUpdates has supplied the frame time, as does RealSeconds.
double LarkspireCentralClient::GameSeconds() const { return m_frameTime ? m_frameTime->SinceStart() : 0.0; }

float LarkspireCentralClient::RealSeconds() const
{
    return m_frameTime ? static_cast<float>(m_frameTime->UnscaledSinceStart()) : 0.0f;
}

// Asked anew at each use, so targets that appear later are picked up. Each target may be absent,
// which is why callers test every one before using it.
ServerUpdateTargets LarkspireCentralClient::Targets() const { return m_targets ? m_targets() : ServerUpdateTargets{}; }

double LarkspireCentralClient::LocalSeconds() const
{
    return std::chrono::duration<double>(m_localClock.LocalNow().time_since_epoch()).count();
}

void LarkspireCentralClient::PostSupportData(OnCompleteFn onComplete)
{
    m_scheduler.Start(SequencePostSupportData(std::move(onComplete)), RoutineOwner());
}

// Takes the callback by value, so it lives in the routine's own frame across the waits. The report
// is turned into JSON text first, and that text becomes the data of the submit record.
platform::Routine LarkspireCentralClient::SequencePostSupportData(OnCompleteFn onComplete)
{
    // The caller's waiting overlay stays up until its completion runs, so every path below
    // ends in exactly one call. Stopped at teardown, the routine calls nothing.
    std::optional<NetWebRequest> request;
    double start = 0.0;
    try {
        SupportData report;
        report.Gather(m_sources ? m_sources() : SupportSources{});
        const LarkGameServerIO::RequestSubmit submit{m_userId, DATA_TYPE_SUPPORT, platform::JsonRecord::Write(report)};
        request.emplace(m_http);
        request->SendWebRequest(m_http.Address(SUBMIT_PATH), submit);
        // The wait is counted from after the send, so the time spent gathering the report does not
        // use it up.
        start = LocalSeconds();
    } catch (const std::exception& error) {
        platform::Logger::Error(std::string("Support: the report could not be sent: ") + error.what());
        onComplete(std::nullopt);
        co_return;
    }
    while (!request->IsComplete()) {
        // Completion is tested before the time limit. If one frame comes at 2.9 seconds and the
        // next at 3.1 with the answer in, the loop ends and the answer is used; without it, the
        // wait gives up. Returning destroys the local request.
        if (LocalSeconds() - start > SUPPORT_WAIT_SECONDS) {
            onComplete(std::nullopt);
            co_return;
        }
        co_await platform::NextFrame{};
    }
    const std::optional<std::string> body = request->GetData();
    onComplete(body ? KeyFromAnswer(*body) : std::nullopt);
}

std::optional<std::string> LarkspireCentralClient::KeyFromAnswer(const std::string& body)
{
    // Only a record whose key is text counts; anything else is logged and gives none.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    // Parsing was asked not to throw, so broken text yields a discarded value that is no object
    // and ends here too. For example, {"key":"A1"} gives A1, while [1], {"key":7} and {"key":""}
    // all give none.
    if (!answer.is_object()) {
        platform::Logger::Warning("Support: the server's answer is not a record");
        return std::nullopt;
    }
    const auto key = answer.find("key");
    if (key == answer.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) {
        platform::Logger::Warning("Support: the server's answer carries no key");
        return std::nullopt;
    }
    return key->get<std::string>();
}

std::string LarkspireCentralClient::SupportLinkAddress(const std::optional<std::string>& key,
                                                       const std::string& baseurl) const
{
    SupportDataLight light;
    light.Gather(m_sources ? m_sources() : SupportSources{});
    // Without a key the light record still goes out, with an empty extraDataKey, so the support
    // page opens even when the report could not be submitted.
    light.extraDataKey = key.value_or("");
    // The support page reads its raw query, so the Base64 stays unescaped: a form decoder
    // would turn its "+" into a space, and the page relies on the text as written.
    return baseurl + "?user_info=" + LGF::ExtensionsStringBuilder::ToBase64(platform::JsonRecord::Write(light));
}

void LarkspireCentralClient::OpenSupportLink(const std::optional<std::string>& key, const std::string& baseurl) const
{
    const std::string address = SupportLinkAddress(key, baseurl);
    LGF::NativeUtils::OpenUrl(address, address);
}

void LarkspireCentralClient::OpenPrivacyPolicyLink(const std::string& privacyUrl)
{
    LGF::NativeUtils::OpenUrl(privacyUrl, privacyUrl);
}

// The fetch path.

void LarkspireCentralClient::RequestNetworkTimeUpdate()
{
    // Sending now would replace m_serverReq and lose the fetch under way. RequestServerUpdate
    // makes neither of these checks, so a direct caller has to consult IsFetching and the retry
    // itself.
    if (m_serverReq || !m_fetchRetry.CanRetry()) {
        Note("RequestNetworkTimeUpdate Ignored, already request or retry limit " + std::to_string(m_fetchRetry.NumAttempts()));
        return;
    }
    Note("RequestNetworkTimeUpdate");
    RequestServerUpdate(DataTypes::JUST_TIME);
}

void LarkspireCentralClient::RequestServerUpdate(std::span<const std::string_view> dataTypesToRequest)
{
    Note("RequestServerUpdate " + Joined(dataTypesToRequest));
    // This fetch answers whatever raised the flag, so the flag is lowered before sending; a
    // request raised later then counts as a new one.
    m_forceServerUpdate = false;
    LarkGameServerIO::RequestFetch fetch;
    fetch.dataTypes.assign(dataTypesToRequest.begin(), dataTypesToRequest.end());
    fetch.AddSelector(Selectors::SKU, SupportDataLight::SKU)
        .AddSelector(Selectors::UID, m_userId)
        .AddSelector(Selectors::VERSION, std::to_string(Targets().versionNumber));
    // The attempt is recorded before the send, so it counts whatever the outcome.
    m_fetchRetry.DoAttempt();
    m_serverReq = std::make_unique<NetWebRequest>(m_http);
    m_serverReq->SendWebRequest(m_http.Address(FETCH_PATH), fetch);
    Note("RequestServerUpdate: Sending Request");
}

void LarkspireCentralClient::OnServerUpdate()
{
    if (!m_serverReq || !m_serverReq->IsComplete()) return;
    // Taking the request out first leaves m_serverReq empty while the answer is applied. A handler
    // of OnNewNews can then start another fetch without it being cleared when this one ends.
    const std::unique_ptr<NetWebRequest> request = std::move(m_serverReq);
    if (const std::optional<std::string> data = request->GetData()) {
        Note("RequestServerUpdate: Got Update ");
        ApplyServerUpdate(*data, true);
        // Any body that arrived counts as a success for the retry, whether or not
        // ApplyServerUpdate could read it.
        m_fetchRetry.Success();
        m_lastGotData = LGF::NtpClientFetch::FromTimePoint(m_localClock.LocalNow(), platform::DateTimeKind::Local);
        return;
    }
    const NetWebRequest::ResultType result = request->Result();
    const std::string error = result.error.value_or("");
    Note("Error Getting ServerUpdate: " + error);
    const ServerUpdateTargets targets = Targets();
    // Even a failed answer may carry a date, and that is enough to set the clock. Only without one
    // is the separate network time fetch tried again.
    if (const std::optional<platform::DateTime> date = request->GetResponseDate()) {
        Note("RequestServerUpdate: Used Response Date");
        if (targets.time) targets.time->SyncServerTime(*date);
    } else if (targets.time) {
        targets.time->RetryFetchNetworkTime();
    }
    if (targets.analytics) targets.analytics->ReportFailedFetch();
    if (targets.crashLog) targets.crashLog->ReportLog("LarkspireCentral FetchError " + error);
    // A device that is probably offline gets a 20 second delay, shorter than the 30 second base
    // the retry was built with.
    if (result.specialErrorCode == NetWebRequest::ResultType::SpecialErrorCode::PROBABLY_OFFLINE)
        m_fetchRetry.SetDelaySecs(FETCH_OFFLINE_DELAY_SECONDS);
}

// Pass freshFromServer as false for an answer that was not just received: its time would be out of
// date, so the clock is left alone while gifts and news are still taken.
void LarkspireCentralClient::ApplyServerUpdate(const std::string& update, bool freshFromServer)
{
    // Read all or nothing: a field of the wrong type leaves the whole answer unread.
    const std::optional<LarkGameServerIO::ResponseFetch> response = platform::JsonRecord::Read<LarkGameServerIO::ResponseFetch>(update);
    const ServerUpdateTargets targets = Targets();
    if (!response) {
        if (targets.crashLog) targets.crashLog->ReportLog("LarkspireCentral Error Deserializing " + update.substr(0, MAX_QUOTED_ANSWER));
        Note("RequestServerUpdate: Error Deserializing");
        return;
    }
    // A server time of 0 is taken as no time given and skipped without a warning.
    if (freshFromServer && response->serverTime != 0) {
        // The clock applies its own limits to how far a server may move it.
        if (response->serverTime < MIN_SERVER_MILLIS || response->serverTime > MAX_SERVER_MILLIS)
            platform::Logger::Warning("LarkspireCentral: the server's time " + std::to_string(response->serverTime) + " is not a time, ignored");
        else if (targets.time)
            targets.time->SyncServerTime(LGF::ExtensionsTime::JsMillisecondsToDateTime(response->serverTime));
    }
    if (const std::optional<std::string> commands = response->GetData(DataTypes::COMMANDS)) {
        // No command has an effect here; an unreadable list is ignored alike.
        const auto read = platform::JsonRecord::Read<ServerCommandData>(*commands);
        platform::Logger::Info("LarkspireCentral: " + std::to_string(read ? read->commands.size() : 0) + " server commands, none acted on");
    }
    // Each part is judged on its own, so a refused gift does not keep the news from being read.
    if (const std::optional<std::string> gifts = response->GetData(DataTypes::GIFTS)) ReceiveGift(*gifts);
    if (const std::optional<std::string> news = response->GetData(DataTypes::NEWS)) ReceiveNews(*news);
}

// Only stores the gift; AwardGiftIfRequired hands it out. A refused gift leaves an earlier waiting
// one in place, while an accepted gift replaces it.
void LarkspireCentralClient::ReceiveGift(const std::string& giftText)
{
    if (giftText.empty()) return;
    std::optional<CatalogItemDefinition> gift = CatalogItemDefinition::FromJson(giftText);
    if (!gift) {
        platform::Logger::Warning("LarkspireCentral: the gift is unreadable, ignored");
        return;
    }
    if (!gift->IsValidBundle()) {
        platform::Logger::Warning("LarkspireCentral: the gift " + gift->Id + " holds nothing, ignored");
        return;
    }
    // A gift only gives: one that would take coins away is refused whole.
    for (const CurrencyAmount& amount : gift->CatalogItemBundleInfo.BundledCurrencyAmounts) {
        if (amount.amount < 0) {
            platform::Logger::Warning("LarkspireCentral: the gift " + gift->Id + " takes " + amount.code + " away, refused");
            return;
        }
    }
    m_pendingGift = std::move(gift);
}

void LarkspireCentralClient::ReceiveNews(const std::string& newsText)
{
    if (newsText.empty()) return;
    auto news = platform::JsonRecord::Read<NewsUpdate>(newsText);
    if (!news) {
        platform::Logger::Warning("LarkspireCentral: the news is unreadable, ignored");
        return;
    }
    // Init also decides whether the news is usable, so it must run before the news is stored; on
    // failure the previous news stays.
    if (!news->Init()) {
        platform::Logger::Info("LarkspireCentral: the news has no number or no text, ignored");
        return;
    }
    // Stored before the event is raised so that handlers find the new item through News().
    // Pointers obtained earlier from News() are invalid from here on.
    m_newsUpdate = std::make_unique<NewsUpdate>(std::move(*news));
    OnNewNews.Raise();
}

void LarkspireCentralClient::AwardGiftIfRequired()
{
    if (!m_pendingGift) return;
    const ServerUpdateTargets targets = Targets();
    // The gift is left in m_pendingGift, so a later call can still award it once there is an
    // inventory.
    if (!targets.inventory) {
        platform::Logger::Warning("LarkspireCentral: no inventory yet, the gift waits");
        return;
    }
    const CatalogItemDefinition gift = std::move(*m_pendingGift);
    // Cleared before the award, so a call that leads back here cannot give the same gift twice.
    // The move alone would leave the optional engaged.
    m_pendingGift.reset();
    targets.inventory->AwardItem(gift, 1);
    ShowGift(gift, targets);
}

// Reads targets.inventory without a test, so the caller must have checked it. Without a dialog
// function the gift is still awarded, just not announced.
void LarkspireCentralClient::ShowGift(const CatalogItemDefinition& gift, const ServerUpdateTargets& targets) const
{
    if (!targets.showOkDialog) return;
    std::string body = LGF::Localisation::Localise(TermDefines::GIFT_BODY) + "\n";
    const BundleJSON& bundle = gift.CatalogItemBundleInfo;
    for (const CurrencyAmount& amount : bundle.BundledCurrencyAmounts)
        if (amount.code == GIFT_CURRENCY) body += GIFT_CURRENCY_SPRITE + std::to_string(amount.amount) + "\n";
    int listed = 0;
    for (const std::string& id : bundle.BundledItems) {
        const CatalogItemDefinition* item = targets.inventory->GetCatalogItemById(id);
        // An id the catalog does not know is left out and does not count towards the limit of
        // listed items.
        if (!item) continue;
        // Ids are not terms here: each item shows under the name players know it by.
        body += LGF::Localisation::Localise(InventoryItemExtensions::GetDisplayNameTerm(*item)) + "\n";
        if (++listed == MAX_GIFT_ITEMS_LISTED) {
            body += "...";
            break;
        }
    }
    // The award already forgot the gift, so closing the dialog cannot drop a newer one.
    targets.showOkDialog(LGF::Localisation::Localise(TermDefines::GIFT_TITLE), body, [] {});
}

void LarkspireCentralClient::RequestGiftingUpdate()
{
    // Also starts the 20 second quiet period that TriggerGiftingUpdate observes, so quick triggers
    // right after an explicit request are ignored.
    m_giftingLastRequestTime = RealSeconds();
    m_forceServerUpdate = true;
}

// Turns three quick calls into one gift check. Calls at 30.0, 30.3 and 30.6 seconds raise the flag
// on the third, and further calls up to 50.6 are ignored. Only the flag is set: Update starts no
// fetch from it, and callers read it through IsServerUpdateForced.
void LarkspireCentralClient::TriggerGiftingUpdate()
{
    const float now = RealSeconds();
    // Before the first request there is no time to compare with, so triggers count from the start
    // of the game.
    if (m_giftingLastRequestTime && now - *m_giftingLastRequestTime <= GIFT_CHECK_MIN_INTERVAL) return;
    if (m_giftingUpdateTriggers == 0) {
        m_giftingUpdateTriggerTime = now;
        m_giftingUpdateTriggers = 1;
        return;
    }
    // A late call ends the old series but does not open a new one. After 30.0, a call at 31.2 only
    // resets the count, and one at 31.4 becomes the new first.
    if (now - m_giftingUpdateTriggerTime >= GIFT_TRIGGER_WINDOW_SECONDS) {
        m_giftingUpdateTriggers = 0;
        m_giftingUpdateTriggerTime = 0.0f;
        return;
    }
    if (++m_giftingUpdateTriggers < GIFT_TRIGGERS_TO_CHECK) return;
    m_forceServerUpdate = true;
    m_giftingUpdateTriggers = 0;
    m_giftingUpdateTriggerTime = 0.0f;
    // Starts the quiet period; without it, the next three quick calls would raise the flag again
    // at once.
    m_giftingLastRequestTime = now;
}

void LarkspireCentralClient::AcknowledgeNews()
{
    if (!m_newsUpdate) return;
    const ServerUpdateTargets targets = Targets();
    if (!targets.save) {
        platform::Logger::Warning("LarkspireCentral: no save yet, the news stays unacknowledged");
        return;
    }
    // Only the news number goes into the save. The news itself stays in memory, so News() and
    // GetSticker() still answer after the player has acknowledged it.
    targets.save->SetIntValue(SaveDefines::Name(SaveDefines::KeyInt::NEWS_SEQ), m_newsUpdate->seq);
}

std::optional<std::string> LarkspireCentralClient::GetSticker() const
{
    if (!m_newsUpdate) return std::nullopt;
    // Returned as a copy, so it stays valid when later news replaces m_newsUpdate.
    return m_newsUpdate->sticker;
}
