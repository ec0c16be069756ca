#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// Hands values from SDK threads to the main thread: producers push from any thread, the
// consumer drains on its own thread in arrival order.
template <typename T>
class ThreadSafeQueue {
public:
    void Push(T value)
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(value));
    }

    std::optional<T> TryPop()
    {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) return std::nullopt;
        T value = std::move(m_items.front());
        m_items.pop_front();
        return value;
    }

    std::vector<T> Drain()
    {
        std::deque<T> taken;
        {
            std::lock_guard lock(m_mutex);
            taken.swap(m_items);
        }
        return std::vector<T>(std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }

    bool Empty() const
    {
        std::lock_guard lock(m_mutex);
        return m_items.empty();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_items;
};

} // namespace platform
