#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

enum class CallbackDelivery {
    WorkerThread, // a thread of the dispatcher's own runs callbacks, as a mobile SDK does
    Pumped,       // callbacks wait until Pump() runs them on the calling thread
};

// Runs posted callbacks in posting order, either on its own worker thread or when pumped.
// The worker is joined on destruction; callbacks still queued then are dropped.
class CallbackDispatcher {
public:
    explicit CallbackDispatcher(CallbackDelivery delivery = CallbackDelivery::WorkerThread);
    ~CallbackDispatcher();
    CallbackDispatcher(const CallbackDispatcher&) = delete;
    CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

    CallbackDelivery Delivery() const { return m_delivery; }
    void Post(std::function<void()> callback);

    // Pumped mode: runs every callback queued so far (and any they post), returns the count.
    // In worker mode it runs nothing and returns 0.
    std::size_t Pump();
    // Worker mode: blocks until the queue is empty and no callback is running.
    void WaitIdle();
    std::size_t Pending() const;

private:
    void WorkerLoop();

    const CallbackDelivery m_delivery;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace platform
