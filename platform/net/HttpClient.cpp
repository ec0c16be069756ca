/*
 * Runs each accepted post on a new thread and keeps that thread with its shared state in a
 * mutex-guarded list. Post answers a refusal on the spot; otherwise the worker runs the transfer
 * and then marks the state finished. Finished threads stay in the list until a later Post or
 * ActiveCount joins them, or the destructor does.
 */
#include "platform/net/HttpClient.h"

#include "platform/log/Logger.h"
#include "platform/net/HttpTransfer.h"

#include <fmt/format.h>

#include <utility>

namespace platform {

HttpClient::HttpClient(HttpSettings settings) : m_settings(std::move(settings))
{
    HttpTransfer::EnsureCurlReady();
}

HttpClient::~HttpClient()
{
    std::lock_guard lock(m_mutex);
    // All flags are set before the first join, so the transfers wind down together. The joins also
    // keep m_settings alive for workers that point to it.
    for (auto& worker : m_workers) worker.state->abort.store(true, std::memory_order_relaxed);
    for (auto& worker : m_workers) worker.thread.join();
}

std::string HttpClient::Address(std::string_view path) const
{
    std::string_view base = m_settings.baseAddress;
    while (base.ends_with('/')) base.remove_suffix(1);
    if (!path.empty() && !path.starts_with('/')) return fmt::format("{}/{}", base, path);
    return fmt::format("{}{}", base, path);
}

HttpRequest HttpClient::Post(HttpPost post)
{
    auto state = std::make_shared<HttpExchangeState>();
    bool probablyOffline = false;
    if (auto refusal = HttpTransfer::Refusal(m_settings, post, probablyOffline)) {
        if (!probablyOffline) Logger::Warning(fmt::format("HttpClient: {}", *refusal));
        state->result.error = std::move(*refusal);
        state->result.probablyOffline = probablyOffline;
        // Comes last, because a reader may look at the result once done is set.
        state->Finish();
        return HttpRequest(state);
    }

    std::lock_guard lock(m_mutex);
    ReapFinishedWorkers();
    // The worker co-owns the state and its own copy of the request, so the caller may drop
    // its handle at any time.
    std::thread thread([settings = &m_settings, post = std::move(post), state]() mutable {
        HttpTransfer(*settings, post, *state).Run();
        state->Finish();
    });
    m_workers.push_back(Worker{state, std::move(thread)});
    return HttpRequest(state);
}

std::size_t HttpClient::ActiveCount()
{
    std::lock_guard lock(m_mutex);
    ReapFinishedWorkers();
    return m_workers.size();
}

// The caller must hold m_mutex. Joining a done worker is brief, as setting done is its last step.
void HttpClient::ReapFinishedWorkers()
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->state->IsDone()) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
