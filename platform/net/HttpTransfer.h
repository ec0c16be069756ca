#pragma once

#include "platform/net/HttpExchangeState.h"
#include "platform/net/HttpPost.h"
#include "platform/net/HttpSettings.h"

#include <curl/curl.h>

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// One blocking exchange over a curl easy handle; runs on a request's worker thread and
// writes only into the shared state it was given.
class HttpTransfer {
public:
    HttpTransfer(const HttpSettings& settings, const HttpPost& post, HttpExchangeState& state);
    void Run();

    // Checks done before a worker starts: scheme, host and header fields. Gives the
    // refusal text, or none when the request may go out.
    static std::optional<std::string> Refusal(const HttpSettings& settings, const HttpPost& post,
                                              bool& probablyOffline);

    // curl_global_init exactly once per process, from whichever thread comes first.
    static void EnsureCurlReady();

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

    bool Admit(std::size_t bytes);
    void Configure(CURL* curl, CURLU* url, curl_slist* headers, char* errorBuffer);
    void Finish(CURLcode code, const char* errorBuffer, long status);

    const HttpSettings& m_settings;
    const HttpPost& m_post;
    HttpExchangeState& m_state;
    std::string m_body;
    std::size_t m_receivedBytes = 0;
    bool m_tooLarge = false;
};

} // namespace platform
