#pragma once

#include "platform/data/JsonRecord.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// One JSON POST to the game server, run by the engine's HTTPS client and polled from the main
// thread. Create one per request.
class NetWebRequest {
public:
    class ResultType;

    // `client` outlives the request (dropping a request never cancels it).
    explicit NetWebRequest(platform::HttpClient& client) : m_client(client) {}

    // Posts the record's compact JSON as UTF-8 text, asking for JSON back.
    template <platform::JsonRecordType T>
    void SendWebRequest(const std::string& url, const T& postData)
    {
        Send(url, platform::JsonRecord::Write(postData));
    }

    bool IsComplete() const;
    // The body once finished with success; none before or on failure.
    std::optional<std::string> GetData() const;
    // Never blocks: before completion an empty result.
    ResultType Result() const;
    bool IsSuccess() const;
    std::string Error() const;
    // The response's Date header (universal time), when a response carried one.
    std::optional<platform::DateTime> GetResponseDate() const;

private:
    void Send(const std::string& url, std::string body);

    platform::HttpClient& m_client;
    std::optional<platform::HttpRequest> m_request;
};

#include "services/server/ResultType.h"
