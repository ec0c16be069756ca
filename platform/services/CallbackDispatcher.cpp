/*
 * Queues callbacks under one mutex and runs them outside it, so a callback may itself call Post.
 * The delivery mode fixed at construction decides who takes them from the queue: WorkerLoop on its
 * own thread, or the caller of Pump.
 */
#include "platform/services/CallbackDispatcher.h"

namespace platform {

CallbackDispatcher::CallbackDispatcher(CallbackDelivery delivery)
    : m_delivery(delivery)
{
    if (m_delivery == CallbackDelivery::WorkerThread)
        m_worker = std::thread([this] { WorkerLoop(); });
}

CallbackDispatcher::~CallbackDispatcher()
{
    {
        // Setting the flag under the mutex keeps the worker from missing it between its check and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void CallbackDispatcher::Post(std::function<void()> callback)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(callback));
    }
    m_wake.notify_one();
}

std::size_t CallbackDispatcher::Pump()
{
    if (m_delivery != CallbackDelivery::Pumped) return 0;
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) return ran;
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        next();
        ++ran;
    }
}

void CallbackDispatcher::WaitIdle()
{
    if (m_delivery != CallbackDelivery::WorkerThread) return;
    std::unique_lock lock(m_mutex);
    // A callback being run has already left the queue, so m_running is needed to tell that work
    // remains.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

std::size_t CallbackDispatcher::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void CallbackDispatcher::WorkerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Checked before the queue is touched, so stopping wins over waiting callbacks.
        if (m_stopping) break;
        auto next = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        next();
        lock.lock();
        m_running = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
    m_running = false;
    m_idle.notify_all();
}

} // namespace platform
