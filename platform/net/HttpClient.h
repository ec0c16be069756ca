#pragma once

#include "platform/net/HttpExchangeState.h"
#include "platform/net/HttpPost.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpSettings.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Sends HTTPS requests, each on its own worker thread with its own curl easy handle.
// Lives as long as the services that use it; destroying it cancels the transfers still
// running and waits for their workers (cancellation takes effect within a second).
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The base address from the settings followed by `path` ("/Prod/submit/bopple").
    std::string Address(std::string_view path) const;

    // Starts the request and returns at once. A refused request (plain http where it is
    // not allowed, unsafe header text) is done immediately with its error and a log line.
    HttpRequest Post(HttpPost post);

    // Workers still running, dropped requests included.
    std::size_t ActiveCount();

    const HttpSettings& Settings() const { return m_settings; }

private:
    struct Worker {
        std::shared_ptr<HttpExchangeState> state;
        std::thread thread;
    };

    void ReapFinishedWorkers();

    const HttpSettings m_settings;
    std::mutex m_mutex;
    std::list<Worker> m_workers;
};

} // namespace platform
