#include "services/server/LarkspireCentralClient.h"

#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/data/JsonRecord.h"
#include "platform/log/Logger.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/routine/Scheduler.h"
#include "services/rating/NativeUtils.h"
#include "services/server/NetWebRequest.h"
#include "services/server/RequestSubmit.h"
#include "services/server/ResponseSubmit.h"
#include "services/server/SupportData.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>

LarkspireCentralClient::LarkspireCentralClient(platform::HttpSettings server, platform::Scheduler& scheduler,
                                               const platform::Clock& localClock, SourcesFn sources)
    : m_http(std::move(server))
    , m_scheduler(scheduler)
    , m_localClock(localClock)
    , m_sources(std::move(sources))
{
}

// A support routine still waiting when the client goes is stopped, so it never outlives it.
LarkspireCentralClient::~LarkspireCentralClient() { m_scheduler.StopAllOwnedBy(RoutineOwner()); }

platform::OwnerId LarkspireCentralClient::RoutineOwner() const { return reinterpret_cast<platform::OwnerId>(this); }

void LarkspireCentralClient::Init(const std::string& uid)
{
    m_userId = uid;
    m_requestheaders[HTTPHEADER_CONTENT_TYPE] = HTTPHEADER_CONTENT_TYPE_JSON;
}

double LarkspireCentralClient::LocalSeconds() const
{
    return std::chrono::duration<double>(m_localClock.LocalNow().time_since_epoch()).count();
}

void LarkspireCentralClient::PostSupportData(OnCompleteFn onComplete)
{
    m_scheduler.Start(SequencePostSupportData(std::move(onComplete)), RoutineOwner());
}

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
        start = LocalSeconds();
    } catch (const std::exception& error) {
        platform::Logger::Error(std::string("Support: the report could not be sent: ") + error.what());
        onComplete(std::nullopt);
        co_return;
    }
    while (!request->IsComplete()) {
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
